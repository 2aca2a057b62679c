/*
 * Moves a panel in or out by running an eased value from the shared SmoothGainValuesManager pool
 * through its alpha or its horizontal position. The public transitions choose the range, the
 * starting pose, the per-step setter and the ending, and Animate wraps these in callbacks for the
 * pool. Touch is blocked from the first step until EndIn or EndOut. The instant variants bypass
 * the pool and switch the object directly.
 */
#include "flow/panel_game_state_script.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/camera/screen.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "flow/smooth_gain_values_manager.h"

namespace {
// Progress gained per second of game time: at 2, a transition from 0 to 1 takes 1 / 2 = 0.5 s.
constexpr float kPanelTransitionSpeed = 2.f;

// The components of `object` and of its active descendants, whatever the object's own state.
template <class T>
void CollectUnder(const engine::SceneObject& object, std::vector<engine::Handle<T>>& out) {
    for (T* c : object.GetComponents<T>()) out.push_back(c);
    // An inactive child is skipped together with its whole subtree, so fades leave its images and
    // texts alone.
    for (const auto& child : object.children())
        if (child->activeSelf()) CollectUnder(*child, out);
}
}  // namespace

void PanelGameStateScript::OnCreate() {
    CollectUnder(gameObject(), imagesUnderPanel);
    // The touch blocker is taken out of the list so that fades don't change its alpha along with
    // the panel's own images.
    std::erase_if(imagesUnderPanel, [this](const engine::Handle<engine::Image>& image) {
        return image.Identity() == imageTouchBlock.Identity();
    });
    CollectUnder(gameObject(), textsUnderPanel);
}

void PanelGameStateScript::SetTouchBlock(bool on) {
    if (imageTouchBlock) imageTouchBlock->gameObject().SetActive(on);
}
void PanelGameStateScript::BlockTouch() { SetTouchBlock(true); }
void PanelGameStateScript::UnBlockTouch() { SetTouchBlock(false); }

void PanelGameStateScript::InitialTasks(const std::string& s, int i) {
    if (textTitle) textTitle->text = s;
    uiStateIndex = i;
}

void PanelGameStateScript::SetPanelTransparencyTo(float f) {
    for (const auto& image : imagesUnderPanel)
        if (image) image->SetAlpha(f);
    for (const auto& text : textsUnderPanel)
        if (text) text->SetAlpha(f);
}

// Replaces the whole local position, so a slide also sets y and z to 0.
void PanelGameStateScript::SetLocalX(float x) { transform().SetLocalPosition({x, 0.f, 0.f}); }

void PanelGameStateScript::EndOut() {
    gameObject().SetActive(false);
    engine::Log::Info("Complete");
    UnBlockTouch();
}

void PanelGameStateScript::EndIn() {
    engine::Log::Info("Complete2");
    UnBlockTouch();
}

// Without a pool this logs and returns before touching the panel: it is neither shown, hidden nor
// blocked.
void PanelGameStateScript::Animate(float from, float to, std::function<void(PanelGameStateScript&)> begin,
                                   void (PanelGameStateScript::*each)(float), void (PanelGameStateScript::*end)()) {
    SmoothGainValuesManager* pool = SmoothGainValuesManager::instance.get();
    if (!pool) {
        engine::Log::Error("Panel transition: no SmoothGainValuesManager in the scene");
        return;
    }
    // The callbacks run in later frames, so they hold a handle and test it; if the panel is
    // destroyed midway, the remaining steps do nothing.
    engine::Handle<PanelGameStateScript> self = this;
    pool->TransitionValueSetTo(
        from, to,
        [self, begin = std::move(begin)] {
            if (!self) return;
            self->gameObject().SetActive(true);
            begin(*self);
            self->BlockTouch();
        },
        [self, each](float v) {
            if (self) ((*self).*each)(v);
        },
        [self, end] {
            if (self) ((*self).*end)();
        },
        kPanelTransitionSpeed, 0.f, 0.f);
}

void PanelGameStateScript::PanelTransitionFadeOut() {
    Animate(1.f, 0.f, [](PanelGameStateScript& p) { p.SetPanelTransparencyTo(1.f); },
            &PanelGameStateScript::SetPanelTransparencyTo, &PanelGameStateScript::EndOut);
}

void PanelGameStateScript::PanelTransitionFadeIn() {
    Animate(0.f, 1.f, [](PanelGameStateScript& p) { p.SetPanelTransparencyTo(0.f); },
            &PanelGameStateScript::SetPanelTransparencyTo, &PanelGameStateScript::EndIn);
}

void PanelGameStateScript::PanelTransitionLeftToIn() {
    // An earlier fade out may have left the alpha at 0, which would make the slide invisible.
    SetPanelTransparencyTo(1.f);
    // The width is read once per request, so the start pose and the range agree: at 1080 the panel
    // goes from x = -1080 to 0.
    const float w = static_cast<float>(engine::Screen::width());
    Animate(-w, 0.f, [w](PanelGameStateScript& p) { p.SetLocalX(-w); }, &PanelGameStateScript::SetLocalX,
            &PanelGameStateScript::EndIn);
}

void PanelGameStateScript::PanelTransitionCenterToOut() {
    SetPanelTransparencyTo(1.f);
    Animate(0.f, static_cast<float>(engine::Screen::width()), [](PanelGameStateScript& p) { p.SetLocalX(0.f); },
            &PanelGameStateScript::SetLocalX, &PanelGameStateScript::EndOut);
}

void PanelGameStateScript::PanelTransitionInstantOut() { gameObject().SetActive(false); }

void PanelGameStateScript::PanelTransitionInstantIn() {
    gameObject().SetActive(true);
    UnBlockTouch();
}
