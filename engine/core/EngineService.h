// A facility that lives as long as its engine (the tween runner, the physics world, ...). The
// engine makes each on first use (Engine::Service), passing itself to the constructor; this header
// is all a facility's own header needs, so its users do not depend on the whole engine.
#pragma once

namespace engine {

class Engine;

class EngineService {
public:
    virtual ~EngineService() = default;
};

}  // namespace engine
