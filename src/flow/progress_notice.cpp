/*
 * Queues the preference store's notices on each tick and shows them in arrival order. When one has
 * had its secondsShown, the next replaces it in the same tick.
 */
#include "flow/progress_notice.h"

#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"

engine::Handle<ProgressNotice> ProgressNotice::instance;
ENGINE_STATIC_RESET({ ProgressNotice::instance = nullptr; });

void ProgressNotice::OnCreate() { instance = this; }

void ProgressNotice::OnStart() { Show(false); }

void ProgressNotice::OnTick() {
    for (std::string& notice : engine::PreferenceStore::TakePlayerNotices()) waiting_.push_back(std::move(notice));
    if (showing_) {
        // Unscaled time keeps the countdown going while the time scale is 0.
        shownFor_ += engine::Time::unscaledDeltaTime();
        if (shownFor_ < secondsShown) return;
        Show(false);
    }
    if (waiting_.empty()) return;
    if (text) text->text = waiting_.front();
    waiting_.pop_front();
    shownFor_ = 0.f;
    Show(true);
}

void ProgressNotice::Show(bool on) {
    showing_ = on;
    if (panel) panel->SetActive(on);
}
