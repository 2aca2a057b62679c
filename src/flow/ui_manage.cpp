/*
 * Passes game events and values on to the designer-assigned panels, texts and sliders. OnStart
 * subscribes the panel switching to the level result system and the level number to the idle menu
 * state; the dollar and slider updates wait for callers. Unassigned widgets are skipped, so a
 * scene may leave some out.
 */
#include "flow/ui_manage.h"

#include <string>

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/general_decimal_text.h"
#include "flow/level_result_evaluation_system.h"

engine::Handle<UiManage> UiManage::instance;
ENGINE_STATIC_RESET({ UiManage::instance = nullptr; });

void UiManage::OnCreate() { instance = this; }

void UiManage::OnStart() {
    if (LevelResultEvaluationSystem* result = LevelResultEvaluationSystem::instance.get()) {
        result->actionLevelSuccess.Add(this, &UiManage::AppearSuccessPanels);
        result->actionLevelFail.Add(this, &UiManage::AppearFailPanels);
    } else {
        // Only the result panels depend on this system, so the setup continues and the level
        // number is still subscribed.
        engine::Log::Warning("UiManage: no LevelResultEvaluationSystem; the result panels never change");
    }
    GameStatesControl* machine = GameStatesControl::instance.get();
    // This only subscribes: the texts keep their designer content until the idle menu state is
    // next triggered.
    if (machine && machine->menuIdle) machine->menuIdle->actionOnStateTrigger.Add(this, &UiManage::LevelNumberTextsUpdate);
}

void UiManage::SetAllActive(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool on) {
    for (const auto& o : objects)
        if (o) o->SetActive(on);
}

void UiManage::SetAllTexts(const std::vector<engine::Handle<engine::Text>>& texts, const std::string& value) {
    for (const auto& t : texts)
        if (t) t->text = value;
}

// Both sets are switched each time, so panels left from an earlier failure don't stay beside the
// success ones.
void UiManage::AppearSuccessPanels() {
    SetAllActive(panelsSuccess, true);
    SetAllActive(panelsFail, false);
}

void UiManage::AppearFailPanels() {
    SetAllActive(panelsSuccess, false);
    SetAllActive(panelsFail, true);
}

void UiManage::LevelNumberTextsUpdate() {
    // The counter is zero-based: 4 shows "LEVEL 5", and without a GameManagementMain the text is
    // "LEVEL 1".
    const int displayed = GameManagementMain::instance ? GameManagementMain::instance->levelIndexDisplayed : 0;
    // Widened first: the largest stored count still shows one more than itself.
    SetAllTexts(levelNumberTexts, "LEVEL " + std::to_string(static_cast<long long>(displayed) + 1));
}

void UiManage::DollarTextsUpdate(float dollatValue) { SetAllTexts(dollarTexts, GeneralDecimalText(dollatValue)); }

// The value goes to the slider unscaled, so callers must pass it in the slider's own range.
void UiManage::SliderLevelCompletionUpdate(float f) {
    if (sliderLevelCompletion) sliderLevelCompletion->SetValue(f);
}

void UiManage::SliderPlayerHealthCompletionUpdate(float f) {
    if (sliderPlayerHealth) sliderPlayerHealth->SetValue(f);
}
