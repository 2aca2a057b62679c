#include "puzzle/path_search_compact.h"

#include <algorithm>
#include <vector>

// Reading back the walks a search found: each climbed from its end through the growth links.

template <int kWords>
void PathSearchCompact<kWords>::WalkOf(const Branch& finished, std::vector<int>& walk) const {
    walk.resize(std::size_t{finished.length});
    int* end = walk.data() + walk.size();
    *--end = finished.node;
    for (std::int32_t g = finished.parent; g != kNoGrowth; g = links_[g].parent) *--end = links_[g].node;
}

template <int kWords>
void PathSearchCompact<kWords>::ChosenWalk(std::vector<int>& walk) const {
    if (finishedCount_ > 0) WalkOf(finished_[finishedCount_ - 1], walk);
}

// Walks are climbed together, a step each in turn, so their reads of the scattered growth links
// overlap instead of waiting on each other. The walks share their beginnings: a walk stops
// at a growth another walk has reached, and later copies its beginning from that walk.
template <int kWords>
void PathSearchCompact<kWords>::FinishedWalks(std::vector<std::vector<int>>& walks) {
    const std::size_t count = finishedCount_;
    walks.resize(count);
    climbs_.resize(count);
    // In groups, so the walks being written stay in the cache; enough for their reads to overlap.
    constexpr std::size_t kInStep = 32;
    for (std::size_t first = 0; first < count; first += kInStep) {
        const std::size_t end = std::min(count, first + kInStep);
        climbing_.clear();
        for (std::size_t i = first; i < end; ++i) {
            const Branch& finished = finished_[i];
            std::vector<int>& walk = walks[i];
            walk.resize(std::size_t{finished.length});
            walk.back() = finished.node;
            climbs_[i] = {walk.data(), finished.parent, static_cast<std::int32_t>(walk.size()) - 2, kNobody};
            if (finished.parent != kNoGrowth) climbing_.push_back(static_cast<std::int32_t>(i));
        }
        while (!climbing_.empty()) {
            std::size_t still = 0;
            for (const std::int32_t i : climbing_) {
                Climb& climb = climbs_[i];
                GrowthLink& link = links_[climb.growth];
                std::int32_t& by = link.reachedBy;
                if (by != kNobody) {
                    climb.sharesWith = by;
                    continue;
                }
                by = i;
                climb.walk[climb.position--] = link.node;
                climb.growth = link.parent;
                // Read by this walk's next step, once the rest of the group has stepped.
                __builtin_prefetch(&links_[link.parent]);
                if (climb.growth != kNoGrowth) climbing_[still++] = i;
            }
            climbing_.resize(still);
        }
    }
    climbing_.clear();
    // A walk's beginning is complete once the walk it shares with has its own; none shares with
    // a walk that stopped below it, so the chains end.
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t at = static_cast<std::int32_t>(i);
        while (climbs_[at].sharesWith != kNobody) {
            climbing_.push_back(at);
            at = climbs_[at].sharesWith;
        }
        for (auto k = climbing_.rbegin(); k != climbing_.rend(); ++k) {
            Climb& climb = climbs_[*k];
            const std::vector<int>& from = walks[climb.sharesWith];
            std::copy(from.begin(), from.begin() + climb.position + 1, walks[*k].begin());
            climb.sharesWith = kNobody;
        }
        climbing_.clear();
    }
}

template void PathSearchCompact<1>::WalkOf(const Branch&, std::vector<int>&) const;
template void PathSearchCompact<2>::WalkOf(const Branch&, std::vector<int>&) const;
template void PathSearchCompact<4>::WalkOf(const Branch&, std::vector<int>&) const;
template void PathSearchCompact<1>::ChosenWalk(std::vector<int>&) const;
template void PathSearchCompact<2>::ChosenWalk(std::vector<int>&) const;
template void PathSearchCompact<4>::ChosenWalk(std::vector<int>&) const;
template void PathSearchCompact<1>::FinishedWalks(std::vector<std::vector<int>>&);
template void PathSearchCompact<2>::FinishedWalks(std::vector<std::vector<int>>&);
template void PathSearchCompact<4>::FinishedWalks(std::vector<std::vector<int>>&);
