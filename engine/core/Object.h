// Base of everything the engine owns on behalf of a scene (game objects and their components).
// Each object holds a slot in one registry; a slot's generation changes when the object dies, so a
// stale reference reads as empty instead of dangling (see Ref.h). Not thread-safe: the whole
// engine runs on the main thread.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    struct Handle {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;  // 0 never names a live object
        friend bool operator==(Handle, Handle) = default;
    };

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

    // The live object behind a handle, or null once it died.
    static Object* Resolve(Handle h);

private:
    Handle handle_;
};

}  // namespace engine
