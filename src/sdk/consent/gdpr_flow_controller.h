/*
 * Declares the consent screen's controller: handles to the scene parts it fills in, the page it
 * stands on and the callback waiting for the answers. A caller opens it with StartFlow or
 * ReturnToFlow and gets the two answers through the Completion it passed in. SetName and
 * PopulateLinks fill in the content beforehand.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "sdk/consent/gdpr_page.h"

namespace BrivelSDK {

// The four-page consent screen. Refusing anything takes Options, Accept with a toggle off,
// then "I understand" on the Warning page; every other way out consents to both.
class GDPRFlowController : public engine::Component {
public:
    using Completion = std::function<void(bool analytics, bool ads)>;

    // Opening or disabling the screen hides this button; its click handler and its return are set
    // from GDPRMan.
    engine::Handle<engine::Button> disruptiveButton;
    engine::Handle<engine::SceneObject> root;
    // Its children must stand in the order of GDPRpage, because SetPage picks the panel by index.
    engine::Handle<engine::SceneObject> panelRoot;
    engine::Handle<engine::Button> proceedButton;
    engine::Handle<engine::Button> paranoiaButton;
    engine::Handle<engine::Toggle> analyticsToggle;
    engine::Handle<engine::Toggle> adsToggle;
    engine::Handle<engine::Text> proceedText;
    engine::Handle<engine::Text> paranoiaText;
    engine::Handle<engine::SceneObject> linkRoot;
    engine::TemplateObject linkTemplate;  // holds a QuickLinkButton
    engine::Handle<engine::Text> introHeader;
    engine::Handle<engine::Text> introBody;
    engine::Handle<engine::Text> benefitsTitle;
    engine::Handle<engine::Text> warningBody;

    GDPRpage currentPage = GDPRpage::Intro;
    std::string currentGameName;

    void StartFlow(Completion onComplete);
    void ReturnToFlow(Completion onComplete);
    void Disable();
    void PopulateLinks(const std::vector<std::string>& links);
    void SetName(const std::string& newGDPRname);
    void SetPage(GDPRpage page);

    void Proceed();
    void BeParanoid();
    void OnStart() override;

    // False as well when the screen has no root.
    bool isOpen() const { return root && root->activeSelf(); }

private:
    void Open(Completion onComplete, GDPRpage page);
    void Complete(bool analytics, bool ads);

    // Held from Open until Complete, which clears it before calling it.
    Completion onComplete_analytics_ads;
};

}  // namespace BrivelSDK
