/*
 * Ties the tutorial hand to the game states: entering play shows it on the matching level if
 * tutDone is still 0, and opening the idle menu hides it. While it waits, a touch listener leads
 * to Complete, which stores the result, tells the listeners and schedules the hiding. tutDone is
 * read from the preference store once in OnStart and guards both GetTutorialDone overloads against
 * completing twice.
 */
#include "flow/tutorial_manager_dragging.h"

#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "flow/game_management_main.h"
#include "flow/game_state.h"
#include "flow/game_states_control.h"
#include "input/input_mouse_system.h"
#include "sdk/centralizer/centralizer.h"

void TutorialManagerDragging::OnStart() {
    tutDone = engine::PreferenceStore::GetInt(KeyFor(tutIndex), 0);
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (!machine) return;
    if (GameState* menuIdle = machine->menuIdle.get())
        menuIdle->actionOnStateTrigger.Add(this, &TutorialManagerDragging::MenuIdleBasicDeactivation);
    if (GameState* gamePlay = machine->gamePlay.get())
        gamePlay->actionOnStateTrigger.Add(this, &TutorialManagerDragging::TutorialActivateOrNot);
}

void TutorialManagerDragging::SetHand(bool shown) {
    if (engine::SceneObject* hand = tutInitialHolder.get()) hand->SetActive(shown);
}

void TutorialManagerDragging::MenuIdleBasicDeactivation() { SetHand(false); }
void TutorialManagerDragging::TutorialHandActivate() { SetHand(true); }
void TutorialManagerDragging::TutorialHandDEactivate() { SetHand(false); }

void TutorialManagerDragging::TutorialActivateOrNot() {
    GameManagementMain* management = GameManagementMain::instance.get();
    // With tutIndex 2, the hand appears only while levelIndex is 2; a finished tutorial or a
    // missing manager also keeps it hidden.
    if (tutDone != 0 || !management || tutIndex != management->levelIndex) {
        SetHand(false);
        return;
    }
    SetHand(true);
    // Recorded so that OnTouchIn can tell a touch of this same frame from a later one.
    shownInFrame_ = engine::Time::frameCount();
    if (InputMouseSystem* input = InputMouseSystem::instance.get()) {
        // Entering play twice on the level must not complete the tutorial twice per touch.
        input->actionTouchIn.Remove(this, &TutorialManagerDragging::OnTouchIn);
        input->actionTouchIn.Add(this, &TutorialManagerDragging::OnTouchIn);
    }
}

void TutorialManagerDragging::OnTouchIn() {
    // The tap that started play can land in the frame the hand appears: only a touch that
    // begins once the hand is shown completes the tutorial.
    if (engine::Time::frameCount() == shownInFrame_) return;
    GetTutorialDone();
}

void TutorialManagerDragging::Complete() {
    // Set before the listeners run, so one that calls GetTutorialDone again returns at once.
    tutDone = 1;
    engine::PreferenceStore::SetInt(KeyFor(tutIndex), 1);
    actionOnTutCompletion.Invoke();
    // The hand goes after turnOffDelay; the handle lets the delayed call do nothing if this
    // component is gone by then.
    BrivelSDK::Centralizer::Add_DelayedMonoAct(
        this, [self = engine::Handle<TutorialManagerDragging>(this)] {
            if (self) self->TutorialHandDEactivate();
        },
        turnOffDelay, false);
}

void TutorialManagerDragging::GetTutorialDone() {
    if (tutDone > 0) return;
    Complete();
    if (InputMouseSystem* input = InputMouseSystem::instance.get())
        input->actionTouchIn.Remove(this, &TutorialManagerDragging::OnTouchIn);
}

// Ignores its argument. OnTouchIn stays subscribed here, but a later touch ends at the tutDone
// check.
void TutorialManagerDragging::GetTutorialDone(float) {
    if (tutDone > 0) return;
    Complete();
}
