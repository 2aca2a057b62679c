#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;

// Components in frame order (tick priority, then creation), safe to change while it is walked:
// a removal leaves a hole, an insertion behind the walk's position is met by that walk, one
// before it waits for the next. Holes are swept out between walks.
class TickList {
public:
    struct Entry {
        int priority;
        long long sequence;
        Component* component;  // null: a hole left by a removal
    };

    void Insert(Component& c, int priority, long long sequence);
    void Remove(const Component& c, int priority, long long sequence);
    bool empty() const { return entries_.size() == holes_; }
    size_t sizeWithHoles() const { return entries_.size(); }
    void Clear();
    // Drops the holes; never while walking.
    void Compact();
    // The live entries as they stand now, for a walk that must not see later changes.
    std::vector<Component*> Snapshot() const;

    template <class Visit>
    void Walk(Visit&& visit) {
        ++walking_;
        for (size_t i = 0; i < entries_.size();) {
            const Entry e = entries_[i];
            if (!e.component) {
                ++i;
                continue;
            }
            const unsigned before = insertions_;
            visit(*e.component);
            // An insertion may have shifted the entries: go on right after the one just visited.
            i = insertions_ == before ? i + 1 : UpperBound(e.priority, e.sequence);
        }
        --walking_;
    }

private:
    size_t LowerBound(int priority, long long sequence) const;
    size_t UpperBound(int priority, long long sequence) const;

    std::vector<Entry> entries_;
    size_t holes_ = 0;
    unsigned insertions_ = 0;
    int walking_ = 0;
};

}  // namespace engine
