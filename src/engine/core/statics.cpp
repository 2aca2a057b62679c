/*
 * Keeps the process-wide list of resets, created on first use so registration works whatever order
 * static objects are initialized in.
 */
#include "engine/core/statics.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void StaticResets::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticResets::RunAll() {
    for (auto& reset : Resets()) reset();
}
}  // namespace engine
