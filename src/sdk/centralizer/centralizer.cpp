/*
 * Runs timed callbacks for other code from one component's tick. Callers register through static
 * functions, which create the shared instance on demand; periodic entries go into a map under
 * increasing keys, delayed ones into a list. A tick serves the periodic entries first, then the
 * delayed ones. A callback that throws is logged, and a periodic one is then dropped.
 */
#include "sdk/centralizer/centralizer.h"

#include <exception>

#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace BrivelSDK {

engine::Handle<Centralizer> Centralizer::_instance;
ENGINE_STATIC_RESET({ BrivelSDK::Centralizer::SetInstance(nullptr); });

namespace {

float Now(bool realTime) { return realTime ? engine::Time::realtimeSinceStartup() : engine::Time::time(); }

// A failing action is reported and never takes the tick (or the other actions) with it.
bool RunGuarded(const Centralizer::Action& act) {
    try {
        act();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    } catch (...) {
        engine::Log::Error("unknown exception");
    }
    return false;
}

}  // namespace

Centralizer::UpdateableAction::UpdateableAction(engine::Component* m, Action a, float tg, float ig)
    : mono(m), act(std::move(a)), timeGap(tg) {
    const float now = engine::Time::time();
    // With no initial gap the action runs here, during registration, before it has an entry in the
    // map.
    if (ig <= 0.f) {
        lastTime = now;
        failedAtOnce = act && !RunGuarded(act);
    } else {
        // Back-dates the last run so that the first one falls after the initial gap: at time 10,
        // with a gap of 5 and an initial gap of 2, lastTime is 7 and the action is due at 12.
        lastTime = now - tg + ig;
    }
}

engine::SceneObject* Centralizer::UpdateableAction::go() {
    if (!_go && mono) _go = &mono->gameObject();
    return _go.get();
}

Centralizer::DelayedAct::DelayedAct(Action a, float delay, bool realTime, bool needs, engine::Component* owner)
    : act(std::move(a)), time(Now(realTime) + delay), useRealTime(realTime), needsMono(needs), monoRef(owner) {
    if (!act) engine::Log::Error("act is null!");
}

Centralizer* Centralizer::Instance() {
    if (!_instance) {
        engine::SceneObject* object = engine::SceneObject::Create("Centralization Manager");
        _instance = object->AddComponent<Centralizer>();
    }
    return _instance.get();
}

void Centralizer::SetInstance(Centralizer* centralizer) { _instance = centralizer; }

void Centralizer::OnCreate() { gameObject().KeepAlive(); }

int Centralizer::Add_Update(engine::Component* mono, Action act, float timeGap, float initialGap) {
    if (!mono || mono->IsDestroyed()) {
        engine::Log::Error("Tried to add null mono behaviour on unified update manager!");
        return -1;
    }
    if (!act) {
        engine::Log::Error("Tried to add null action on unified update manager!");
        return -1;
    }
    Centralizer* self = Instance();
    const int key = self->actCount;
    UpdateableAction action(mono, std::move(act), timeGap, initialGap);
    // An action that throws on its first run is done with, as one failing later would be.
    if (!action.failedAtOnce) self->updateableActionDictionary.emplace(key, std::move(action));
    // The key is used up even when the action was not kept; Remove_Update with that key then
    // returns false.
    self->actCount += 1;
    return key;
}

bool Centralizer::Remove_Update(int key) { return Instance()->updateableActionDictionary.erase(key) > 0; }

void Centralizer::Add_DelayedAct(Action act, float delay, bool useRealTime) {
    if (!act) {
        engine::Log::Error("Tried to add null action on delayed act manager!");
        return;
    }
    Instance()->delayedActions.emplace_back(std::move(act), delay, useRealTime, false, nullptr);
}

void Centralizer::Add_DelayedMonoAct(engine::Component* mono, Action act, float delay, bool useRealTime) {
    if (!act) {
        engine::Log::Error("Tried to add null action on delayed act manager!");
        return;
    }
    // A null owner is not refused here; the delayed pass drops such an entry without running it.
    Instance()->delayedActions.emplace_back(std::move(act), delay, useRealTime, true, mono);
}

void Centralizer::OnTick() {
    PeriodicPass();
    DelayedPass();
}

void Centralizer::PeriodicPass() {
    trashList.clear();
    for (auto& [key, action] : updateableActionDictionary) {
        engine::Component* owner = action.mono.get();
        if (!owner) {
            trashList.push_back(key);
            continue;
        }
        // A disabled or inactive owner only pauses its action.
        if (!owner->enabled() || !action.go() || !action.go()->activeInHierarchy() || !action.act) continue;
        const float now = engine::Time::time();
        if (now >= action.lastTime + action.timeGap) {
            // Counts from the actual run, not from the due time, so a late tick causes no catch-up
            // runs: due at 12 but run at 12.5, with a gap of 2, it is next due at 14.5.
            action.lastTime = now;
            if (!RunGuarded(action.act)) trashList.push_back(key);
        }
    }
    // Erased only after the loop, because erasing the current entry would invalidate the iterator
    // the loop advances with.
    for (int key : trashList) updateableActionDictionary.erase(key);
}

void Centralizer::DelayedPass() {
    // Actions added while this pass runs (a retry scheduled by an action) wait for the next tick.
    const size_t n = delayedActions.size();
    size_t index = 0;
    for (size_t visited = 0; visited < n; ++visited) {
        DelayedAct& entry = delayedActions[index];
        if (entry.needsMono && !entry.monoRef) {
            delayedActions.erase(delayedActions.begin() + static_cast<long>(index));
            continue;
        }
        if (Now(entry.useRealTime) >= entry.time && entry.act) {
            // Moved out and erased before it runs: the action may add delayed actions, which can
            // reallocate the list and leave entry dangling.
            Action act = std::move(entry.act);
            delayedActions.erase(delayedActions.begin() + static_cast<long>(index));
            RunGuarded(act);
            continue;
        }
        // Advances only past entries that stay; after an erase the next one has already slid into
        // this index.
        ++index;
    }
}

}  // namespace BrivelSDK
