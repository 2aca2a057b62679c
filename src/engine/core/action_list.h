#pragma once
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

namespace detail {
// Reports a failure raised inside a callback; defined with the log so this header stays light.
void ReportCallbackFailure(const char* where);
}  // namespace detail

// An ordered multicast list of callbacks. Add appends; Remove drops the last entry with the
// same target and operation; Invoke calls a snapshot in order of adding, skipping entries whose
// target object has been destroyed. A failure inside an entry ends that invocation, and Invoke
// then returns false so that a caller whose next steps depend on the list can stop too.
template <class... Args>
class ActionList {
public:
    using Fn = std::function<void(Args...)>;

    // A member operation of an engine object: the pair (target, method) is its identity.
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Entry e;
        e.target = Handle<Object>(static_cast<Object*>(target));
        e.hasTarget = true;
        e.key = MethodKey(target, method);
        e.fn = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        entries_.push_back(std::move(e));
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        RemoveKey(MethodKey(target, method));
    }

    // A free function: its address is its identity. A template, so that a lambda without
    // captures goes to the lambda overload instead of being ambiguous.
    template <class R>
        requires std::is_void_v<R>
    void Add(R (*fn)(Args...)) {
        Entry e;
        e.key = Key{nullptr, {}, reinterpret_cast<const void*>(fn)};
        e.fn = fn;
        entries_.push_back(std::move(e));
    }
    void Remove(void (*fn)(Args...)) { RemoveKey(Key{nullptr, {}, reinterpret_cast<const void*>(fn)}); }

    // A lambda or designer-wired callback. `target` (may be null) gates the call: once it is
    // destroyed the entry is skipped. `tag` with `target` forms the identity used by Remove.
    void Add(Fn fn, Object* target = nullptr, const void* tag = nullptr) {
        Entry e;
        if (target) {
            e.target = Handle<Object>(target);
            e.hasTarget = true;
        }
        e.key = Key{target, {}, tag};
        e.fn = std::move(fn);
        entries_.push_back(std::move(e));
    }
    void Remove(Object* target, const void* tag) { RemoveKey(Key{target, {}, tag}); }

    bool Invoke(Args... args) const {
        if (entries_.empty()) return true;
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.hasTarget && !e.target) continue;
            try {
                e.fn(args...);
            } catch (...) {
                detail::ReportCallbackFailure("ActionList entry");
                return false;
            }
        }
        return true;
    }

    // Each entry's target in calling order, null for one without (a free function or a
    // lambda added without one); destroyed targets are left out as Invoke skips them.
    std::vector<const Object*> Targets() const {
        std::vector<const Object*> out;
        for (const Entry& e : entries_)
            if (!e.hasTarget || e.target) out.push_back(e.hasTarget ? e.target.get() : nullptr);
        return out;
    }

    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    // Entries whose target is still alive (or that have none).
    int LiveCount() const {
        int n = 0;
        for (const Entry& e : entries_) n += (!e.hasTarget || e.target) ? 1 : 0;
        return n;
    }

private:
    struct Key {
        const void* target = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        const void* tag = nullptr;
        bool operator==(const Key& o) const {
            return target == o.target && tag == o.tag && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };
    struct Entry {
        Handle<Object> target;
        bool hasTarget = false;
        Key key;
        Fn fn;
    };

    template <class T, class M>
    static Key MethodKey(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method), "member pointer too large");
        Key k;
        k.target = static_cast<const void*>(target);
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }
    void RemoveKey(const Key& k) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->key == k) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
