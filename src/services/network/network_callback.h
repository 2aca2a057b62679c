#pragma once
#include <cstring>
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace com::velmor::gameplay::service {

// A parameterless callback that knows its identity (target and operation), so a list can tell
// a second registration of the same callback from a new one. A callback whose target object has
// been destroyed is skipped rather than called.
class NetworkCallback {
public:
    NetworkCallback() = default;

    template <class T>
    NetworkCallback(T* target, void (T::*method)())
        : fn_([target, method] { (target->*method)(); }), target_(static_cast<engine::Object*>(target)),
          hasTarget_(true), identityTarget_(target) {
        static_assert(sizeof(method) <= sizeof(identityMethod_), "member pointer too large");
        std::memcpy(identityMethod_, &method, sizeof(method));
    }
    // A free-standing callback: `tag` (with `target`, may be null) is its identity.
    NetworkCallback(std::function<void()> fn, const void* tag, engine::Object* target = nullptr)
        : fn_(std::move(fn)), target_(target), hasTarget_(target != nullptr), identityTarget_(target), tag_(tag) {}

    void operator()() const {
        if (hasTarget_ && !target_) return;
        if (fn_) fn_();
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const NetworkCallback& o) const {
        return identityTarget_ == o.identityTarget_ && tag_ == o.tag_ &&
               std::memcmp(identityMethod_, o.identityMethod_, sizeof identityMethod_) == 0;
    }

private:
    std::function<void()> fn_;
    engine::Handle<engine::Object> target_;
    bool hasTarget_ = false;
    const void* identityTarget_ = nullptr;
    unsigned char identityMethod_[2 * sizeof(void*)] = {};
    const void* tag_ = nullptr;
};

}  // namespace com::velmor::gameplay::service
