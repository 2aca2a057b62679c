#include <cstdio>

#include "engine/core/engine.h"

int main() {
    engine::Engine engine;
    engine.RunFrames(1);
    std::puts("bear-rescue: engine started (empty scene; the game scenes are not built yet)");
    return 0;
}
