#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/ab/ab_types.h"

namespace BrivelSDK {

// One row of the test panel: a test's title and a value a tester steps through and applies.
class TestABDataChangeUI : public engine::Component {
public:
    static constexpr const char* kSilent = "server was silent";

    engine::Handle<engine::Text> typeTitleText;
    engine::Handle<engine::Text> valueText;
    engine::Handle<engine::Button> nextValueButton;
    engine::Handle<engine::Button> prevValueButton;

    void Load(ABKeep& keep);
    void Next();
    void Previous();
    void OnApply();

    int selectionIndex = -1;  // -1: the stored value is none of the definitions
    int N = 0;
    bool loaded = false;
    const ABKeep* keep = nullptr;
    HardAB* ab = nullptr;

private:
    void Refresh();
};

}  // namespace BrivelSDK
