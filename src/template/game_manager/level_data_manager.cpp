#include "template/game_manager/level_data_manager.h"

#include <limits>

#include "engine/log/log.h"

namespace Orvane::Toolset {

using com::velmor::core::SavedData;

namespace {
// Counters stop at the largest number instead of wrapping round to negative ones.
int PlusOne(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }
}  // namespace

void LevelDataManager::Initialization(std::function<void()> OnLevelDataLoaded) {
    _isDataLoaded = false;
    _incrementalLevelIndex = std::make_unique<SavedData<int>>(kIncrementalLevelIndexKey, 0);
    // The report comes once the level index is in place, so a listener may read it.
    _levelIndex = std::make_unique<SavedData<int>>(kLevelIndexKey, 0);
    if (_isDataLoaded) return;
    _isDataLoaded = true;
    if (OnLevelDataLoaded) OnLevelDataLoaded();
}

bool LevelDataManager::Loaded(const char* operation) const {
    if (_levelIndex && _incrementalLevelIndex) return true;
    engine::Log::Error(std::string("LevelDataManager.") + operation + ": the level data is not loaded yet");
    return false;
}

int LevelDataManager::GetLevelIndex() const { return Loaded("GetLevelIndex") ? _levelIndex->GetData() : 0; }

int LevelDataManager::GetIncrementalLevelIndex() const {
    return Loaded("GetIncrementalLevelIndex") ? PlusOne(_incrementalLevelIndex->GetData()) : 1;
}

void LevelDataManager::GotToNextLevel() {
    if (!Loaded("GotToNextLevel")) return;
    const int next = PlusOne(_levelIndex->GetData());
    _levelIndex->SetData(IsValidLevelIndex(next) ? next : 0);
    _incrementalLevelIndex->SetData(PlusOne(_incrementalLevelIndex->GetData()));
}

}  // namespace Orvane::Toolset
