/*
 * Builds the tester's panel with one row per test and applies the rows together when the button is
 * pressed. Each row keeps a pointer to its entry, so the list given to Init must stay in place
 * while the rows are in use.
 */
#include "sdk/ab/test_ab_controller.h"

#include "engine/core/engine.h"

namespace BrivelSDK {

void TestABController::Init(std::function<void()> onApply, std::vector<ABKeep>& keeps) {
    onTestApply = std::move(onApply);
    if (root) root->SetActive(true);
    for (ABKeep& keep : keeps) {
        engine::SceneObject* row = engine::Instantiate(moduleTemplate, spawnRoot ? &spawnRoot->transform() : nullptr);
        if (!row) continue;
        row->transform().SetLocalScale({1.f, 1.f, 1.f});
        auto* ui = row->GetComponentInChildren<TestABDataChangeUI>(true);
        if (!ui) continue;
        ui->Load(keep);
        modules.push_back(ui);
    }
    if (applyButton) {
        applyButton->onClick.Clear();
        applyButton->onClick.Add([this] { OnApply(); });
    }
    // With no rows there is nothing to choose, so the panel closes at once and the callback still
    // runs.
    if (modules.empty()) OnApply();
}

void TestABController::OnApply() {
    for (auto& row : modules)
        if (row && row->loaded) row->OnApply();
    if (root) root->SetActive(false);
    // Moved out and cleared before the call, so a second press cannot run it again and the
    // callback may set a new one.
    std::function<void()> callback = std::move(onTestApply);
    onTestApply = nullptr;
    if (callback) callback();
}

}  // namespace BrivelSDK
