/*
 * Creates the state objects and links them to the control that runs them. Two arrays in the same
 * order drive one loop: one says which field of the control to fill, the other what to call the
 * state.
 */
#include "content/game_states_builder.h"

#include <array>

#include "flow/game_state.h"
#include "flow/game_states_control.h"

namespace content {

GameStatesControl* GameStatesBuilder::Build(engine::SceneObject* parent) {
    engine::SceneObject* statesRoot = engine::SceneObject::Create("GameStates", parent);
    auto* control = statesRoot->AddComponent<GameStatesControl>();
    // These are the addresses of the control's own handles, so writing through a slot fills the
    // control directly. Position 4 is gamePlay in both arrays, which gives that state index 4. A
    // new state needs an entry at the same place in each array and a larger loop bound.
    const std::array<engine::Handle<GameState>*, 7> slots = {&control->initialization, &control->menuIdle,
                                                             &control->gameStart,      &control->levelStart,
                                                             &control->gamePlay,       &control->levelResult,
                                                             &control->levelEnd};
    const std::array<const char*, 7> titles = {"initialization", "menuIdle",    "gameStart", "levelStart",
                                               "gamePlay",       "levelResult", "levelEnd"};
    for (int i = 0; i < 7; ++i) {
        auto* state = engine::SceneObject::Create(titles[i], statesRoot)->AddComponent<GameState>();
        state->title = titles[i];
        state->index = i;
        *slots[i] = state;
    }
    return control;
}

}  // namespace content
