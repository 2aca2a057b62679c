#pragma once
#include <functional>

namespace engine {

// Process-wide statics (singleton instance fields and the like) register a reset here,
// so every fresh Engine starts from the state of a fresh process.
class StaticResets {
public:
    static void Register(std::function<void()> reset);
    static void RunAll();
};

namespace detail {
struct StaticResetRegistrar {
    explicit StaticResetRegistrar(std::function<void()> reset) { StaticResets::Register(std::move(reset)); }
};
}  // namespace detail

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// At namespace scope in a .cpp: ENGINE_STATIC_RESET({ Foo::instance = nullptr; });
#define ENGINE_STATIC_RESET(body) \
    static ::engine::detail::StaticResetRegistrar ENGINE_CONCAT(engineStaticReset_, __LINE__)([] body)
