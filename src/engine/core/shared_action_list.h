#pragma once
#include <mutex>
#include <utility>

#include "engine/core/action_list.h"

namespace engine {

// An ActionList that any thread may add to, remove from and invoke. Each invocation calls a
// snapshot taken under the lock and runs the callbacks outside it, so a callback may add or
// remove entries, and a slow callback does not hold other writers up.
template <class... Args>
class SharedActionList {
public:
    template <class... A>
    void Add(A&&... args) {
        std::lock_guard lock(mutex_);
        list_.Add(std::forward<A>(args)...);
    }
    template <class... A>
    void Remove(A&&... args) {
        std::lock_guard lock(mutex_);
        list_.Remove(std::forward<A>(args)...);
    }
    void Invoke(Args... args) const {
        ActionList<Args...> snapshot;
        {
            std::lock_guard lock(mutex_);
            if (list_.Empty()) return;
            snapshot = list_;
        }
        snapshot.Invoke(args...);
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        list_.Clear();
    }
    int Count() const {
        std::lock_guard lock(mutex_);
        return list_.Count();
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return list_.Empty();
    }

private:
    mutable std::mutex mutex_;
    ActionList<Args...> list_;
};

}  // namespace engine
