#include "content/level_loop_content.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ad_pacing.h"
#include "content/figure_models.h"
#include "content/level_holder_content.h"
#include "content/level_map_builder.h"
#include "content/palette.h"
#include "content/shape_parts.h"
#include "content/ui_widget_builder.h"
#include "content/wide_screen_anchor.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/curve/animation_curve.h"
#include "engine/log/log.h"
#include "engine/material/material.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/visual/shape_renderer.h"
#include "flow/ad_breaks.h"
#include "flow/game_flow_essemtials.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/level_map.h"
#include "flow/panel_game_state_script.h"
#include "flow/result_banner_room.h"
#include "flow/smooth_gain_values_manager.h"
#include "flow/ui_buttons_functions.h"
#include "flow/ui_manage.h"
#include "flow/ui_panels_control_according_to_states.h"
#include "rescue/bear_anim_controller.h"
#include "sdk/consent/gdpr_man.h"
#include "rescue/bear_base_iceberg.h"
#include "rescue/bear_position_transition_control.h"
#include "rescue/cam_fov_changer.h"
#include "rescue/cam_position_changer.h"
#include "rescue/close_view_framing.h"
#include "rescue/character_position_transition_control.h"
#include "rescue/ground_bar.h"
#include "rescue/paddle_parent_changer.h"
#include "rescue/player_anim_controller.h"
#include "rescue/player_path_follow_system.h"

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::ShapeRenderer;
using engine::Vector2;
using engine::Vector3;

namespace content {
namespace {

// Designer values of the rescue run.
constexpr float kBoatRunSpeed = 2.4f;  // world units (cells) per second
constexpr float kIcebergBobHeight = 0.25f;
constexpr Color kGround{0.80f, 0.86f, 0.90f};
constexpr Color kGroundFill{0.35f, 0.85f, 0.45f};
constexpr Color kButtonGo{0.20f, 0.70f, 0.35f};
constexpr Color kButtonRetry{0.85f, 0.55f, 0.15f};
constexpr Color kBanner{0.10f, 0.20f, 0.35f, 0.92f};
constexpr Color kButtonQuiet{0.32f, 0.38f, 0.48f};
// Alpha 0: the block covers the panel without being seen.
constexpr Color kTouchBlock{0.f, 0.f, 0.f, 0.f};

// The object names the panels and buttons are found by (the headless autoplay taps them).
constexpr const char* kTapToStartButton = "TapToStartButton";
constexpr const char* kPrivacyButton = "PrivacyButton";
constexpr const char* kNextLevelButton = "NextLevelButton";
constexpr const char* kRetryButton = "RetryButton";

SceneObject* Child(const char* name, SceneObject* parent, Vector3 localPosition = {}) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().SetLocalPosition(localPosition);
    return o;
}

// A hop: leaves and lands flat on the ground with the top of the arc halfway.
engine::AnimationCurve JumpCurve() { return {{0.f, 0.f, 0.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, -4.f, 0.f}}; }

// The iceberg dips as the bear pushes off, springs back above the water and settles.
engine::AnimationCurve IcebergBobCurve() {
    // Pairs of time and value. The curve starts and ends at 0, so a full run leaves no lasting
    // offset; the deepest point, -1, comes at a fifth of the way.
    return {{0.f, 0.f}, {0.2f, -1.f}, {0.55f, 0.45f}, {0.8f, -0.15f}, {1.f, 0.f}};
}

// --- the smooth-value pool ---------------------------------------------------------------

void BuildSmoothValuePool(SceneObject* root) {
    auto* manager = Child("SmoothGainValuesManager", root)->AddComponent<SmoothGainValuesManager>();
    // The manager gets a name and a function that fits out a member object with the component, so
    // it can equip members without this code creating them.
    manager->smoothGainAValue = {"SmoothGainAValue", [](SceneObject& member) { member.AddComponent<SmoothGainAValue>(); }};
}

// --- boat, character, paddle, bear -------------------------------------------------------

struct Boat {
    // Plain pointers to objects of the scene tree, which this struct doesn't own; they let the
    // later builders attach to the boat without searching for its parts by name.
    PlayerPathFollowSystem* follow = nullptr;
    SceneObject* body = nullptr;
    SceneObject* seatOne = nullptr;
    SceneObject* seatTwo = nullptr;
    SceneObject* bearSeat = nullptr;
    SceneObject* paddleRest = nullptr;
};

Boat BuildBoat(SceneObject* root, const GameSceneObjects& built) {
    Boat boat;
    SceneObject* object = Child("Boat", root);
    boat.follow = object->AddComponent<PlayerPathFollowSystem>();
    boat.follow->runSpeed = kBoatRunSpeed;
    for (const auto& level : built.levels) boat.follow->runSpeedMultiplierDuetolevel.push_back(level->level.runSpeedMultiplier);

    boat.body = Child("BoatBody", object);
    boat.follow->playerHolder = boat.body;
    FigureModels::RowingBoat(*boat.body);
    boat.seatOne = Child("SeatOne", boat.body, {0.f, 0.2f, -0.22f});
    boat.seatTwo = Child("SeatTwo", boat.body, {0.f, 0.2f, -0.38f});
    // Far enough aft that the bear's body stays inside the hull; only its head looks out over the bow.
    boat.bearSeat = Child("BearSeat", boat.body, {0.f, 0.2f, 0.15f});
    boat.paddleRest = Child("PaddleRest", boat.body, {0.26f, 0.2f, 0.f});
    return boat;
}

// Splits the rower in two: the control components stay on an object under the root, while the
// visible model is a child of the boat's body and so travels with it. The model can take SeatOne's
// local position as it is because both have the same parent.
void BuildCharacter(SceneObject* root, const Boat& boat) {
    SceneObject* character = Child("Character", root);
    auto* anim = character->AddComponent<PlayerAnimController>();
    auto* moves = character->AddComponent<CharacterPositionTransitionControl>();

    // The model rides in the boat on its rowing seat.
    SceneObject* model = Child("CharacterModel", boat.body, boat.seatOne->transform().localPosition());
    FigureModels::Rower(*model);
    // The animator goes on the model, and the controller on the Character object only points to
    // it.
    anim->anim = model->AddComponent<engine::Animator>();

    moves->OnBoatPositionOne = boat.seatOne;
    moves->OnBoatPositionTwo = boat.seatTwo;
    moves->charObj = model;
    moves->jumpCuve = JumpCurve();
    moves->playerPathFollowSystem = boat.follow;

    // A child of the model, so a paddle moved to the hand follows the rower through a jump.
    SceneObject* hand = Child("CharacterHand", model, {0.16f, 0.3f, 0.08f});
    // The paddle starts at the boat's rest. The changer below gets both possible places, the rest
    // and the hand, along with the paddle itself.
    SceneObject* paddle = Child("Paddle", boat.paddleRest);
    FigureModels::Paddle(*paddle);
    auto* changer = Child("PaddleParentChanger", root)->AddComponent<PaddleParentChanger>();
    changer->paddleHolder = paddle;
    changer->boatPos = boat.paddleRest;
    changer->playerHandPos = hand;
}

// Builds the iceberg before the bear, since the bear's transition control needs the iceberg's bob
// component. Unlike the rower, the bear's model starts under its own root-level object, not in the
// boat; the boat's bear seat is handed over as its second position.
void BuildBear(SceneObject* root, const Boat& boat) {
    SceneObject* iceberg = Child("BearIceberg", root);
    auto* bob = iceberg->AddComponent<BearBaseIceberg>();
    SceneObject* icebergModel = Child("IcebergModel", iceberg);
    FigureModels::Floe(*icebergModel);
    // The bob gets the child model rather than the iceberg object that carries the component, so
    // the two transforms stay separate.
    bob->bearBaseObj = icebergModel;
    bob->ac = IcebergBobCurve();
    bob->upDownVal = kIcebergBobHeight;

    SceneObject* bear = Child("Bear", root);
    bear->AddComponent<BearAnimController>();
    auto* moves = bear->AddComponent<BearPositionTransitionControl>();
    SceneObject* model = Child("BearModel", bear);
    FigureModels::Bear(*model);
    // Fetches the controller added above, which could not be given its animator until the model
    // existed.
    bear->GetComponent<BearAnimController>()->anim = model->AddComponent<engine::Animator>();

    moves->positionTwo = boat.bearSeat;
    moves->charObj = model;
    moves->jumpCuve = JumpCurve();
    moves->playerPathFollowSystem = boat.follow;
    moves->bearBaseIceberg = bob;
}

// Every level's dancing ground is a patch of snow on the shore where the figures celebrate.
void BuildDancingSpots(const GameSceneObjects& built) {
    for (const auto& level : built.levels) {
        level->WhenBuilt(
            [](const LevelSceneObjects& objects) {
                for (const auto& spot : {objects.playerDancingPos, objects.bearDancingPos})
                    if (spot) FigureModels::SnowPatch(*Child("DancingSpot", spot.get()));
            },
            level.get());
    }
}

// --- camera rig, confetti, ground strip ----------------------------------------------------

engine::ParticleSystem* BuildCameraRig(SceneObject* root, const GameSceneObjects& built) {
    SceneObject* camera = built.cameraObject.get();
    if (!camera) {
        engine::Log::Error("Level loop content: the game scene has no camera object; no camera rig");
        return nullptr;
    }
    SceneObject* rig = Child("CameraRig", root);
    SceneObject* high = Child("CameraHighPose", rig, {0.f, 9.5f, -8.5f});
    high->transform().SetRotation(Quaternion::LookRotation(Vector3{0.f, -9.5f, 9.f}));
    SceneObject* low = Child("CameraLowPose", rig, {0.f, 4.2f, -6.8f});
    low->transform().SetRotation(Quaternion::LookRotation(Vector3{0.f, -4.2f, 7.4f}));
    camera->transform().SetPositionAndRotation(high->transform().position(), high->transform().rotation());

    auto* changer = rig->AddComponent<CamPositionChanger>();
    changer->camParent = camera;
    changer->upPosRef = high;
    changer->downPosref = low;
    // The pose above is where the descent ends only until a level with dancing spots is shown.
    rig->AddComponent<CloseViewFraming>()->lowPose = low;

    auto* fov = camera->AddComponent<CamFovChanger>();
    for (const auto& level : built.levels) fov->fovInLevels.push_back(level->level.fieldOfView);

    // The confetti bursts just in front of the lens, so it is seen wherever the level lies.
    SceneObject* confettiObject = Child("Confetti", camera, {0.f, -1.2f, 4.f});
    confettiObject->transform().SetLocalRotation(Quaternion::Euler(-70.f, 0.f, 0.f));
    auto* confetti = confettiObject->AddComponent<engine::ParticleSystem>();
    confetti->playOnCreate = false;
    confetti->loop = false;
    confetti->duration = 0.5f;
    confetti->burstCount = 90;
    confetti->emissionRate = 0.f;
    confetti->startLifetime = 2.2f;
    confetti->startSpeed = 4.5f;
    confetti->startSize = 0.08f;
    confetti->coneAngle = 35.f;
    confetti->gravityModifier = 0.25f;
    confetti->randomColors = {{1.f, 0.3f, 0.3f}, {1.f, 0.85f, 0.2f}, {0.3f, 0.8f, 1.f}, {0.5f, 1.f, 0.4f}, {1.f, 0.5f, 0.9f}};
    return confetti;
}

void BuildGroundStrip(SceneObject* root, const Boat& boat, const GameSceneObjects& built) {
    float nearEdge = 0.f;
    for (const auto& level : built.levels) nearEdge = std::max(nearEdge, level->level.size * 0.5f);
    SceneObject* strip = Child("GroundStrip", root, {0.f, -0.04f, -(nearEdge + 2.6f)});
    strip->transform().SetLocalScale({10.f, 1.f, 1.f});
    auto* renderer = AddShape(*strip, ShapeRenderer::Shape::Box, {1.f, 0.04f, 0.6f}, kGround);
    renderer->receivesShadows = true;
    renderer->material = std::make_shared<engine::Material>("GroundStrip");
    renderer->material->SetFloat("colorFill", 0.f);
    renderer->material->SetFloat("center", 0.f);
    renderer->material->SetColor("_FillColor", kGroundFill);
    auto* bar = strip->AddComponent<GroundBar>();
    bar->horizontalScale = 1.f;
    bar->fillingTime = 1.f;
    bar->ball = &boat.follow->gameObject();
}

// --- UI panels ----------------------------------------------------------------------------

// The result's banner and buttons keep to the top of the screen: the boat taking the bear
// aboard and the figures celebrating on the shore are what the player won.
constexpr Vector2 kBannerAnchor{0.5f, 0.86f};
constexpr Vector2 kBannerSize{360.f, 130.f};  // clear of the pause button and the top row
constexpr Vector2 kNextLevelAnchor{0.5f, 0.70f};
constexpr Vector2 kRetryAnchor{0.5f, 0.585f};
// On a screen wider than tall the board fills the middle: the buttons stand beside it.
constexpr float kNextLevelWideHeight = 0.56f;
constexpr float kRetryWideHeight = 0.44f;
constexpr Vector2 kResultButtonSize{360.f, 96.f};
// Low on the screen, under the dock and the boat at the board's foot, and clear of the menu's
// ad banner along the screen's edge: LEVELS, then TAP TO START, the row's larger part, as UNDO
// and HINT stand in play. The top row has no room left on a phone once "Data settings" shows.
constexpr float kStartRowY = 0.1f;
constexpr float kStartRowMargin = 16.f;
constexpr float kStartRowGap = 16.f;
constexpr Vector2 kLevelMapSize{132.f, 64.f};
constexpr Vector2 kTapToStartSize{360.f, 64.f};
constexpr Vector2 kLevelMapAnchor{(kStartRowMargin + kLevelMapSize.x / 2) / kDesignResolution.x, kStartRowY};
constexpr Vector2 kTapToStartAnchor{
    (kStartRowMargin + kLevelMapSize.x + kStartRowGap + kTapToStartSize.x / 2) / kDesignResolution.x, kStartRowY};
constexpr float kTapToStartWideHeight = 0.12f;
// In the corner facing the pause button, away from the buttons of play; the consent's "Data
// settings" button takes the top row's middle.
constexpr Vector2 kPrivacyAnchor{0.18f, 0.955f};
constexpr Vector2 kPrivacySize{170.f, 50.f};

// A banner shown by the level result: the success or the failure one.
SceneObject* Banner(SceneObject* parent, const char* name, const std::string& caption) {
    SceneObject* o = Child(name, parent);
    Rect(o, kBannerAnchor, kBannerSize);
    auto* image = o->AddComponent<engine::Image>();
    image->color = kBanner;
    image->raycastTarget = false;
    auto* text = Label(o, "Caption", caption, {0.5f, 0.5f}, {}, 56);
    text->gameObject().GetComponent<engine::RectTransform>()->Stretch();
    o->SetActive(false);
    return o;
}

// Chooses which widgets BuildPanel adds. Other gets none beyond the title and touch block that
// each panel has.
enum class PanelRole { Other, MenuIdle, GamePlay, LevelResult, LevelEnd };

struct PanelWiring {
    UiManage* ui = nullptr;
    UiButtonsFunctions* buttons = nullptr;
    ResultBannerRoom* bannerRoom = nullptr;
};

SceneObject* BuildPanel(SceneObject* holder, int index, const std::string& title, PanelRole role,
                        const PanelWiring& wiring) {
    SceneObject* panel = Child(("Panel_" + (title.empty() ? std::to_string(index) : title)).c_str(), holder);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    auto* script = panel->AddComponent<PanelGameStateScript>();
    script->uiStateIndex = index;
    script->textTitle = Label(panel, "Title", "", {0.5f, 0.96f}, {500.f, 40.f}, 22);

    // Last child, so it lies over everything of the panel while an animation runs.
    auto addTouchBlock = [&] {
        SceneObject* block = Child("TouchBlock", panel);
        block->AddComponent<engine::RectTransform>()->Stretch();
        auto* image = block->AddComponent<engine::Image>();
        image->color = kTouchBlock;
        script->imageTouchBlock = image;
        block->SetActive(false);
    };

    // The level's number (and, from the controls, its name) in a group of their own, so that the
    // result's banner can take their place.
    const auto levelText = [&] {
        SceneObject* title = Child("LevelTitle", panel);
        title->AddComponent<engine::RectTransform>()->Stretch();
        wiring.ui->levelNumberTexts.push_back(Label(title, "LevelText", "", {0.5f, 0.88f}, {380.f, 76.f}, 56));
        return title;
    };
    switch (role) {
        case PanelRole::MenuIdle: {
            levelText();
            auto* tap = ButtonWidget(panel, kTapToStartButton, "TAP TO START", kTapToStartAnchor, kButtonGo, kTapToStartSize);
            AnchorForScreenShape(&tap->gameObject(), kTapToStartAnchor, kTapToStartWideHeight);
            tap->onClick.Add(wiring.buttons, &UiButtonsFunctions::ButtonTapToStart);
            auto* levels = ButtonWidget(panel, LevelMapBuilder::kMenuButton, "LEVELS", kLevelMapAnchor, kButtonQuiet,
                                        kLevelMapSize, 28);
            AnchorForScreenShape(&levels->gameObject(), kLevelMapAnchor, kTapToStartWideHeight,
                                 kTapToStartSize.x + kStartRowGap);
            levels->onClick.Add([] {
                if (LevelMap* map = LevelMap::instance.get()) map->Open();
            });
            auto* privacy = ButtonWidget(panel, kPrivacyButton, "Privacy", kPrivacyAnchor, kButtonQuiet, kPrivacySize, 24);
            privacy->onClick.Add([] { BrivelSDK::GDPRMan::RequestGDPRFlow(); });
            break;
        }
        case PanelRole::GamePlay:
            wiring.bannerRoom->madeRoomFor.push_back(levelText());
            wiring.ui->panelsSuccess.push_back(Banner(panel, "SuccessBanner", "RESCUED!"));
            wiring.ui->panelsFail.push_back(Banner(panel, "FailBanner", "OH NO!"));
            break;
        case PanelRole::LevelResult:
            wiring.ui->panelsSuccess.push_back(Banner(panel, "SuccessBanner", "RESCUED!"));
            wiring.ui->panelsFail.push_back(Banner(panel, "FailBanner", "OH NO!"));
            break;
        case PanelRole::LevelEnd: {
            SceneObject* success = Banner(panel, "SuccessBanner", "RESCUED!");
            wiring.ui->panelsSuccess.push_back(success);
            wiring.ui->panelsFail.push_back(Banner(panel, "FailBanner", "OH NO!"));
            // Next level is offered only after a success: it sits in the success group.
            SceneObject* nextGroup = Child("NextLevelGroup", panel);
            nextGroup->AddComponent<engine::RectTransform>()->Stretch();
            auto* next = ButtonWidget(nextGroup, kNextLevelButton, "NEXT LEVEL", kNextLevelAnchor, kButtonGo, kResultButtonSize);
            AnchorForScreenShape(&next->gameObject(), kNextLevelAnchor, kNextLevelWideHeight);
            next->onClick.Add(wiring.buttons, &UiButtonsFunctions::ButtonNextLevel);
            nextGroup->SetActive(false);
            wiring.ui->panelsSuccess.push_back(nextGroup);
            auto* retry = ButtonWidget(panel, kRetryButton, "RETRY", kRetryAnchor, kButtonRetry, kResultButtonSize);
            AnchorForScreenShape(&retry->gameObject(), kRetryAnchor, kRetryWideHeight);
            retry->onClick.Add(wiring.buttons, &UiButtonsFunctions::ButtonRetry);
            break;
        }
        case PanelRole::Other:
            break;
    }
    addTouchBlock();
    return panel;
}

// Matches a state by identity against the machine's own references, not by index or title, so
// renaming or reordering states doesn't change their panels. An unset reference matches nothing,
// because a null state has already been turned away.
PanelRole RoleOf(const GameStatesControl* machine, const GameState* state) {
    if (!machine || !state) return PanelRole::Other;
    if (state == machine->menuIdle.get()) return PanelRole::MenuIdle;
    if (state == machine->gamePlay.get()) return PanelRole::GamePlay;
    if (state == machine->levelResult.get()) return PanelRole::LevelResult;
    if (state == machine->levelEnd.get()) return PanelRole::LevelEnd;
    return PanelRole::Other;
}

void BuildStatePanels(SceneObject* root, const GameSceneObjects& built) {
    SceneObject* uiRoot = built.uiRoot ? built.uiRoot.get() : Child("UiRoot", root);
    GameCanvas(uiRoot);

    SceneObject* control = Child("UiControl", root);
    PanelWiring wiring{control->AddComponent<UiManage>(), control->AddComponent<UiButtonsFunctions>(),
                       control->AddComponent<ResultBannerRoom>()};
    auto* panels = control->AddComponent<UiPanelsControlAccordingToStates>();
    AdPacing::Read(AdPacing::RunningABMan(), AdPacing::Fallback()).ApplyTo(*control->AddComponent<AdBreaks>());

    SceneObject* holder = Child("StatePanels", uiRoot);
    holder->AddComponent<engine::RectTransform>()->Stretch();
    panels->statePanelsHolder = holder;

    const GameStatesControl* machine = root->GetComponentInChildren<GameStatesControl>(true);
    std::vector<GameState*> states;
    if (built.statesRoot) states = built.statesRoot->GetComponentsInChildren<GameState>(true);
    if (states.empty()) engine::Log::Error("Level loop content: the game scene has no game states; no state panels");
    int panelCount = 0;
    for (const GameState* s : states) panelCount = std::max(panelCount, s->index + 1);
    // The holder's children are the panels in the order of the states' indices.
    for (int i = 0; i < panelCount; ++i) {
        auto owner = std::find_if(states.begin(), states.end(), [i](const GameState* s) { return s->index == i; });
        GameState* state = owner != states.end() ? *owner : nullptr;
        SceneObject* panel = BuildPanel(holder, i, state ? state->title : "", RoleOf(machine, state), wiring);
        if (state) state->panelOfThisState = panel->GetComponent<PanelGameStateScript>();
    }
}

// Hands the finished pieces to flow components already in the scene. Each is looked up on its own,
// so a missing one is logged and the other is still set up. The confetti may be null when there
// was no camera.
void ConfigureFlow(SceneObject* root, engine::ParticleSystem* confetti) {
    if (auto* management = root->GetComponentInChildren<GameManagementMain>(true))
        management->sceneRestartOnLevelTransition = true;
    else
        engine::Log::Error("Level loop content: no GameManagementMain in the game scene");
    if (auto* essentials = root->GetComponentInChildren<GameFlowEssemtials>(true))
        essentials->confettiParticle = confetti;
    else
        engine::Log::Error("Level loop content: no GameFlowEssemtials in the game scene; no confetti");
}

}  // namespace

// Expects the scene root and the levels to be in place. A missing root stops the build before
// anything is created; a missing camera, state list or flow component is logged and costs only the
// part that depends on it.
void BuildLevelLoopContent(GameSceneObjects& built) {
    SceneObject* root = built.sceneRoot.get();
    if (!root) {
        engine::Log::Error("Level loop content: GameSceneObjects has no sceneRoot; nothing built");
        return;
    }
    BuildSmoothValuePool(root);
    // The boat first: its start hook fills the rescue lists before the figures add their jumps.
    const Boat boat = BuildBoat(root, built);
    BuildCharacter(root, boat);
    BuildBear(root, boat);
    BuildDancingSpots(built);
    // Kept until ConfigureFlow, the one later step that needs it.
    engine::ParticleSystem* confetti = BuildCameraRig(root, built);
    BuildGroundStrip(root, boat, built);
    BuildStatePanels(root, built);
    ConfigureFlow(root, confetti);
}

}  // namespace content
