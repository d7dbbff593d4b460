// A behaviour that writes every lifecycle callback it gets into a shared log, for tests of the
// engine's callback order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace test {

using Log = std::vector<std::string>;

class Probe : public engine::Behaviour {
public:
    Log* log = nullptr;
    std::string label;

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

protected:
    void Write(const char* what) {
        if (log) log->push_back(label + ":" + what);
    }
};

// Makes an object carrying a probe.
inline Probe* AddProbe(Log& log, const std::string& label, engine::GameObject* parent = nullptr) {
    // Wired before its Awake, as a template would be.
    engine::Lifecycle::CreationScope scope;
    engine::GameObject* o = engine::GameObject::Create(label, parent);
    Probe* p = o->AddComponent<Probe>();
    p->log = &log;
    p->label = label;
    return p;
}

}  // namespace test
