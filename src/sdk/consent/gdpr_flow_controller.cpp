/*
 * Drives the consent screen as a small state machine over currentPage. StartFlow and ReturnToFlow
 * both go through Open, which loads the stored permissions into the toggles, keeps the completion
 * callback and shows a first page. From there the two buttons call Proceed and BeParanoid, which
 * either change the page through SetPage or end the flow through Complete. Complete hides the
 * screen and hands both answers to the callback; nothing here stores them.
 */
#include "sdk/consent/gdpr_flow_controller.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "sdk/consent/gdpr_man.h"
#include "sdk/bootstrap/string_debug.h"
#include "sdk/consent/quick_link_button.h"

namespace BrivelSDK {

namespace {
struct PageLabels {
    const char* proceed;
    const char* paranoia;
};
PageLabels LabelsOf(GDPRpage page) {
    switch (page) {
        case GDPRpage::Intro: return {"Awesome! I support that :)", "Manage Data Settings"};
        case GDPRpage::Benefits: return {"Awesome! I support that :)", "Next"};
        case GDPRpage::Options: return {"Accept", "Back"};
        case GDPRpage::Warning: return {"Let me fix my settings", "I understand"};
    }
    // Reached only by a value outside the enum, which SetPage has already turned away through
    // Known.
    return {"", ""};
}
// The upper bound follows the last GDPRpage value, so a new page needs a change here as well as in
// LabelsOf, Proceed and BeParanoid.
bool Known(GDPRpage page) { return static_cast<int>(page) >= 0 && static_cast<int>(page) <= 3; }
void Show(const engine::Handle<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void GDPRFlowController::OnStart() {
    if (proceedButton) proceedButton->onClick.Add([this] { Proceed(); });
    if (paranoiaButton) paranoiaButton->onClick.Add([this] { BeParanoid(); });
}

void GDPRFlowController::StartFlow(Completion onComplete) {
    StringDebug::Log("first time choice", GDPRMan::kLogColor);
    Open(std::move(onComplete), GDPRpage::Intro);
}

void GDPRFlowController::ReturnToFlow(Completion onComplete) { Open(std::move(onComplete), GDPRpage::Options); }

void GDPRFlowController::Open(Completion onComplete, GDPRpage page) {
    // The toggles are set without notifying, so that filling them in does not pass for a choice
    // made by the player.
    if (analyticsToggle) analyticsToggle->SetIsOnWithoutNotify(GDPRMan::HasAnalyticsPermission());
    if (adsToggle) adsToggle->SetIsOnWithoutNotify(GDPRMan::HasAdPermission());
    onComplete_analytics_ads = std::move(onComplete);
    // The reopen button stays hidden while the screen is up; GDPRMan decides after the result
    // whether it comes back.
    if (disruptiveButton) disruptiveButton->gameObject().SetActive(false);
    Show(root, true);
    SetPage(page);
}

// Takes the screen away without an answer: the completion callback is not called.
void GDPRFlowController::Disable() {
    Show(root, false);
    if (disruptiveButton) disruptiveButton->gameObject().SetActive(false);
}

// Each link goes below the one before, since a long link makes a taller button.
void GDPRFlowController::PopulateLinks(const std::vector<std::string>& links) {
    constexpr float kGap = 10.f;
    float below = 0.f;
    for (const std::string& link : links) {
        engine::SceneObject* o = engine::Instantiate(linkTemplate, linkRoot ? &linkRoot->transform() : nullptr);
        if (!o) continue;
        o->transform().SetLocalScale({1.f, 1.f, 1.f});
        auto* quick = o->GetComponent<QuickLinkButton>();
        if (quick) quick->SetLink(link);
        if (auto* rect = o->GetComponent<engine::RectTransform>()) {
            // Reads the height only after SetLink has set it from the link's length. With heights
            // 65, 95 and 65 the buttons land at y = 0, -75 and -180, since each step adds the
            // height plus the gap of 10.
            rect->anchoredPosition.y = -below;
            below += rect->sizeDelta.y + kGap;
        }
    }
}

void GDPRFlowController::SetName(const std::string& title) {
    currentGameName = title;
    if (introHeader) introHeader->text = "Make " + title + " better and stay free!";
    if (introBody)
        introBody->text =
            "Hey! We hope you're excited to try " + title +
            ". Before you get started though, our team wanted to let you know, upon getting your consent we're going "
            "to continue improving our game with your device data. Specifically, we will be using your device data to "
            "optimize your gameplay mechanics, application stability, and show relevant ads which will give you more "
            "in-game currency. As always, we thank you for playing our game and helping us in anyway possible. If "
            "you're ever interested in sharing your data, you can always adjust your settings at a later time as well.";
    if (benefitsTitle) benefitsTitle->text = "How your data makes " + title + " better!";
    if (warningBody)
        warningBody->text = "If you don't give us consent to use your data, you will be making our ability to support " +
                            title + " harder, which may result in negatively affecting the user experience.";
}

void GDPRFlowController::SetPage(GDPRpage page) {
    // An unknown page leaves the current page, labels and panels as they were.
    if (!Known(page)) {
        engine::Log::Error("Unknown case!");
        return;
    }
    currentPage = page;
    const PageLabels labels = LabelsOf(page);
    if (proceedText) proceedText->text = labels.proceed;
    if (paranoiaText) paranoiaText->text = labels.paranoia;
    if (!panelRoot) return;
    const engine::Transform& panels = panelRoot->transform();
    // Switches on the one panel whose child index equals the page value and switches off the
    // others: Options (2) shows the third child.
    for (int i = 0; i < panels.childCount(); ++i) panels.GetChild(i)->gameObject().SetActive(i == static_cast<int>(page));
}

void GDPRFlowController::Complete(bool analytics, bool ads) {
    Show(root, false);
    // The callback is moved out and the member cleared before the call, so a callback that opens
    // the screen again can store a new completion without losing it. The explicit null is needed
    // because a moved-from std::function has no specified content.
    Completion callback = std::move(onComplete_analytics_ads);
    onComplete_analytics_ads = nullptr;
    if (callback) callback(analytics, ads);
}

void GDPRFlowController::Proceed() {
    switch (currentPage) {
        case GDPRpage::Intro:
        case GDPRpage::Benefits: Complete(true, true); return;
        case GDPRpage::Options:
            // A missing toggle counts as off, so consent to both is reported from here only when
            // two toggles exist and are on. Otherwise the Warning page comes first.
            if (analyticsToggle && adsToggle && analyticsToggle->isOn() && adsToggle->isOn()) Complete(true, true);
            else SetPage(GDPRpage::Warning);
            return;
        case GDPRpage::Warning: SetPage(GDPRpage::Options); return;
    }
    engine::Log::Error("Unknown case!");
}

void GDPRFlowController::BeParanoid() {
    switch (currentPage) {
        case GDPRpage::Intro: SetPage(GDPRpage::Benefits); return;
        case GDPRpage::Benefits: SetPage(GDPRpage::Options); return;
        case GDPRpage::Options: SetPage(GDPRpage::Benefits); return;
        case GDPRpage::Warning:
            // The only exit that can report a refusal. Analytics on and ads off gives (true,
            // false), and a missing toggle is reported as refused.
            Complete(analyticsToggle && analyticsToggle->isOn(), adsToggle && adsToggle->isOn());
            return;
    }
    engine::Log::Error("Unknown case!");
}

}  // namespace BrivelSDK
