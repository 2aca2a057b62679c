/*
 * Keeps one state panel on show by index. PreparePanelStatesList must run first, as it copies the
 * holder's children into the list that AppearPanelState indexes. AppearPanelState then switches
 * off the others and brings in the chosen one, through its PanelGameStateScript if it has one.
 */
#include "flow/ui_panels_control_according_to_states.h"

#include <string>

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "flow/panel_game_state_script.h"

engine::Handle<UiPanelsControlAccordingToStates> UiPanelsControlAccordingToStates::instance;
ENGINE_STATIC_RESET({ UiPanelsControlAccordingToStates::instance = nullptr; });

void UiPanelsControlAccordingToStates::OnCreate() { instance = this; }

void UiPanelsControlAccordingToStates::PreparePanelStatesList() {
    if (!statePanelsHolder) {
        engine::Log::Error("UiPanelsControlAccordingToStates: statePanelsHolder is not set; no state panels");
        return;
    }
    // Appends in child order without emptying the list, so entries already present keep the lower
    // indices and shift those of the children.
    for (const auto& child : statePanelsHolder->children()) panelStates.push_back(child.get());
}

void UiPanelsControlAccordingToStates::AppearPanelState(int index) {
    // A bad index returns before anything is switched, so the current panel stays as it is.
    if (index < 0 || index >= static_cast<int>(panelStates.size()) || !panelStates[index]) {
        // A state without a panel would otherwise read past the list.
        engine::Log::Error("UiPanelsControlAccordingToStates: no state panel at index " + std::to_string(index) +
                           " (the holder has " + std::to_string(panelStates.size()) + ")");
        return;
    }
    for (int i = 0; i < static_cast<int>(panelStates.size()); ++i) {
        // The current panel is left for the step after the loop. With four panels, current 0 and
        // index 2, the loop switches off 1 and 3, then 0 goes off and 2 comes in.
        if (i == index || !panelStates[i] || panelStates[i] == panelStateCurrent) continue;
        panelStates[i]->SetActive(false);
    }
    // Must come before the new panel is shown: when the current state is entered again both are
    // the same object, which goes off and then comes back in.
    if (panelStateCurrent) panelStateCurrent->SetActive(false);
    engine::SceneObject* panel = panelStates[index].get();
    if (PanelGameStateScript* script = panel->GetComponent<PanelGameStateScript>()) {
        script->PanelTransitionInstantIn();
    } else {
        engine::Log::Warning("State panel " + panel->name + " has no PanelGameStateScript; showing it as it is");
        panel->SetActive(true);
    }
    panelStateCurrent = panel;
}
