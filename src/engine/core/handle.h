#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// A weak reference to an engine object. Reads as empty once the object is destroyed,
// so no reference outlives a destroy or a scene reload.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) { Reset(other.get()); }

    Handle& operator=(T* p) { Reset(p); return *this; }
    Handle& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

    T* get() const {
        if (!ptr_ || life_.expired()) return nullptr;
        return static_cast<const Object*>(ptr_)->IsDestroyed() ? nullptr : ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity, for equality tests: two handles to one object compare equal even after it died.
    const void* Identity() const { return ptr_; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    void Reset(T* p) {
        // The same live object again: its life is already held (and the count would be touched
        // twice for nothing).
        if (p == ptr_ && p && !life_.expired()) return;
        ptr_ = p;
        if (p) life_ = static_cast<Object*>(p)->weak_from_this();
        else life_.reset();
    }
    T* ptr_ = nullptr;
    std::weak_ptr<Object> life_;
};

}  // namespace engine
