/*
 * Steps a row through the listed values of its test and writes the chosen one to that test's
 * HardAB. Load must come first, as it sets the pointers and finds the stored value in the list.
 * Stepping changes only the selection and the shown text; the stored value changes in OnApply.
 */
#include "sdk/ab/test_ab_data_change_ui.h"

#include "sdk/ab/hard_ab.h"

namespace BrivelSDK {

void TestABDataChangeUI::Load(ABKeep& entry) {
    keep = &entry;
    ab = entry.hardAB;
    loaded = true;
    N = static_cast<int>(entry.displayDefinitions.size());
    selectionIndex = -1;
    const std::string stored = ab ? ab->storedValue() : "";
    // There is no early exit, so of several definitions with the same value the last one is
    // selected.
    for (int i = 0; i < N; ++i)
        if (entry.displayDefinitions[i].value == stored) selectionIndex = i;
    if (typeTitleText) typeTitleText->text = entry.title;
    Refresh();
    if (nextValueButton) {
        nextValueButton->onClick.Clear();
        nextValueButton->onClick.Add([this] { Next(); });
    }
    if (prevValueButton) {
        prevValueButton->onClick.Clear();
        prevValueButton->onClick.Add([this] { Previous(); });
    }
}

// A row with no definitions has nothing to step to and stays as it is.
void TestABDataChangeUI::Next() {
    if (N == 0) return;
    selectionIndex = selectionIndex < 0 ? 0 : (selectionIndex + 1) % N;
    Refresh();
}

void TestABDataChangeUI::Previous() {
    if (N == 0) return;
    // Adding N keeps the remainder from going negative: with N = 3, index 0 gives (0 + 2) % 3 = 2.
    selectionIndex = selectionIndex < 0 ? 0 : (selectionIndex + N - 1) % N;
    Refresh();
}

void TestABDataChangeUI::OnApply() {
    // A row still at -1 writes nothing, so a stored value outside the list survives unless the
    // tester steps to another.
    if (!loaded || !ab || selectionIndex < 0 || selectionIndex >= N) return;
    ab->ForceSetValue(keep->displayDefinitions[selectionIndex].value);
}

void TestABDataChangeUI::Refresh() {
    if (!valueText) return;
    valueText->text = selectionIndex < 0 ? kSilent : keep->displayDefinitions[selectionIndex].Label();
}

}  // namespace BrivelSDK
