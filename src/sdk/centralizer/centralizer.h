#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace BrivelSDK {

// One component that runs everybody's periodic and delayed actions from its tick, so no timer
// needs a behaviour of its own. It makes itself on first use and survives scene loads.
class Centralizer : public engine::Component {
public:
    using Action = std::function<void()>;

    struct UpdateableAction {
        UpdateableAction(engine::Component* m, Action a, float tg, float ig);
        engine::SceneObject* go();
        engine::Handle<engine::SceneObject> _go;
        engine::Handle<engine::Component> mono;
        Action act;
        float timeGap = 0.f;
        float lastTime = 0.f;
        bool failedAtOnce = false;  // run at once (no initial gap) and threw
    };

    struct DelayedAct {
        DelayedAct(Action act, float delay, bool useRealTime, bool needsMono, engine::Component* monoRef);
        Action act;
        float time = 0.f;
        bool useRealTime = false;
        bool needsMono = false;
        // With needsMono kept apart from the handle, an empty monoRef can be told from an action
        // that never had a component.
        engine::Handle<engine::Component> monoRef;
    };

    static Centralizer* Instance();
    static void SetInstance(Centralizer* centralizer);

    static int Add_Update(engine::Component* mono, Action act, float timeGap, float initialGap);
    static bool Remove_Update(int key);
    // Returns no key, so the caller gets nothing to withdraw the action with, unlike a periodic
    // one.
    static void Add_DelayedAct(Action act, float delay, bool useRealTime);
    static void Add_DelayedMonoAct(engine::Component* mono, Action act, float delay, bool useRealTime);

    int actCount = 0;
    // Gives the live map rather than a copy, so its contents change as actions come and go.
    const std::map<int, UpdateableAction>& updateableActions() const { return updateableActionDictionary; }
    size_t pendingDelayedActions() const { return delayedActions.size(); }

    void OnCreate() override;
    void OnTick() override;

private:
    void PeriodicPass();
    void DelayedPass();

    static engine::Handle<Centralizer> _instance;
    std::map<int, UpdateableAction> updateableActionDictionary;
    std::vector<int> trashList;
    std::vector<DelayedAct> delayedActions;
};

}  // namespace BrivelSDK
