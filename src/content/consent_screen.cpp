/*
 * Builds the consent screen as an object tree and hands its parts to a GDPRFlowController, which
 * receives the panels, texts, toggles and buttons as fields. Template and LinkTemplate only return
 * named recipes; nothing exists until one of them is run on an object. The screen has two branches
 * under one canvas object: the dimmed Root with its card, and a separate layer with the small
 * reopen button. Both start out of sight, so a new instance shows nothing until something switches
 * a part on.
 */
#include "content/consent_screen.h"

#include "content/toggle_look.h"
#include "content/ui_widget_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "sdk/consent/gdpr_flow_controller.h"
#include "sdk/consent/quick_link_button.h"

namespace content {

using engine::SceneObject;
using engine::Vector2;

namespace {
constexpr engine::Color kDim{0.f, 0.f, 0.f, 0.72f};
constexpr engine::Color kCard{0.09f, 0.20f, 0.34f};
constexpr engine::Color kProceed{0.20f, 0.70f, 0.35f};
constexpr engine::Color kParanoia{0.32f, 0.38f, 0.48f};
constexpr engine::Color kLink{0.16f, 0.30f, 0.50f};
// Anchors inside the card are fractions of this size, so changing it moves its contents. The two
// answer buttons sit at 0.185 and 0.07 of 880, which is 101.2 units apart; with a height of 88
// that leaves a gap of 13.2.
constexpr Vector2 kCardSize{500.f, 880.f};
constexpr Vector2 kAnswerSize{440.f, 88.f};
// Above every game panel and the ads, so the screen takes the taps while it is open.
constexpr int kSortingOrder = 1150;
constexpr int kReopenSortingOrder = -1;

// Starts with no words: callers either set fixed text on the result or hand the pointer to the
// flow. Aligning to the top keeps the first line at the same height whether the text is short or
// long.
engine::Text* Wrapped(SceneObject* parent, const char* name, Vector2 anchor, Vector2 size, int fontSize) {
    engine::Text* t = Label(parent, name, "", anchor, size, fontSize);
    t->alignment = engine::TextAnchor::UpperCenter;
    return t;
}

// Pages stretch over the same parent and so lie on top of each other. They are created active, and
// this recipe does not choose between them.
SceneObject* Page(SceneObject* pages, const char* name) {
    SceneObject* page = SceneObject::Create(name, pages);
    page->AddComponent<engine::RectTransform>()->Stretch();
    return page;
}

// The label starts empty because the title goes to the ToggleLook, not to the text. Refresh comes
// last, once the look has its title, toggle, image and caption. Only the toggle is returned; the
// look stays on the object as a component.
engine::Toggle* ToggleWidget(SceneObject* parent, const char* name, const char* title, Vector2 anchor) {
    SceneObject* o = SceneObject::Create(name, parent);
    Rect(o, anchor, {420.f, 84.f});
    auto* image = o->AddComponent<engine::Image>();
    auto* toggle = o->AddComponent<engine::Toggle>();
    engine::Text* caption = Label(o, "Caption", "", {0.5f, 0.5f}, {420.f, 84.f}, 34);
    auto* look = o->AddComponent<ToggleLook>();
    look->title = title;
    look->toggle = toggle;
    look->image = image;
    look->caption = caption;
    look->Refresh();
    return toggle;
}
}  // namespace

engine::TemplateObject ConsentScreen::LinkTemplate() {
    return {"GDPRLink", [](SceneObject& root) {
                Rect(&root, {0.5f, 1.f}, {460.f, 65.f});
                // With anchor and pivot both at the top centre, a link hangs down from the top
                // edge of its parent instead of being centred on it.
                root.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.f};
                root.AddComponent<engine::Image>()->color = kLink;
                root.AddComponent<engine::Button>();
                SceneObject* caption = SceneObject::Create("Caption", &root);
                caption->AddComponent<engine::RectTransform>()->Stretch();
                auto* text = caption->AddComponent<engine::Text>();
                text->fontSize = 18;
                text->alignment = engine::TextAnchor::MiddleCenter;
                text->color = kPanelText;
                // The caption is stretched over the whole link, so it must let taps through to the
                // image and button beneath it.
                text->raycastTarget = false;
                root.AddComponent<BrivelSDK::QuickLinkButton>();
            }};
}

engine::TemplateObject ConsentScreen::Template() {
    return {kTemplateName, [](SceneObject& canvasObject) {
                GameCanvas(&canvasObject, kSortingOrder);
                // Sits on the canvas object and not on Root, so hiding Root leaves the controller
                // active and able to open the screen again.
                auto* flow = canvasObject.AddComponent<BrivelSDK::GDPRFlowController>();

                SceneObject* root = SceneObject::Create("Root", &canvasObject);
                root->AddComponent<engine::RectTransform>()->Stretch();
                root->AddComponent<engine::Image>()->color = kDim;
                flow->root = root;
                SceneObject* card = SceneObject::Create("Card", root);
                Rect(card, {0.5f, 0.5f}, kCardSize);
                card->AddComponent<engine::Image>()->color = kCard;

                SceneObject* pages = SceneObject::Create("Pages", card);
                pages->AddComponent<engine::RectTransform>()->Stretch();
                // The answer buttons are children of the card, not of this object, so they are
                // shared by the pages and stay when the pages change.
                flow->panelRoot = pages;

                SceneObject* intro = Page(pages, "Intro");
                flow->introHeader = Wrapped(intro, "Header", {0.5f, 0.87f}, {460.f, 130.f}, 36);
                flow->introBody = Wrapped(intro, "Body", {0.5f, 0.52f}, {460.f, 520.f}, 22);

                SceneObject* benefits = Page(pages, "Benefits");
                flow->benefitsTitle = Wrapped(benefits, "Title", {0.5f, 0.89f}, {460.f, 110.f}, 32);
                Wrapped(benefits, "Body", {0.5f, 0.70f}, {460.f, 220.f}, 22)->text =
                    "Your data helps us tune the puzzles, fix crashes sooner and keep the game free. "
                    "These partners help us do it:";
                SceneObject* links = SceneObject::Create("Links", benefits);
                // Only 10 units high because it serves as a hanging point: a link from
                // LinkTemplate is 65 high and extends below it.
                Rect(links, {0.5f, 0.60f}, {460.f, 10.f});
                flow->linkRoot = links;
                // Stores the recipe without running it; the Links object is still empty when this
                // template finishes.
                flow->linkTemplate = LinkTemplate();

                SceneObject* options = Page(pages, "Options");
                Wrapped(options, "Title", {0.5f, 0.86f}, {460.f, 110.f}, 38)->text = "Your data settings";
                // The toggles are 0.12 of the card's 880 apart, 105.6 units, so two widgets of
                // height 84 keep 21.6 between them.
                flow->analyticsToggle = ToggleWidget(options, "AnalyticsToggle", "Analytics", {0.5f, 0.64f});
                flow->adsToggle = ToggleWidget(options, "AdsToggle", "Relevant ads", {0.5f, 0.52f});

                SceneObject* warning = Page(pages, "Warning");
                Wrapped(warning, "Title", {0.5f, 0.86f}, {460.f, 110.f}, 40)->text = "Are you sure?";
                flow->warningBody = Wrapped(warning, "Body", {0.5f, 0.60f}, {460.f, 300.f}, 26);

                flow->proceedButton = ButtonWidget(card, ConsentScreen::kProceedButton, "", {0.5f, 0.185f}, kProceed, kAnswerSize, 28);
                // The buttons are made with empty captions, and the flow gets each caption beside
                // its button so that the wording can follow the page.
                flow->proceedText = CaptionOf(*flow->proceedButton);
                flow->paranoiaButton = ButtonWidget(card, "Paranoia", "", {0.5f, 0.07f}, kParanoia, kAnswerSize, 30);
                flow->paranoiaText = CaptionOf(*flow->paranoiaButton);

                // Between the menu's Privacy button and the pause button, on a layer of its own
                // under the game's, so that a full-screen panel or ad hides it.
                SceneObject* reopenLayer = SceneObject::Create("ReopenLayer", &canvasObject);
                // The layer hangs on the canvas object beside Root. Under Root, the reopen button
                // would vanish whenever the screen is closed, which is when it is wanted.
                GameCanvas(reopenLayer, kReopenSortingOrder);
                engine::Button* reopen =
                    ButtonWidget(reopenLayer, kReopenButton, "Data settings", {0.545f, 0.955f}, kParanoia, {200.f, 50.f}, 24);
                // Only the button is switched off; its layer stays active, so activating the
                // button alone is enough to show it.
                reopen->gameObject().SetActive(false);
                flow->disruptiveButton = reopen;
                flow->SetName("the game");
                root->SetActive(false);
            }};
}

}  // namespace content
