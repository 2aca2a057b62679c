#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/saved_data/saved_data.h"
#include "core/scenes/scene_reference.h"
#include "engine/core/data_asset.h"

namespace Orvane::Toolset {

// The template's levels and the saved counters of the current one.
class LevelDataManager : public engine::DataAsset {
public:
    static constexpr const char* kLevelIndexKey = "LEVEL_INDEX";
    static constexpr const char* kIncrementalLevelIndexKey = "INCREMENTAL_LEVEL_INDEX";

    struct LevelInformation {
        com::velmor::core::SceneReference levelScene;
    };

    // Designer-set.
    std::vector<LevelInformation> _levelInformation;

    // Builds the two saved counters, then reports once that the data is loaded.
    void Initialization(std::function<void()> OnLevelDataLoaded);

    const std::vector<LevelInformation>& LevelInformationReference() const { return _levelInformation; }
    int NumberOfLevel() const { return static_cast<int>(_levelInformation.size()); }
    int GetLevelIndex() const;
    // The stored count of levels advanced, plus one.
    int GetIncrementalLevelIndex() const;
    // Both counters advance; the level index wraps to 0 after the last level.
    void GotToNextLevel();
    bool isDataLoaded() const { return _isDataLoaded; }

private:
    bool IsValidLevelIndex(int dayIndex) const { return dayIndex >= 0 && dayIndex < NumberOfLevel(); }
    bool Loaded(const char* operation) const;

    bool _isDataLoaded = false;
    std::unique_ptr<com::velmor::core::SavedData<int>> _levelIndex;
    std::unique_ptr<com::velmor::core::SavedData<int>> _incrementalLevelIndex;
};

}  // namespace Orvane::Toolset
