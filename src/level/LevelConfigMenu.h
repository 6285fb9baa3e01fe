#pragma once
// The run's statistics: one row per statistic the level record lists (value in brackets, percentages
// as such), then one line per owned skill event. Rebuilt at every opening, reusing its rows.
// Layout names: ConfigContainer, SkillConfigContainer (stacking scroll views). Field: colors (value
// colours by row; rows beyond the list take its last colour).
#include <vector>

#include "data/PoolRefList.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "ui/UiMenuBase.h"

namespace fm {

class UiLevelConfigItem;
class UiLevelSkillConfigItem;

class LevelConfigMenu : public UiMenuBase {
public:
    GameObject* configContainer = nullptr;
    GameObject* skillConfigContainer = nullptr;
    std::vector<Color> colors;
    // The rows come from the pool: held as references to their loan.
    PoolRefList<UiLevelConfigItem> configs;
    PoolRefList<UiLevelSkillConfigItem> skillConfigs;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void InitList();
    Task<void> InitConfigList();
    Task<void> InitSkillConfigList();
    Task<void> CreateConfig();
    Task<void> CreateSkillConfig();
    // The colour of statistics row k.
    Color ColorOf(size_t k) const;
    bool IsFilled() const { return fills_ == 0; }

protected:
    void OnShowAfter() override;

private:
    int fills_ = 0;
};

}  // namespace fm
