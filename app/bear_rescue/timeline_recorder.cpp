/*
 * Writes the timeline from two sources: callbacks that print at the moment of an event, and Watch
 * methods that compare the present state with what they remembered and print on a change. The
 * constructor subscribes to what lasts for the whole run, so it needs a current engine;
 * AttachToScene subscribes to the scene's own objects whenever another state machine appears. Both
 * end in Line, which stamps the event. AfterFrame must follow each frame, or changes between two
 * looks are missed.
 */
#include "timeline_recorder.h"

#include <cstdio>

#include "board/level_board_model.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "core/console/console_overlay_view.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "flow/current_level_values.h"
#include "flow/game_flow_essemtials.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/level_result_evaluation_system.h"
#include "flow/progress_notice.h"
#include "flow/ui_manage.h"
#include "rescue/player_path_follow_system.h"
#include "sdk/bootstrap/brivel.h"
#include "sdk/ads/max_man.h"
#include "sdk/bootstrap/string_debug.h"
#include "vendor/ad_mediation/ad_units.h"
#include "vendor/level_progress/level_progress_kit.h"
#include "scene_lookup.h"

TimelineRecorder::TimelineRecorder(std::ostream& out) : out_(out) {
    // The null and `this` passed with each listener here are the pair the destructor removes it
    // by.
    engine::Engine::Current().scenes().sceneLoaded.Add(
        [this](engine::SceneInfo info, engine::LoadSceneMode) {
            // The SDK turns ready in the frame that asks for the next scene: its line comes first.
            WatchSdkReady();
            Line("scene loaded " + std::to_string(info.buildIndex));
        },
        nullptr, this);
    vendor::LevelProgressKit::Current().OnReported.Add(
        [this](const std::string& call, int level) {
            // Readiness is checked here too, so that an SDK already ready gets its line before
            // this report.
            WatchSdkReady();
            Line("analytics " + call + (call == "game start" ? "" : " " + std::to_string(level)));
        },
        nullptr, this);
    vendor::AdUnits& ads = vendor::AdUnits::Current();
    ads.OnInterstitialDisplayedEvent.Add([this](const std::string&) { Line("ad interstitial shown"); }, nullptr, this);
    ads.OnInterstitialHiddenEvent.Add([this](const std::string&) { Line("ad interstitial closed"); }, nullptr, this);
    BrivelSDK::MAXMan::onInterstitialRefused.Add(
        [this](float remaining) {
            Line("ad interstitial refused by pacing, " + BrivelSDK::StringDebug::Number(remaining) + " s left");
        },
        nullptr, this);
    // The game template's announcements, start-up ones included.
    engine::Engine::Current().log().logMessageReceived.Add(
        [this](const std::string& message, const engine::StackTrace&, engine::LogType) {
            const std::string plain = com::velmor::coreconsole::ConsoleOverlayView::WithoutMarkup(message);
            // Whatever stands before the marker is cut: "abc EventRaised = X" prints as
            // "EventRaised = X", and a message without the marker prints nothing.
            if (const size_t at = plain.find(kEventRaised); at != std::string::npos) Line(plain.substr(at));
        },
        nullptr, this);
}

TimelineRecorder::~TimelineRecorder() {
    // The removals below go through the current engine, so they run only while there is one.
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine::Current().scenes().sceneLoaded.Remove(nullptr, this);
    vendor::LevelProgressKit::Current().OnReported.Remove(nullptr, this);
    vendor::AdUnits::Current().OnInterstitialDisplayedEvent.Remove(nullptr, this);
    vendor::AdUnits::Current().OnInterstitialHiddenEvent.Remove(nullptr, this);
    BrivelSDK::MAXMan::onInterstitialRefused.Remove(nullptr, this);
    engine::Engine::Current().log().logMessageReceived.Remove(nullptr, this);
}

void TimelineRecorder::WatchSdkReady() {
    if (sdkReady_ || !BrivelSDK::Brivel::IsReady()) return;
    sdkReady_ = true;
    Line("sdk ready");
}

void TimelineRecorder::Line(const std::string& event) {
    const engine::Clock& clock = engine::Engine::Current().time();
    char stamp[48];
    // Frame 90 at 1.5 s gives "1.500 90 " before the event's own words.
    std::snprintf(stamp, sizeof stamp, "%.3f %lld ", clock.realtimeAsDouble(), clock.frameCount());
    // Flushed, so a reader of a killed game has every line it printed.
    out_ << stamp << event << std::endl;
}

std::string TimelineRecorder::StateName(const GameStatesControl& machine, int index) {
    const std::pair<const engine::Handle<GameState>*, const char*> states[] = {
        {&machine.initialization, "initialization"}, {&machine.menuIdle, "menuIdle"},
        {&machine.gameStart, "gameStart"},           {&machine.levelStart, "levelStart"},
        {&machine.gamePlay, "gamePlay"},             {&machine.levelResult, "levelResult"},
        {&machine.levelEnd, "levelEnd"}};
    // An unset state is passed over; an index that matches none of the seven comes back as a
    // number, such as "state index 9".
    for (const auto& [state, name] : states)
        if (*state && (*state)->index == index) return name;
    return "state index " + std::to_string(index);
}

void TimelineRecorder::AttachToScene(GameStatesControl& machine) {
    attachedTo_ = &machine;
    // The callback asks this handle, not the reference, so a machine destroyed by then is not
    // read.
    engine::Handle<GameStatesControl> handle = &machine;
    machine.actionOnNewStateIndex.Add(
        [this, handle](int index) {
            if (handle) Line("state " + StateName(*handle, index));
        },
        &machine, this);
    CurrentLevelValues* current = CurrentLevelValues::instance.get();
    if (PathFindingSystemOnGridTamrik* search = current ? current->pathFindingSystemOnGridTamrik.get() : nullptr)
        search->actionOnSolvingPath.Add([this] { Line("path solved"); }, search, this);
    if (LevelBoardModel* model = LevelBoardModel::instance.get())
        model->actionOnLogged.Add(
            [this, model] {
                if (!model->log().lines.empty()) Line("move " + model->log().lines.back());
            },
            model, this);
    boat_ = FindInLoadedScenes<PlayerPathFollowSystem>();
    // Starting from false makes a boat already rowing in the new scene count as started.
    boatRowing_ = false;
    if (PlayerPathFollowSystem* boat = boat_.get()) {
        boat->actionOnBoatReachBear.Add([this] { Line("boat reached bear"); }, boat, this);
        boat->actionOnBoatReturn.Add([this] { Line("boat returned"); }, boat, this);
    }
    if (LevelResultEvaluationSystem* result = LevelResultEvaluationSystem::instance.get()) {
        result->actionLevelSuccess.Add([this] { Line("level result success"); }, result, this);
        result->actionLevelFail.Add([this] { Line("level result fail"); }, result, this);
    }
    // Emptied so that WatchConfetti fetches the particles anew.
    confetti_ = nullptr;
    confettiPlaying_ = false;
}

void TimelineRecorder::AfterFrame() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    // The same machine is not attached again on the next frame, so its events do not print twice;
    // a reloaded scene brings another machine and with it a fresh round of subscriptions.
    if (machine && attachedTo_.get() != machine) AttachToScene(*machine);
    WatchSdkReady();
    WatchBoat();
    WatchConfetti();
    WatchLevelText();
    WatchNotice();
    WatchSavedProgress();
}

void TimelineRecorder::WatchNotice() {
    ProgressNotice* notice = ProgressNotice::instance.get();
    const std::string shown = notice && notice->showing() && notice->text ? notice->text->text : "";
    if (!shown.empty() && shown != notice_) Line("notice " + shown);
    // Hiding stores an empty text, so the same notice shown again prints again: A, A, empty, A
    // gives two lines.
    notice_ = shown;
}

// An index change waits in the queue with the store's flush count until the store reports that
// flush as saved. Going from 3 to 4 at count 7 queues (7, 4), printed once savedFlushes reaches 7.
// The first index seen is only remembered, as -1 means none was seen yet.
void TimelineRecorder::WatchSavedProgress() {
    const engine::PreferenceBackend& store = engine::Engine::Current().preferences();
    if (GameManagementMain* management = GameManagementMain::instance.get()) {
        const int displayed = management->levelIndexDisplayed;
        // The flush at the end of the frame that changed it carries the new index.
        if (lastDisplayed_ >= 0 && displayed != lastDisplayed_) unsaved_.emplace_back(store.flushes(), displayed);
        lastDisplayed_ = displayed;
    }
    int saved = -1;
    // When several entries are due, only the last is printed: (7, 4) and (8, 5) with 8 saved give
    // one line, for 5.
    while (!unsaved_.empty() && unsaved_.front().first <= store.savedFlushes()) {
        saved = unsaved_.front().second;
        unsaved_.pop_front();
    }
    if (saved >= 0) Line("progress saved " + std::to_string(saved));
}

void TimelineRecorder::WatchBoat() {
    PlayerPathFollowSystem* boat = boat_.get();
    const bool rowing = boat && boat->run;
    // Prints only on the change from resting to rowing, with the direction of that moment; a turn
    // without a stop adds no line.
    if (rowing && !boatRowing_) Line(boat->reverse ? "boat rowing back" : "boat started");
    boatRowing_ = rowing;
}

void TimelineRecorder::WatchConfetti() {
    if (!confetti_ && GameFlowEssemtials::instance) confetti_ = GameFlowEssemtials::instance->confettiParticle;
    const bool playing = confetti_ && confetti_->isPlaying();
    if (playing && !confettiPlaying_) Line("confetti");
    confettiPlaying_ = playing;
}

void TimelineRecorder::WatchLevelText() {
    UiManage* ui = UiManage::instance.get();
    if (!ui) return;
    for (const auto& text : ui->levelNumberTexts) {
        if (!text || !text->gameObject().activeInHierarchy()) continue;
        // A blank text is not remembered, so "5", blank, "5" prints once, unlike a notice.
        if (!text->text.empty() && text->text != levelText_) {
            levelText_ = text->text;
            Line("level text " + levelText_);
        }
        // The first active text speaks for all; without this return, two shown at once with
        // different wording would print in turn on every frame.
        return;
    }
}
