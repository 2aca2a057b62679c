/*
 * Groups the result panels, text labels and sliders of a level's UI behind one component,
 * reachable through a static handle. Callers pass a plain value or just ask for a group to appear,
 * and need not know how many objects show it. The lists are public so that they can be filled from
 * outside, and the two private helpers take a whole list with the one value meant for it.
 */
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

// Fills the level-number and money texts and switches the success and failure panels when
// the level result arrives.
class UiManage : public engine::Component {
public:
    static engine::Handle<UiManage> instance;

    std::vector<engine::Handle<engine::SceneObject>> panelsSuccess;  // designer-set
    std::vector<engine::Handle<engine::SceneObject>> panelsFail;     // designer-set
    std::vector<engine::Handle<engine::Text>> levelNumberTexts;      // designer-set
    std::vector<engine::Handle<engine::Text>> dollarTexts;           // designer-set
    engine::Handle<engine::Slider> sliderLevelCompletion;            // optional
    engine::Handle<engine::Slider> sliderPlayerHealth;               // optional

    void AppearSuccessPanels();
    void AppearFailPanels();
    void LevelNumberTextsUpdate();
    void DollarTextsUpdate(float dollatValue);
    void SliderLevelCompletionUpdate(float f);
    void SliderPlayerHealthCompletionUpdate(float f);

    void OnCreate() override;
    void OnStart() override;

private:
    // Static, as is the helper below: both work only on the list passed in, so the same code can
    // serve the success and the failure panels.
    static void SetAllActive(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool on);
    static void SetAllTexts(const std::vector<engine::Handle<engine::Text>>& texts, const std::string& value);
};
