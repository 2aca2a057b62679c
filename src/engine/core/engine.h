#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine_service.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/startup_hooks.h"
#include "engine/core/tick_list.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

// What the frame loop looked at against what it ran, for benches.
struct FrameLoopCounts {
    long long entriesWalked = 0;  // list entries passed over, holes included
    long long hooksCalled = 0;    // start, tick, late tick and overlay draw hooks
};

// A run of creation numbers kept for objects made later: components numbered from it start and
// tick (within their priority) where objects made when it was kept would have.
struct CreationSlot {
    long long next = 0;
    long long end = 0;
};

struct EngineConfig {
    // Null: an in-memory store.
    std::unique_ptr<PreferenceBackend> preferences;
    // > 0: every frame lasts this long (tests, headless); 0: the real clock.
    double scriptedDelta = 1.0 / 60.0;
    // Log to stderr at this level and up; tests keep warnings and errors.
    LogType stderrLevel = LogType::Warning;
    // The persistent data folder; when set, the log is also written to a file in it.
    std::string dataFolder;
    std::string logFileName = "log.txt";
    LogType logFileLevel = LogType::Info;
    long logFileMaxBytes = 0;  // > 0: the log file moves aside at this size
    int logFilesKept = 0;      // how many moved-aside files stay
};

// Owns all engine state. Exactly one is current at a time; the static facades reach it.
// Constructing one resets every registered static, so a test starts from a fresh process.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Clock& time() { return clock_; }
    Logger& log() { return logger_; }
    PreferenceBackend& preferences() { return *preferences_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    Resources& resources() { return resources_; }
    StartupHooks& startupHooks() { return startup_; }

    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>();
        T& ref = *s;
        serviceOrder_.push_back(s.get());
        services_.emplace(std::type_index(typeid(T)), std::move(s));
        return ref;
    }

    // Runs the start-up hooks and loads build index 0 between their phases.
    void Boot();
    void RunFrame();
    void RunFrames(int count);
    void RunSeconds(double seconds);  // scripted clock: frames until that much scaled-free time passed
    // The validate hook: a designer field changed while editing. On an object, every component
    // of its tree is told, inactive ones included.
    void Validate(Object* object);
    // Pause and resume of the application (OnPause hooks).
    void SetPaused(bool paused);
    bool quitRequested() const { return quitRequested_; }
    const FrameLoopCounts& frameLoopCounts() const { return loopCounts_; }
    // How many scene objects have been made so far: a search that found nothing need not be
    // repeated while it stays the same.
    long long objectsMade() const { return objectsMade_; }
    void RequestQuit() { quitRequested_ = true; }

    // Lifetime.
    void Destroy(Object* object);           // at the end of the frame
    void DestroyImmediate(Object* object);  // now; handles read empty at once
    SceneObject* Instantiate(const TemplateObject& t, Transform* parent = nullptr);
    SceneObject* Instantiate(const TemplateObject& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // While building (scene recipes, templates) hooks wait until the whole tree exists.
    bool building() const { return buildDepth_ > 0; }
    // Keeps the next `count` creation numbers for a later BuildUnder.
    CreationSlot KeepCreationSlot(long long count);
    // Runs `build`, which adds objects under `parent`, with hooks held until it returns (as a
    // template's build), numbering its components from `slot`; past the slot's end they take
    // the next numbers, after everything made so far.
    void BuildUnder(SceneObject& parent, CreationSlot& slot, const std::function<void()>& build);

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;
    void BeginBuild() { ++buildDepth_; }
    void EndBuild(const std::vector<SceneObject*>& roots);
    // Called when activation, enabling or the hierarchy changes.
    void RefreshActivation(SceneObject& root);
    void RegisterComponent(Component& c);
    // Keeps the frame's lists in step with a component's enable state.
    void TrackEnabled(Component& c);
    void UntrackEnabled(Component& c);
    void TrackRunning(Component& c);
    // The per-frame lists a started component belongs in: those of the hooks it overrides.
    template <class F>
    void ForEachRunningList(const Component& c, F&& f);
    static std::vector<Component*> InTickOrder(std::vector<Component*> list);

    // Instantiate: builds the template under `parent`, placing the root first when asked.
    SceneObject* Build(const TemplateObject& t, Transform* parent, const std::function<void(SceneObject&)>& place);
    void OpenLogFile();
    void AttachPreferences();
    void RunServices(void (EngineService::*phase)(), const char* name);
    void RunStartHooks();
    // Tick, late tick or overlay draw of every started, active component that has the hook,
    // in tick order.
    void RunTickPhase(TickList& list, void (Component::*hook)(), unsigned char idleBit, const char* name);
    void FlushDestroys();
    void DestroyTree(SceneObject& o);
    void DestroyComponent(Component& c);
    template <class F>
    void CallHook(Component& c, const char* hook, F&& f);

    EngineConfig config_;
    Clock clock_;
    Logger logger_;
    std::unique_ptr<PreferenceBackend> preferences_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    Resources resources_;
    StartupHooks startup_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;

    // All in tick order. Enabled: every component whose enable hook ran; of those, the ones
    // waiting for their start hook, and the started ones that use each per-frame hook.
    TickList enabled_;
    TickList startPending_;
    TickList ticking_;
    TickList lateTicking_;
    TickList overlayDrawing_;
    long long nextSequence_ = 1;
    long long objectsMade_ = 0;
    long long hooksRun_ = 0;  // hooks called so far: what a hook may have changed is read again
    // What RefreshActivation holds while it walks a tree, one segment per object on the way down.
    std::vector<std::shared_ptr<Component>> componentWalk_;
    std::vector<std::shared_ptr<SceneObject>> objectWalk_;
    CreationSlot* buildingSlot_ = nullptr;  // where BuildUnder numbers the components it makes
    std::vector<Handle<Object>> pendingDestroy_;
    std::vector<std::shared_ptr<Object>> graveyard_;  // destroyed, memory kept until the frame ends
    FrameLoopCounts loopCounts_;
    int buildDepth_ = 0;
    int frameDepth_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool preferencesAttached_ = false;
    Engine* previous_ = nullptr;
};

// Facades in Unity-like spelling used by the game code.
inline void Destroy(Object* o) { Engine::Current().Destroy(o); }
inline void DestroyImmediate(Object* o) { Engine::Current().DestroyImmediate(o); }
inline void Validate(Object* o) { Engine::Current().Validate(o); }
inline SceneObject* Instantiate(const TemplateObject& t, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(t, parent);
}

}  // namespace engine
