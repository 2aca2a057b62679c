/*
 * Describes two tester screens as templates: a name plus a function that fills in the new object.
 * Both put a canvas and an SDK controller on the object, then create child widgets and store them
 * in the controller's fields. SdkDebugKeys opens the A/B panel under the object of abMan and
 * passes Init the entries to show and a callback that closes the panel.
 */
#include "content/sdk_panels.h"

#include "content/stack_children.h"
#include "content/ui_widget_builder.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "sdk/ab/ab_man.h"
#include "sdk/ab/test_ab_controller.h"
#include "sdk/ads/max_ads_helper_canvas_controller.h"
#include "vendor/ad_mediation/ad_units.h"

namespace content {

using engine::SceneObject;

namespace {
constexpr engine::Color kShade{0.02f, 0.05f, 0.10f, 0.92f};
constexpr engine::Color kRow{0.12f, 0.22f, 0.36f};
constexpr engine::Color kStep{0.32f, 0.38f, 0.48f};
constexpr engine::Color kApply{0.20f, 0.70f, 0.35f};
// Both screens share this sorting order; GameCanvas gives 0 when no order is passed.
constexpr int kPanelOrder = 1050;

engine::TemplateObject ABRow() {
    return {"ABTestRow", [](SceneObject& row) {
                Rect(&row, {0.5f, 1.f}, {500.f, 100.f});
                // Rect leaves the pivot alone, so it is set here: with the pivot at the top
                // centre, a row hangs down from its position.
                row.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.f};
                row.AddComponent<engine::Image>()->color = kRow;
                auto* ui = row.AddComponent<BrivelSDK::TestABDataChangeUI>();
                ui->typeTitleText = Label(&row, "Title", "", {0.5f, 0.75f}, {460.f, 40.f}, 24);
                // Across the 500 pixel row the value spans 80 to 420; the buttons, centred at 45
                // and 455, take 10 to 80 and 420 to 490, so they meet the value without covering
                // it.
                ui->valueText = Label(&row, "Value", "", {0.5f, 0.3f}, {340.f, 44.f}, 24);
                ui->prevValueButton = ButtonWidget(&row, "Prev", "<", {0.09f, 0.35f}, kStep, {70.f, 56.f}, 32);
                ui->nextValueButton = ButtonWidget(&row, "Next", ">", {0.91f, 0.35f}, kStep, {70.f, 56.f}, 32);
            }};
}
}  // namespace

engine::TemplateObject SdkPanels::ABTestPanel() {
    return {kABPanelName, [](SceneObject& canvas) {
                GameCanvas(&canvas, kPanelOrder);
                auto* panel = canvas.AddComponent<BrivelSDK::TestABController>();
                SceneObject* root = SceneObject::Create("Root", &canvas);
                root->AddComponent<engine::RectTransform>()->Stretch();
                root->AddComponent<engine::Image>()->color = kShade;
                panel->root = root;
                Label(root, "Heading", "A/B tests", {0.5f, 0.93f}, {480.f, 70.f}, 40);
                SceneObject* rows = SceneObject::Create("Rows", root);
                Rect(rows, {0.5f, 0.86f}, {500.f, 10.f});
                // Rows are 100 pixels tall, so a step of 112 leaves a gap of 12. A taller row
                // needs a larger step.
                rows->AddComponent<StackChildren>()->spacing = 112.f;
                panel->spawnRoot = rows;
                // This hands over the recipe of a row; no row exists in the panel yet.
                panel->moduleTemplate = ABRow();
                panel->applyButton = ButtonWidget(root, "Apply", "Apply", {0.5f, 0.1f}, kApply, {320.f, 90.f}, 36);
                // Only Root is hidden. The canvas object stays active, and with it the controller,
                // which holds Root in its root field.
                root->SetActive(false);
            }};
}

engine::TemplateObject SdkPanels::AdsTestCanvas() {
    return {"MAXAdsHelperCanvas", [](SceneObject& canvas) {
                GameCanvas(&canvas, kPanelOrder);
                auto* c = canvas.AddComponent<BrivelSDK::MAXAdsHelperCanvasController>();
                SceneObject* buttons = SceneObject::Create("TestButtons", &canvas);
                buttons->AddComponent<engine::RectTransform>()->Stretch();
                c->testCanvas = buttons;
                c->showBanner = ButtonWidget(buttons, "ShowBanner", "Banner on", {0.25f, 0.7f}, kStep, {220.f, 70.f}, 26);
                c->hideBanner = ButtonWidget(buttons, "HideBanner", "Banner off", {0.75f, 0.7f}, kStep, {220.f, 70.f}, 26);
                c->showInterStitial = ButtonWidget(buttons, "ShowInterstitial", "Interstitial", {0.25f, 0.62f}, kStep, {220.f, 70.f}, 26);
                c->showRV = ButtonWidget(buttons, "ShowRV", "Rewarded", {0.75f, 0.62f}, kStep, {220.f, 70.f}, 26);
                SceneObject* zone = SceneObject::Create("BannerSafeZone", &canvas);
                // The zone spans the full width and the bottom 7.5% of the canvas, 72 pixels of
                // the 960 pixel design height. The zero sizeDelta below adds nothing to that span.
                zone->AddComponent<engine::RectTransform>()->anchorMax = {1.f, 0.075f};
                zone->GetComponent<engine::RectTransform>()->anchorMin = {0.f, 0.f};
                zone->GetComponent<engine::RectTransform>()->sizeDelta = {0.f, 0.f};
                zone->AddComponent<engine::Image>()->color = engine::Color{1.f, 0.f, 1.f, 0.25f};
                c->bannerSafeZone = zone;
            }};
}

// M does not depend on abMan, so it works even where B does nothing.
void SdkDebugKeys::OnTick() {
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) OpenABTestPanel();
    if (engine::Input::GetKeyDown(engine::KeyCode::M)) vendor::AdUnits::Current().ShowMediationDebugger();
}

void SdkDebugKeys::OpenABTestPanel() {
    // Nothing here resets openPanel_ when the panel closes, so opening it again relies on the
    // handle reading as empty once its object is destroyed.
    if (!abMan || openPanel_) return;
    // Runs before AB_entries is passed to Init, so a change it makes to the entries reaches the
    // panel.
    abMan->allSettings();
    engine::SceneObject* panelObject = engine::Instantiate(SdkPanels::ABTestPanel(), &abMan->gameObject().transform());
    if (!panelObject) return;
    openPanel_ = panelObject;
    auto* panel = panelObject->GetComponent<BrivelSDK::TestABController>();
    // The callback captures the panel object and not this component, so closing does not need the
    // component to be alive.
    panel->Init([panelObject] { engine::Destroy(panelObject); }, abMan->AB_entries);
}

}  // namespace content
