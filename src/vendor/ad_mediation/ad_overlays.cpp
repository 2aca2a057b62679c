/*
 * Builds the ad overlays in code: a full-screen ad, a banner strip and a debugger list. The
 * full-screen ad is made once and reused: presenting it resets its timer, each tick advances the
 * timer and redraws the countdown, and closing hides it. Clicks, earned rewards and closing are
 * reported to the AdUnits owner, which must outlive the overlays that point to it.
 */
#include "vendor/ad_mediation/ad_overlays.h"

#include <cmath>

#include "engine/core/time.h"
#include "vendor/ad_mediation/ad_widgets.h"

namespace vendor {

using engine::Color;
using engine::SceneObject;
using namespace ad_widgets;

namespace {
// The orders rank the overlays: the debugger (1100) above a full-screen ad (1000), and that above
// the banner (900).
constexpr int kAdOrder = 1000;
constexpr int kBannerOrder = 900;
constexpr int kDebuggerOrder = 1100;
constexpr Color kShade{0.02f, 0.03f, 0.08f, 0.96f};
constexpr Color kCreative{0.95f, 0.55f, 0.18f};
constexpr Color kClose{0.15f, 0.15f, 0.18f};
constexpr Color kBanner{0.12f, 0.12f, 0.16f};
}  // namespace

FullScreenAd* FullScreenAd::Create(AdUnits& owner) {
    SceneObject* overlay = Overlay(kObjectName, kAdOrder);
    auto* ad = overlay->AddComponent<FullScreenAd>();
    ad->owner_ = &owner;
    SceneObject* shade = Box(overlay, "Shade", {0.f, 0.f}, {1.f, 1.f}, kShade);
    ad->creative = ButtonIn(shade, "Creative", "", {0.08f, 0.22f}, {0.92f, 0.82f}, kCreative, 40);
    ad->title = Caption(&ad->creative->gameObject(), "Headline", "", {0.05f, 0.55f}, {0.95f, 0.95f}, 54);
    Caption(&ad->creative->gameObject(), "Pitch", "Ice Floe Tycoon\nBuild the biggest harbour in the north!",
            {0.05f, 0.15f}, {0.95f, 0.5f}, 30);
    ad->countdown = Caption(shade, kCountdown, "", {0.1f, 0.86f}, {0.7f, 0.94f}, 32);
    ad->closeButton = ButtonIn(shade, kCloseButton, "X", {0.78f, 0.86f}, {0.94f, 0.94f}, kClose, 36);
    // unit_ is read when the click happens, not when the handler is added, so it names the ad
    // presented last.
    ad->creative->onClick.Add([ad] { ad->owner_->AdClicked(ad->unit_); });
    ad->closeButton->onClick.Add([ad] { ad->Close(); });
    overlay->SetActive(false);
    return ad;
}

// Resets the whole state of the previous showing, so a reused overlay carries over neither its
// elapsed time nor its paid flag.
void FullScreenAd::Present(const std::string& adUnitId, AdFormat format, double closeAfterSeconds,
                           double rewardedSeconds) {
    unit_ = adUnitId;
    format_ = format;
    elapsed_ = 0.0;
    // With 0 the close button shows from the first Refresh, since elapsed_ 0 already reaches the
    // limit.
    closeAfter_ = format == AdFormat::Rewarded ? 0.0 : closeAfterSeconds;
    rewardAfter_ = rewardedSeconds;
    paid_ = false;
    showing_ = true;
    if (title) title->text = format == AdFormat::Rewarded ? "Watch to earn your reward" : "Sponsored";
    gameObject().SetActive(true);
    // Called at once, so the countdown and close button of the previous ad are not left standing
    // until the next tick.
    Refresh();
}

void FullScreenAd::OnTick() {
    if (!showing_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (format_ == AdFormat::Rewarded && !paid_ && elapsed_ >= rewardAfter_) {
        // Set before the call, so the reward is reported once per showing. Closing earlier clears
        // showing_, which stops the timer short of this point.
        paid_ = true;
        owner_->AdWatchedToTheEnd(unit_);
    }
    Refresh();
}

void FullScreenAd::Refresh() {
    // Rounds up, so the count does not reach 0 before the time is over: with a limit of 5, 0.5 s
    // elapsed gives 5 and 4.2 s gives 1.
    const auto left = [](double until, double now) { return static_cast<int>(std::ceil(until - now)); };
    std::string text;
    if (format_ == AdFormat::Rewarded) text = paid_ ? "Reward earned!" : "Reward in " + std::to_string(left(rewardAfter_, elapsed_));
    else if (elapsed_ < closeAfter_) text = "Close in " + std::to_string(left(closeAfter_, elapsed_));
    if (countdown) countdown->text = text;
    if (closeButton) closeButton->gameObject().SetActive(elapsed_ >= closeAfter_);
}

void FullScreenAd::Close() {
    // A repeated close is ignored, so the owner hears of one close per showing.
    if (!showing_) return;
    showing_ = false;
    gameObject().SetActive(false);
    // Comes last, when the ad is already hidden and marked as not showing, so the owner may
    // present another one from this call.
    owner_->AdClosed(unit_);
}

BannerStrip* BannerStrip::Create(AdUnits&, const std::string&, BannerPosition position) {
    SceneObject* overlay = Overlay(kObjectName, kBannerOrder);
    auto* strip = overlay->AddComponent<BannerStrip>();
    const bool top = position == BannerPosition::TopCenter;
    constexpr float kHeight = 0.06f;
    // Anchors are fractions of the height: the top strip spans 0.94 to 1, and a position other
    // than TopCenter gives 0 to 0.06.
    SceneObject* box = Box(overlay, "Strip", {0.f, top ? 1.f - kHeight : 0.f}, {1.f, top ? 1.f : kHeight}, kBanner);
    strip->background = box->GetComponent<engine::Image>();
    Caption(box, "Text", "AD  Ice Floe Tycoon - free to play", {0.f, 0.f}, {1.f, 1.f}, 26)->color = Color{0.f, 0.f, 0.f};
    overlay->SetActive(false);
    return strip;
}

MediationDebugger* MediationDebugger::Create(AdUnits& owner) {
    SceneObject* overlay = Overlay(kObjectName, kDebuggerOrder);
    auto* debugger = overlay->AddComponent<MediationDebugger>();
    debugger->owner_ = &owner;
    SceneObject* shade = Box(overlay, "Shade", {0.f, 0.f}, {1.f, 1.f}, Color{0.f, 0.f, 0.f, 0.85f});
    Caption(shade, "Title", "Mediation debugger", {0.05f, 0.88f}, {0.95f, 0.96f}, 40);
    debugger->list = Caption(shade, "Units", "", {0.05f, 0.2f}, {0.95f, 0.86f}, 26);
    debugger->list->alignment = engine::TextAnchor::UpperLeft;
    engine::Button* close = ButtonIn(shade, "Close", "Close", {0.3f, 0.06f}, {0.7f, 0.14f}, kClose, 32);
    // Only hides the overlay; the debugger and its list remain and can be shown again.
    close->onClick.Add([overlay] { overlay->SetActive(false); });
    return debugger;
}

// Rebuilds the text from the units' current counts instead of tracking changes, so the owner need
// not notify the debugger.
void MediationDebugger::OnLateTick() {
    if (!list || !owner_) return;
    std::string text;
    for (const auto& [id, unit] : owner_->units())
        text += std::string(AdUnits::Name(unit.format)) + "  " + id + "\n  " + AdUnits::Name(unit.state) +
                "  loads " + std::to_string(unit.loads) + ", filled " + std::to_string(unit.fills) + ", shown " +
                std::to_string(unit.shows) + "\n\n";
    list->text = text.empty() ? "No ad units" : text;
}

}  // namespace vendor
