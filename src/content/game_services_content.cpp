/*
 * Attaches the ad service and the boost offer to a game scene that already exists. The state
 * machine and the path follower are looked up below sceneRoot, so both must have been built before
 * this runs.
 */
#include "content/game_services_content.h"

#include "content/boost_offer.h"
#include "content/demo_ad_screen.h"
#include "engine/log/log.h"
#include "flow/game_state.h"
#include "flow/game_states_control.h"
#include "rescue/player_path_follow_system.h"
#include "services/ads/universal_ads_controller.h"

using engine::SceneObject;

namespace content {

void BuildGameServicesContent(const GameSceneObjects& built) {
    SceneObject* root = built.sceneRoot.get();
    if (!root) {
        engine::Log::Error("Game services: GameSceneObjects has no sceneRoot; no ads or boost offer");
        return;
    }
    // Kept across scene loads by the controller itself; later scenes reuse it.
    if (!com::velmor::gameplay::service::UniversalAdsController::Instance) BuildDemoAdScreen(ShippedDemoAdClip());
    const GameStatesControl* states = root->GetComponentInChildren<GameStatesControl>(true);
    SceneObject* uiRoot = built.uiRoot.get();
    // Without a state machine the call is still made, with null for both states.
    BuildBoostOffer(states ? states->menuIdle.get() : nullptr, states ? states->levelEnd.get() : nullptr, uiRoot,
                    root->GetComponentInChildren<PlayerPathFollowSystem>(true));
}

}  // namespace content
