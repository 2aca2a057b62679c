#pragma once
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "sdk/ab/ab_types.h"
#include "sdk/ab/test_ab_data_change_ui.h"

namespace BrivelSDK {

// The tester's panel: one row per test, applied together.
class TestABController : public engine::Component {
public:
    engine::Handle<engine::SceneObject> root;
    engine::TemplateObject moduleTemplate;  // one row, holding a TestABDataChangeUI
    engine::Handle<engine::SceneObject> spawnRoot;
    engine::Handle<engine::Button> applyButton;

    void Init(std::function<void()> onTestApply, std::vector<ABKeep>& keeps);
    void OnApply();

    std::vector<engine::Handle<TestABDataChangeUI>> modules;

private:
    std::function<void()> onTestApply;
};

}  // namespace BrivelSDK
