#pragma once
#include <memory>
#include <string>

namespace engine {

// Base of everything a handle may point at. Lifetime is owned by the scene graph
// through shared_ptr; handles observe it and read empty once it is gone.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once destroy has taken effect, even while a frame still holds the memory.
    bool IsDestroyed() const { return destroyed_; }

protected:
    friend class Engine;
    friend class SceneObject;
    bool destroyed_ = false;
};

}  // namespace engine
