#pragma once

namespace content {

// The two scenes before the game: the SDK's splash with its progress bar (build index 0) and
// the transition scene (build index 1).
struct SplashSceneRecipe {
    static constexpr const char* kSceneName = "Splash";
    static void Build();
};

struct TransitionSceneRecipe {
    static constexpr const char* kSceneName = "Transition";
    static void Build();
};

}  // namespace content
