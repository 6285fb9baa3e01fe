/*
 * Fills two scroll views with pooled rows: one for the listed run statistics, one for the owned
 * skill events. Each opening starts both fill tasks, which first borrow rows until there are
 * enough and then write texts into them and hide the surplus. The row lists only grow and are kept
 * between openings, so later openings borrow just what is missing. fills_ counts the tasks still
 * at work, and IsFilled holds once both are through.
 */
#include "level/LevelConfigMenu.h"

#include "data/GameDatabase.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "level/LevelConfigData.h"
#include "level/LevelControl.h"
#include "level/UiLevelConfigRows.h"
#include "ui/MenuWidgets.h"

namespace fm {
namespace {

// Answers null both when the layout has no such scroll view and when the view has no content, so
// callers need one test only.
GameObject* ContentOf(GameObject* root, const char* name) {
    auto* scroll = FindWidget<UiScrollView>(root, name);
    return scroll && scroll->Content() ? &scroll->Content()->Object() : nullptr;
}

}  // namespace

void LevelConfigMenu::ReadFields(JsonReader& fields) {
    UiMenuBase::ReadFields(fields);
    colors.clear();
    if (fields.Has("colors"))
        for (const JsonReader& c : fields.Array("colors")) colors.push_back(c.AsColour());
}

void LevelConfigMenu::Awake() {
    configContainer = ContentOf(gameObject(), "ConfigContainer");
    skillConfigContainer = ContentOf(gameObject(), "SkillConfigContainer");
}

// With three colours, rows 0 to 2 take their own and row 3 onwards takes the third; an empty list
// falls back to a fixed blue.
Color LevelConfigMenu::ColorOf(size_t k) const {
    if (colors.empty()) return Color{0.11f, 0.37f, 0.54f, 1};
    return k < colors.size() ? colors[k] : colors.back();
}

void LevelConfigMenu::OnShowAfter() { InitList(); }

void LevelConfigMenu::InitList() {
    StartTask(InitConfigList());
    StartTask(InitSkillConfigList());
}

Task<void> LevelConfigMenu::CreateConfig() {
    GameObject* go = co_await ObjectPool::Instance()->Pop("UiLevelConfigItem", configContainer);
    if (auto* row = go ? go->GetBehaviour<UiLevelConfigItem>() : nullptr) configs.Add(row);
    else Log::Error("statistics view: no \"UiLevelConfigItem\" row could be made");
}

Task<void> LevelConfigMenu::CreateSkillConfig() {
    GameObject* go = co_await ObjectPool::Instance()->Pop("UiLevelSkillConfigItem", skillConfigContainer);
    if (auto* row = go ? go->GetBehaviour<UiLevelSkillConfigItem>() : nullptr) skillConfigs.Add(row);
    else Log::Error("statistics view: no \"UiLevelSkillConfigItem\" row could be made");
}

Task<void> LevelConfigMenu::InitConfigList() {
    ++fills_;
    const auto* data = GameDatabase::Instance()->GetData<LevelConfigData>();
    size_t n = data ? data->getLevelConfigs.size() : 0;
    while (configs.Size() < n) {
        // Without this comparison a row that cannot be made would keep the loop asking for it
        // forever.
        size_t before = configs.Size();
        co_await CreateConfig();
        if (configs.Size() == before) break;  // logged; the view shows what it has
    }
    LevelControl* level = LevelControl::Instance();
    // The row pointers are fetched after the last co_await, so none is held while the task is
    // suspended and rows may change.
    std::vector<UiLevelConfigItem*> rows = configs.Live();
    // Rows beyond the record's entries are switched off, not given back: with 10 rows and 8
    // statistics, rows 8 and 9 stay hidden for reuse.
    for (size_t k = 0; k < rows.size(); ++k) {
        bool shown = k < n;
        rows[k]->gameObject()->SetActive(shown);
        if (!shown) continue;
        const GetLevelConfigItem& entry = data->getLevelConfigs[k];
        std::optional<LevelFieldValue> value = level->GetField(entry.fieldStr);
        if (!value) {
            Log::Error("statistics view: \"{}\" names no statistic", entry.fieldStr);
            break;
        }
        rows[k]->SetText(entry.fieldDesc, *value, ColorOf(k), entry.isPercentage);
    }
    --fills_;
}

Task<void> LevelConfigMenu::InitSkillConfigList() {
    ++fills_;
    const auto* data = GameDatabase::Instance()->GetData<LevelConfigData>();
    LevelConfig* config = LevelControl::Instance()->Config();
    // Without statistics or record n is 0: no row is borrowed and the existing ones are merely
    // hidden below.
    size_t n = config && data ? config->SkillEventDic().size() : 0;
    while (skillConfigs.Size() < n) {
        size_t before = skillConfigs.Size();
        co_await CreateSkillConfig();
        if (skillConfigs.Size() == before) break;
    }
    size_t i = 0;
    std::vector<UiLevelSkillConfigItem*> rows = skillConfigs.Live();
    // All rows are hidden first and shown one by one as they get their text, so a loop that stops
    // early leaves no line from the previous opening on view.
    for (UiLevelSkillConfigItem* row : rows) row->gameObject()->SetActive(false);
    if (config && data)
        for (const auto& [id, value] : config->SkillEventDic()) {
            // Fewer rows than events exist when a row could not be made; the events that still fit
            // are shown.
            if (i >= rows.size()) break;
            const GetLevelSkillEventConfigItem* entry = data->GetSkillEventConfig(id);
            if (!entry) {
                Log::Error("statistics view: the skill event \"{}\" has no line", id);
                break;
            }
            rows[i]->gameObject()->SetActive(true);
            rows[i]->SetText(entry->fieldDesc, value, ColorOf(0));
            ++i;
        }
    // The breaks above leave only their loop, so the count is taken back on those paths too.
    --fills_;
}

}  // namespace fm
