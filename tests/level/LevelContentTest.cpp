// The authored level content: every skill does what it names, every bound can be reached, every text
// is Chinese, every icon exists, and the levels only get harder.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "TestSupport.h"
#include "engine/AssetPaths.h"
#include "game/waves/WaveData.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelConfig.h"
#include "level/LevelConfigData.h"
#include "level/LevelSkills.h"
#include "level/LevelWaveConfigData.h"
#include "level/SkillOfferDraw.h"
#include "level/UpgradeSkillConfigData.h"

namespace fm {
namespace {

// Every number of the statistics, every owned event and every slot, to compare before and after.
struct Snapshot {
    // Int, Float and Flag values are all widened to double so one map can hold them; a field of
    // any other kind is left out of the comparison.
    std::map<std::string, double> fields;
    std::map<std::string, float> events;
    std::vector<std::string> equipIds;
    std::vector<int> equipLevels;

    explicit Snapshot(const LevelConfig& config) {
        for (const auto& name : LevelConfig::FieldNames()) {
            auto value = config.GetField(name);
            if (value->kind == LevelFieldKind::Int) fields[name] = value->intValue;
            if (value->kind == LevelFieldKind::Float) fields[name] = value->floatValue;
            // A flag is stored as 0 or 1, so a skill that switches one on shows up as a change of
            // 1.
            if (value->kind == LevelFieldKind::Flag) fields[name] = value->flagValue;
        }
        events = config.SkillEventDic();
        config.GetEquips(equipIds, equipLevels);
    }
};

// The app and its database are made once for the whole suite, while each test gets a LevelConfig
// and LevelSkills of its own, so changed statistics do not pass from one test to the next.
class LevelContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // release() gives up ownership, so the delete in TearDownTestSuite is what ends the app.
        app_ = test::MakeApp().release();
        db_ = test::LoadDatabase(*app_);
    }
    static void TearDownTestSuite() {
        delete app_;
        app_ = nullptr;
    }

    template <class T>
    static const T& Record() {
        const T* record = db_->GetData<T>();
        // EXPECT is used because an ASSERT macro returns without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_NE(record, nullptr);
        return *record;
    }

    // The order of these three members matters: config refers to what owned holds, and skills is
    // built on config.
    std::unique_ptr<LevelConfig> owned = LevelConfig::FromDatabase(*db_);
    LevelConfig& config = *owned;
    LevelSkills skills{config};

    // Resets the statistics, so it can be called many times within one test. The initial skill
    // goes in between InitConfig and InitLevel, so the level starts from statistics the skill has
    // already changed.
    void StartRun(const InitSkillConfig* initial = nullptr) {
        config.InitConfig();
        if (initial) {
            ASSERT_TRUE(skills.AddInitSkill(*initial)) << initial->desc;
        }
        config.UpdateLevelTotal(Record<LevelConfigData>().difficultyLevelTotals.front());
        config.InitLevel();
    }

    // Checks that applying `apply` changed exactly the targets of `functions` (function, amount, text)
    // by their amounts and left everything else alone.
    void ExpectOnlyTheNamedChanges(const std::string& what, const std::function<bool()>& apply,
                                   const std::vector<std::tuple<std::string, float, std::string>>& functions) {
        Snapshot before(config);
        ASSERT_TRUE(apply()) << what;
        Snapshot after(config);
        // The expectation starts as a copy of the state before, so anything that no function names
        // must come out unchanged.
        std::map<std::string, double> expected = before.fields;
        std::map<std::string, float> expectedEvents = before.events;
        std::vector<std::string> expectedIds = before.equipIds;
        std::vector<int> expectedLevels = before.equipLevels;
        // Amounts are added one after another, so a skill and its debuff may both act on the same
        // field.
        for (const auto& [func, amount, text] : functions) {
            if (func == "Event_UpdateField") {
                // Without this check, expected[text] would quietly create an entry for a name that
                // is not in the snapshot.
                ASSERT_TRUE(expected.count(text)) << what << ": " << text << " is not a number field";
                bool isInt = LevelConfig::FieldKind(text) == LevelFieldKind::Int;
                // An Int field is expected to move by the amount cut toward zero: 2.7 counts as 2
                // and -2.7 as -2.
                expected[text] += isInt ? std::trunc(amount) : amount;
            } else if (func == "Event_UpdateSkillEvent") {
                // An event that was not owned before starts from 0 here, so its expected value is
                // the amount itself.
                expectedEvents[text] += amount;
            } else {
                ASSERT_EQ(func, "Event_AddEquip") << what;
                // New equipment is expected behind the slots already filled; the vectors are
                // compared in order.
                expectedIds.push_back(text);
                expectedLevels.push_back(static_cast<int>(amount));
            }
        }
        // Hit points follow their limit down, never above it.
        expected["hp"] = std::min(expected["hp"], expected["hpLimit"]);
        for (const auto& [name, value] : expected) EXPECT_NEAR(after.fields[name], value, 1e-5) << what << ": " << name;
        // The loop below visits only expected events, so the equal size is what reveals an event
        // nobody named.
        ASSERT_EQ(after.events.size(), expectedEvents.size()) << what;
        for (const auto& [id, value] : expectedEvents) EXPECT_NEAR(after.events[id], value, 1e-5) << what << ": " << id;
        EXPECT_EQ(after.equipIds, expectedIds) << what;
        EXPECT_EQ(after.equipLevels, expectedLevels) << what;
    }

    static inline App* app_ = nullptr;
    static inline GameDatabase* db_ = nullptr;
};

TEST_F(LevelContent, EveryInitialSkillDoesWhatItNames) {
    const auto& initial = Record<InitSkillConfigData>().skills;
    EXPECT_GE(initial.size(), 6u);
    for (const auto& skill : initial) {
        // A new run for each skill keeps the gains of the previous one out of the comparison.
        StartRun();
        ExpectOnlyTheNamedChanges(skill.desc, [&] { return skills.AddInitSkill(skill); },
                                  {{skill.funcName, skill.numValue, skill.strValue}});
    }
}

TEST_F(LevelContent, EveryUpgradeSkillDoesWhatItNamesAndItsDebuffToo) {
    const auto& upgrades = Record<UpgradeSkillConfigData>().skills;
    EXPECT_GE(upgrades.size(), 20u);
    int withDebuff = 0;
    for (const auto& skill : upgrades) {
        StartRun();
        std::vector<std::tuple<std::string, float, std::string>> functions = {{skill.funcName, skill.numValue, skill.strValue}};
        if (!skill.debuffFuncName.empty()) {
            // The debuff joins the same list, so both effects are checked against one snapshot
            // taken before the purchase.
            functions.emplace_back(skill.debuffFuncName, skill.debuffNumValue, skill.debuffStrValue);
            EXPECT_FALSE(skill.buffDesc.empty()) << skill.desc << ": a catch the player is not told about";
            ++withDebuff;
        }
        ExpectOnlyTheNamedChanges(skill.desc, [&] { return skills.AddUpgradeSkill(skill); }, functions);
    }
    // Guards against content without debuffs, for which the branch above would never be tested.
    EXPECT_GE(withDebuff, 3);
}

TEST_F(LevelContent, EveryUpgradeSkillIsOfferedAtFirstAndEveryBoundIsReached) {
    const auto& initial = Record<InitSkillConfigData>().skills;
    const auto& upgrades = Record<UpgradeSkillConfigData>().skills;
    SkillOfferDraw draw(Record<UpgradeSkillConfigData>());
    // Every skill is on offer in a fresh run. From a run started with any initial skill (or none), a
    // bounded skill bought again and again stops being offered: the steps land exactly on the bound.
    for (size_t start = 0; start <= initial.size(); ++start) {
        // The last pass, where start equals initial.size(), stands for the run without an initial
        // skill.
        for (size_t i = 0; i < upgrades.size(); ++i) {
            bool freshRun = start == initial.size();
            StartRun(freshRun ? nullptr : &initial[start]);
            if (freshRun) {
                EXPECT_TRUE(draw.IsEligible(static_cast<int>(i), config)) << upgrades[i].desc;
            }
            // An upgrade without a verifyField has no bound to reach, so only its first offer is
            // checked.
            if (upgrades[i].verifyField.empty()) continue;
            int bought = 0;
            // The limit of 40 ends the loop for a skill that never stops being offered; bought is
            // then 40 and the check below fails. A bound already met by the initial skill gives 0
            // purchases, which passes.
            while (draw.IsEligible(static_cast<int>(i), config) && bought < 40) {
                ASSERT_TRUE(skills.AddUpgradeSkill(upgrades[i])) << upgrades[i].desc;
                ++bought;
            }
            EXPECT_LT(bought, 40) << upgrades[i].desc << " is offered forever after the initial skill " << start;
        }
    }
}

// True when the text holds a Chinese character and no Latin letter.
bool IsChinese(const std::string& text) {
    bool han = false;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Digits, spaces and ASCII punctuation are skipped: they are allowed, but a text made of
        // them alone is not Chinese.
        if (c < 0x80) {
            if (std::isalpha(c)) return false;
            ++i;
            continue;
        }
        // The lead byte of a UTF-8 sequence tells its length, so the loop steps over whole
        // characters.
        int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (length == 3) {
            // Joins 4, 6 and 6 payload bits: the bytes E7 94 9F give 0x7000 + 0x500 + 0x1F =
            // 0x751F, which lies in the range below.
            unsigned code = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
            // Full-width punctuation also takes three bytes but lies outside this range, so it
            // neither fails the text nor makes it Chinese.
            han = han || (code >= 0x4E00 && code <= 0x9FFF);
        }
        i += static_cast<size_t>(length);
    }
    return han;
}

TEST_F(LevelContent, EveryTextIsChineseAndEverySkillHasItsIcon) {
    std::vector<std::string> texts;
    std::vector<std::string> icons;
    for (const auto& skill : Record<InitSkillConfigData>().skills) {
        texts.insert(texts.end(), {skill.desc, skill.recommend});
        icons.push_back(skill.img);
    }
    for (const auto& skill : Record<UpgradeSkillConfigData>().skills) {
        texts.push_back(skill.desc);
        // The debuff text is optional, and an empty string would fail IsChinese.
        if (!skill.buffDesc.empty()) texts.push_back(skill.buffDesc);
        icons.push_back(skill.img);
    }
    for (const auto& row : Record<LevelConfigData>().getLevelConfigs) texts.push_back(row.fieldDesc);
    for (const auto& row : Record<LevelConfigData>().getLevelSkillEventConfigs) {
        std::string text = row.fieldDesc;
        // Puts a number where the amount goes. A text without the placeholder makes replace throw
        // std::out_of_range, which fails the test.
        text.replace(text.find("{0}"), 3, "3");
        texts.push_back(text);
    }
    for (const auto& text : texts) EXPECT_TRUE(IsChinese(text)) << text;
    for (const auto& icon : icons) {
        auto file = AssetPaths::Resolve(test::AssetsDir(), icon);
        EXPECT_TRUE(file.has_value()) << icon;
    }
}

TEST_F(LevelContent, LevelsOnlyGetHarder) {
    const auto& levels = Record<LevelWaveConfigData>().levelWaveConfigs;
    const auto& waves = Record<LevelWaveData>().waveItemDatas;
    // The longest run on offer must find a table entry for each of its levels.
    ASSERT_GE(static_cast<int>(levels.size()), Record<LevelConfigData>().LargestLevelTotal());
    for (size_t k = 1; k < levels.size(); ++k) {
        // The starting wave must rise with every level, while the wave time and the story index
        // may stay the same.
        EXPECT_GT(levels[k].startWaveIndex, levels[k - 1].startWaveIndex) << "level " << k + 1;
        EXPECT_GE(levels[k].waveTime, levels[k - 1].waveTime) << "level " << k + 1;
        EXPECT_GE(levels[k].unlockSotryIndex, levels[k - 1].unlockSotryIndex) << "level " << k + 1;
        for (const auto& update : levels[k].configUpdateRates) EXPECT_GT(update.updateValue, 0) << "level " << k + 1;
    }
    EXPECT_TRUE(levels[0].configUpdateRates.empty()) << "the first level's updates would never be applied";
    // Each wave needs at least as many rings as the one before and comes at least as fast.
    auto rings = [](const WaveItemData& wave) {
        int total = 0;
        // The sixth character of an id such as Duck_3-1 is the duck's level, and each level
        // doubles the rings: three Duck_2 count 3 << 1 = 6, one Duck_3 counts 1 << 2 = 4.
        for (size_t i = 0; i < wave.ids.size(); ++i) total += wave.idCounts[i] << (wave.ids[i][5] - '1');
        return total;
    };
    for (size_t i = 1; i < waves.size(); ++i) {
        EXPECT_GE(rings(waves[i]), rings(waves[i - 1])) << "wave " << i;
        EXPECT_LE(waves[i].minTime, waves[i - 1].minTime) << "wave " << i;
        EXPECT_LE(waves[i].maxTime, waves[i - 1].maxTime) << "wave " << i;
    }
}

}  // namespace
}  // namespace fm
