/*
 * Runs the engine's life: construction makes it the current one, RunFrame drives the phases of a
 * frame, and destruction takes everything down in a fixed order. RefreshActivation compares the
 * state each component should have with what its hooks were last told, calls the create, enable or
 * disable hooks that are due, and updates the tick lists. An enabled component waits in
 * startPending_ until RunStartHooks starts it, and then joins the running lists. Destroyed objects
 * are parked in graveyard_ until the frame ends. Component hooks go through CallHook, so one that
 * throws is reported and the frame goes on.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/statics.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    // Engines can nest: each remembers the one it replaced and its destructor puts that one back,
    // so they must be destroyed in reverse order of creation.
    previous_ = current;
    current = this;
    StaticResets::RunAll();
    preferences_ = config_.preferences ? std::move(config_.preferences) : std::make_unique<MemoryPreferenceBackend>();
    if (config_.scriptedDelta > 0.0) clock_.UseScriptedDelta(config_.scriptedDelta);
    else clock_.UseRealClock();
    // The stderr sink goes in before the log file is tried, so a failure to open the file can
    // still be reported.
    auto err = std::make_shared<StderrSink>();
    err->minimumLevel = config_.stderrLevel;
    logger_.AddSink(err);
    if (!config_.dataFolder.empty()) OpenLogFile();
}

void Engine::OpenLogFile() {
    // With an error code the call doesn't throw when the folder can't be made; the failure shows
    // up below as a file that isn't ok.
    std::error_code ec;
    std::filesystem::create_directories(config_.dataFolder, ec);
    const std::string path = (std::filesystem::path(config_.dataFolder) / config_.logFileName).string();
    auto file = std::make_shared<FileSink>(path, config_.logFileMaxBytes, config_.logFilesKept);
    if (!file->ok()) {
        Log::Error("Log file " + path + " couldn't be opened; logging to stderr only");
        return;
    }
    file->minimumLevel = config_.logFileLevel;
    logger_.AddSink(std::move(file));
}

Engine::~Engine() {
    // Scenes go first, while routines, services and preferences still exist for whatever unloading
    // calls. The current pointer changes last, so Current() still answers with this engine during
    // the whole body.
    scenes_.UnloadAll();
    routines_.Clear();
    preferences_->Flush();
    graveyard_.clear();
    for (TickList* list : {&enabled_, &startPending_, &ticking_, &lateTicking_, &overlayDrawing_}) list->Clear();
    services_.clear();
    StaticResets::RunAll();
    // Closed while this engine's log still takes what the store says about its last write.
    preferences_.reset();
    current = previous_;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

template <class F>
void Engine::CallHook(Component& c, const char* hook, F&& f) {
    // Counted before the call, so that RefreshActivation notices a hook that changed something and
    // then threw.
    ++hooksRun_;
    try {
        f();
    } catch (...) {
        detail::ReportCallbackFailure((std::string(hook) + " of " + c.gameObject().name).c_str());
    }
}

// --- frame ---

void Engine::AttachPreferences() {
    // Once the log has its sinks and listeners: what the store found on opening is heard.
    if (preferencesAttached_) return;
    preferencesAttached_ = true;
    preferences_->Attached();
}

void Engine::Boot() {
    AttachPreferences();
    startup_.Run(StartupPhase::AfterCodeLoad);
    startup_.Run(StartupPhase::BeforeFirstScene);
    // Without any scene in the build settings the load is skipped, but the phase after it still
    // runs.
    if (scenes_.sceneCountInBuildSettings() > 0) scenes_.LoadSceneNow(0);
    startup_.Run(StartupPhase::AfterFirstScene);
}

// The order of phases is what hooks rely on: waiting start hooks come before ticks, due routines
// resume between ticks and late ticks, and overlay drawing follows both. Scene changes wait until
// the walks are over, so no phase has its scene replaced midway.
void Engine::RunFrame() {
    AttachPreferences();
    ++frameDepth_;
    // Destroys asked for between frames (boot, tests) take effect before this frame begins.
    FlushDestroys();
    clock_.BeginFrame();
    logger_.DeliverQueued();
    RunServices(&EngineService::BeginFrame, "BeginFrame");
    RunStartHooks();
    RunTickPhase(ticking_, &Component::OnTick, Component::kIdleTick, "OnTick");
    routines_.ResumeDue(clock_.frameCount(), clock_.timeAsDouble(), clock_.realtimeAsDouble());
    RunTickPhase(lateTicking_, &Component::OnLateTick, Component::kIdleLateTick, "OnLateTick");
    RunTickPhase(overlayDrawing_, &Component::OnOverlayDraw, Component::kIdleOverlayDraw, "OnOverlayDraw");
    RunServices(&EngineService::EndFrame, "EndFrame");
    routines_.ResumeEndOfFrame();
    FlushDestroys();
    scenes_.ApplyPending();
    // A new scene's creation hooks may destroy duplicates: gone before their start hook.
    FlushDestroys();
    preferences_->Flush();
    for (TickList* list : {&enabled_, &startPending_, &ticking_, &lateTicking_, &overlayDrawing_}) list->Compact();
    // A hook may destroy the very component it is running in, so the memory is released only after
    // the phases are done.
    graveyard_.clear();
    --frameDepth_;
}

void Engine::RunServices(void (EngineService::*phase)(), const char* name) {
    // By index: a service's phase may create another service, which joins this pass.
    for (size_t i = 0; i < serviceOrder_.size(); ++i) {
        EngineService* s = serviceOrder_[i];
        try {
            (s->*phase)();
        } catch (...) {
            detail::ReportCallbackFailure((std::string("service ") + name).c_str());
        }
    }
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::RunSeconds(double seconds) {
    if (clock_.scripted()) {
        // Rounds up to whole frames: 1 second at a delta of 0.3 gives 4. The small subtraction
        // keeps a rounding excess, such as 10.0000000001, from adding an eleventh frame.
        int frames = static_cast<int>(std::ceil(seconds / clock_.scriptedDelta() - 1e-9));
        RunFrames(frames);
        return;
    }
    const double end = clock_.realtimeAsDouble() + seconds;
    while (clock_.realtimeAsDouble() < end) RunFrame();
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Set before the hooks run, so a hook that asks for the same state again returns at once
    // instead of starting a second round.
    paused_ = paused;
    // Held by handle: a pause hook may destroy what comes later in the list.
    std::vector<Handle<Component>> order;
    for (Component* c : InTickOrder(enabled_.Snapshot())) order.emplace_back(c);
    for (auto& h : order)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) CallHook(*c, "OnPause", [&] { c->OnPause(paused); });
}

// A component is validated alone, a scene object through the components found in its tree; other
// kinds of object are ignored. Handles are used because one validate hook may destroy a component
// that comes later.
void Engine::Validate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* c = dynamic_cast<Component*>(object)) {
        CallHook(*c, "OnValidate", [c] { c->OnValidate(); });
        return;
    }
    auto* root = dynamic_cast<SceneObject*>(object);
    if (!root) return;
    std::vector<Handle<Component>> comps;
    for (auto* c : root->GetComponentsInChildren<Component>(true)) comps.emplace_back(c);
    for (auto& h : comps)
        if (Component* c = h.get()) CallHook(*c, "OnValidate", [c] { c->OnValidate(); });
}

void Engine::RunStartHooks() {
    // A start hook may create components that must start in this frame as well: each round
    // starts what was waiting when it began.
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds && !startPending_.empty(); ++round) {
        std::vector<Handle<Component>> due;
        loopCounts_.entriesWalked += static_cast<long long>(startPending_.sizeWithHoles());
        for (Component* c : InTickOrder(startPending_.Snapshot())) due.emplace_back(c);
        for (auto& h : due) {
            Component* c = h.get();
            // Disabled or destroyed by an earlier start hook: it left the waiting list then.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            // Must be set before the hook and together with the move between lists: UntrackEnabled
            // uses it to choose where to remove from, so an OnStart that disables its own
            // component is taken off the running lists.
            c->started_ = true;
            startPending_.Remove(*c, 0, c->sequence_);
            TrackRunning(*c);
            ++loopCounts_.hooksCalled;
            CallHook(*c, "OnStart", [c] { c->OnStart(); });
        }
    }
    if (!startPending_.empty())
        Log::Warning("Start hooks kept creating components for " + std::to_string(kRounds) +
                     " rounds; the rest start next frame");
}

void Engine::RunTickPhase(TickList& list, void (Component::*hook)(), unsigned char idleBit, const char* name) {
    loopCounts_.entriesWalked += static_cast<long long>(list.sizeWithHoles());
    list.Walk([&](Component& c) {
        ++loopCounts_.hooksCalled;
        CallHook(c, name, [&c, hook] { (c.*hook)(); });
        // The drop has to happen here: once the idle bit is set, ForEachRunningList passes over
        // this list, so UntrackEnabled would no longer remove the component. For the same reason
        // it isn't inserted again when it is next enabled.
        if (c.idleHooks_ & idleBit) list.Remove(c, c.tickPriority_, c.sequence_);
    });
}

// Priorities are read when a component starts or is enabled again, not when it is made: its
// maker may still be setting it up. The lists of enabled and waiting components stay in
// creation order and are sorted when walked, which is rare.
std::vector<Component*> Engine::InTickOrder(std::vector<Component*> list) {
    // A stable sort keeps creation order among equals: A, B, C with priorities 5, 0, 5 become B,
    // A, C.
    std::stable_sort(list.begin(), list.end(),
                     [](Component* a, Component* b) { return a->TickPriority() < b->TickPriority(); });
    return list;
}

void Engine::TrackEnabled(Component& c) {
    enabled_.Insert(c, 0, c.sequence_);
    // A component that has already started skips the waiting list, so enabling it again doesn't
    // repeat OnStart.
    if (c.started_) TrackRunning(c);
    else startPending_.Insert(c, 0, c.sequence_);
}

template <class F>
void Engine::ForEachRunningList(const Component& c, F&& f) {
    if (!(c.idleHooks_ & Component::kIdleTick)) f(ticking_);
    if (!(c.idleHooks_ & Component::kIdleLateTick)) f(lateTicking_);
    if (!(c.idleHooks_ & Component::kIdleOverlayDraw)) f(overlayDrawing_);
}

void Engine::TrackRunning(Component& c) {
    // The priority is stored because removal must pass the same value as insertion, even if
    // TickPriority() has changed in between.
    c.tickPriority_ = c.TickPriority();
    ForEachRunningList(c, [&](TickList& list) { list.Insert(c, c.tickPriority_, c.sequence_); });
}

void Engine::UntrackEnabled(Component& c) {
    enabled_.Remove(c, 0, c.sequence_);
    if (c.started_) ForEachRunningList(c, [&](TickList& list) { list.Remove(c, c.tickPriority_, c.sequence_); });
    else startPending_.Remove(c, 0, c.sequence_);
}

// --- lifetime ---

void Engine::RegisterComponent(Component& c) {
    // During BuildUnder numbers come from the reserved slot, so components made late sort as if
    // made when it was reserved. A slot of 10 to 13 gives 10, 11 and 12; a fourth component takes
    // the next general number.
    if (buildingSlot_ && buildingSlot_->next < buildingSlot_->end) c.sequence_ = buildingSlot_->next++;
    else c.sequence_ = nextSequence_++;
}

CreationSlot Engine::KeepCreationSlot(long long count) {
    // A negative count reserves nothing and yields an empty slot.
    CreationSlot slot{nextSequence_, nextSequence_ + std::max(0LL, count)};
    nextSequence_ = slot.end;
    return slot;
}

void Engine::BuildUnder(SceneObject& parent, CreationSlot& slot, const std::function<void()>& build) {
    if (parent.IsDestroyed()) return;
    // The outer slot is saved because builds can nest. Exceptions are caught below, so the slot is
    // restored and the build depth lowered even when the callback fails.
    CreationSlot* outer = buildingSlot_;
    buildingSlot_ = &slot;
    BeginBuild();
    try {
        build();
    } catch (...) {
        detail::ReportCallbackFailure(("building under " + parent.name).c_str());
    }
    buildingSlot_ = outer;
    EndBuild({&parent});
}

void Engine::EndBuild(const std::vector<SceneObject*>& roots) {
    if (buildDepth_ > 0) --buildDepth_;
    // Only the outermost build activates anything, which holds creation hooks back until the whole
    // tree stands. The roots are then held by handle, since the hooks of one may destroy another.
    if (buildDepth_ > 0) return;
    std::vector<Handle<SceneObject>> alive(roots.begin(), roots.end());
    for (auto& h : alive)
        if (h) RefreshActivation(*h);
}

// Calls only the hooks that are due: created_ and enableCalled_ record what was already delivered,
// so a repeat without changes calls none. Each component gets OnCreate and then OnEnable before
// the next one is looked at, and an object's components come before its children. During a build
// it does nothing; EndBuild makes up for that.
void Engine::RefreshActivation(SceneObject& root) {
    if (building() || root.IsDestroyed()) return;
    // Hooks may change the tree: hold on to what is walked. The holds are kept on stacks shared
    // by the whole walk, so a large tree is walked without an allocation per object.
    std::shared_ptr<Object> keep = root.shared_from_this();
    // Only a hook can change whether the object is active: asked again only after one ran.
    long long hooksSeen = hooksRun_;
    bool active = root.activeInHierarchy();
    const auto activeNow = [&] {
        if (hooksRun_ != hooksSeen) {
            hooksSeen = hooksRun_;
            active = root.activeInHierarchy();
        }
        return active;
    };
    // This call owns the entries from compsFrom to compsTo. Nested calls push theirs above and cut
    // back to where they began. Components added by a hook lie outside the range and are not
    // visited by this walk.
    const size_t compsFrom = componentWalk_.size();
    componentWalk_.insert(componentWalk_.end(), root.components().begin(), root.components().end());
    const size_t compsTo = componentWalk_.size();
    for (size_t i = compsFrom; i < compsTo; ++i) {
        // Refers to the component, not to the stack entry, so it stays valid when a nested walk
        // makes the vector reallocate.
        Component& c = *componentWalk_[i];
        // An earlier hook may have destroyed the component or taken it off this object.
        if (c.IsDestroyed() || c.owner_ != &root) continue;
        if (activeNow() && !c.created_) {
            c.created_ = true;
            CallHook(c, "OnCreate", [&] { c.OnCreate(); });
            if (c.IsDestroyed() || root.IsDestroyed()) continue;
        }
        const bool want = activeNow() && c.enabled_ && c.created_;
        if (want && !c.enableCalled_) {
            // Recorded before the hook: if OnEnable switches the component off and this function
            // is entered again, the flag is already true and the matching OnDisable is called.
            c.enableCalled_ = true;
            TrackEnabled(c);
            CallHook(c, "OnEnable", [&] { c.OnEnable(); });
        } else if (!want && c.enableCalled_) {
            c.enableCalled_ = false;
            UntrackEnabled(c);
            CallHook(c, "OnDisable", [&] { c.OnDisable(); });
        }
        // What counts here is the object being active, not enabled_: switching off just the
        // component doesn't stop its routines at this point.
        if (c.routinesStarted_ && !activeNow()) routines_.StopAll(&c);
    }
    componentWalk_.resize(compsFrom);
    if (root.IsDestroyed()) return;
    const size_t kidsFrom = objectWalk_.size();
    objectWalk_.insert(objectWalk_.end(), root.children().begin(), root.children().end());
    const size_t kidsTo = objectWalk_.size();
    for (size_t i = kidsFrom; i < kidsTo; ++i) {
        SceneObject& k = *objectWalk_[i];
        // A child that a hook moved to another parent is passed over.
        if (k.parentObject() == &root) RefreshActivation(k);
    }
    objectWalk_.resize(kidsFrom);
}

void Engine::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    // Only queued, so the object stays usable until the next flush. Queuing it twice does no harm,
    // because the second entry finds it already destroyed.
    pendingDestroy_.emplace_back(object);
}

void Engine::FlushDestroys() {
    // Destroys asked for by OnDestroy hooks take effect in the same pass.
    while (!pendingDestroy_.empty()) {
        std::vector<Handle<Object>> batch;
        // Hooks may append to pendingDestroy_ while the batch runs; swapping it out keeps that
        // from disturbing the loop.
        batch.swap(pendingDestroy_);
        for (auto& h : batch)
            if (Object* o = h.get()) DestroyImmediate(o);
    }
}

void Engine::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        // Disable hooks first, for the whole tree, then destroy hooks.
        o->activeSelf_ = false;
        RefreshActivation(*o);
        // One of the disable hooks may already have destroyed this object.
        if (o->IsDestroyed()) return;
        // The graveyard takes over ownership from the parent, which keeps the object alive while
        // DestroyTree walks it.
        graveyard_.push_back(o->DetachSelf());
        DestroyTree(*o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(*c);
    }
}

void Engine::DestroyTree(SceneObject& o) {
    // Marked before any hook runs, so a hook that tries to destroy this object again is turned
    // away.
    o.destroyed_ = true;
    // The components, and the children below, are copied because destroy hooks may change the
    // originals. OnDestroy goes only to components whose OnCreate was called, and a parent's
    // components hear it before those of its children.
    std::vector<std::shared_ptr<Component>> comps = o.components();
    for (auto& c : comps) {
        if (c->IsDestroyed()) continue;
        c->destroyed_ = true;
        // Freed at the end of the frame: no list may point at it by then.
        if (c->enableCalled_) UntrackEnabled(*c);
        if (c->routinesStarted_) routines_.StopAll(c.get());
        if (c->created_) CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    std::vector<std::shared_ptr<SceneObject>> kids = o.children();
    for (auto& k : kids)
        if (!k->IsDestroyed()) DestroyTree(*k);
}

void Engine::DestroyComponent(Component& c) {
    // Keeps the component alive to the end of this function, whatever its hooks do to the list
    // that owns it.
    std::shared_ptr<Object> keep = c.shared_from_this();
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        UntrackEnabled(c);
        CallHook(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.IsDestroyed()) return;
    c.destroyed_ = true;
    if (c.enableCalled_) UntrackEnabled(c);  // enabled again by its own disable hook
    if (c.routinesStarted_) routines_.StopAll(&c);
    if (c.created_) CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
    auto& list = c.owner_->components_;
    // Searched only after the hooks, which may have added or removed components and so made an
    // earlier iterator invalid.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        graveyard_.push_back(*it);
        list.erase(it);
    }
}

SceneObject* Engine::Instantiate(const TemplateObject& t, Transform* parent) {
    return Build(t, parent, nullptr);
}

SceneObject* Engine::Instantiate(const TemplateObject& t, Vector3 position, Quaternion rotation, Transform* parent) {
    return Build(t, parent, [&](SceneObject& root) { root.transform().SetPositionAndRotation(position, rotation); });
}

// The root is placed before the template fills it, so the template's code already sees the final
// position. Creation hooks wait for EndBuild and meet a finished tree. If the template throws, the
// failure is reported and the partly built root is still activated and returned; null comes back
// only for a missing template.
SceneObject* Engine::Build(const TemplateObject& t, Transform* parent, const std::function<void(SceneObject&)>& place) {
    if (!t) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    BeginBuild();
    SceneObject* root = SceneObject::Create(t.name, parent ? &parent->gameObject() : nullptr);
    if (place) place(*root);
    try {
        t.build(*root);
    } catch (...) {
        detail::ReportCallbackFailure(("template " + t.name).c_str());
    }
    EndBuild({root});
    return root;
}

}  // namespace engine
