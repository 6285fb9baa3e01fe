// The authored equipment content: every kind a skill can add is configured, with a template, icons,
// Chinese texts and levels that only get better.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "TestSupport.h"
#include "engine/AssetPaths.h"
#include "game/bodies/EquipConfigData.h"
#include "level/InitSkillConfigData.h"
#include "level/UpgradeSkillConfigData.h"

namespace fm {
namespace {

// Looks at bytes, not characters. In UTF-8 the bytes of a Chinese character are all 0x80 or above
// and are passed over, so only ASCII letters are refused, while digits and ASCII punctuation are
// accepted. An empty text returns false, so a missing description fails as well.
bool HasNoLatinLetter(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x80 && std::isalpha(c)) return false;
    return !text.empty();
}

class EquipContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The suite shares one app, loaded once, and its tests only read from the database.
        // release() gives up the smart pointer's ownership, so TearDownTestSuite has to delete the
        // app.
        app_ = test::MakeApp().release();
        db_ = test::LoadDatabase(*app_);
    }
    static void TearDownTestSuite() {
        delete app_;
        app_ = nullptr;
    }
    static inline App* app_ = nullptr;
    static inline GameDatabase* db_ = nullptr;
};

TEST_F(EquipContent, EveryEquipmentASkillAddsIsConfiguredWithItsTemplate) {
    const auto* equip = db_->GetData<EquipConfigData>();
    ASSERT_NE(equip, nullptr);
    std::set<std::string> added;
    // Both skill tables feed one set, so an equipment offered by several skills counts once. The
    // comparison below is exact: a new equipment has to be added to that list, and one that no
    // skill adds any more has to leave it.
    for (const auto& s : db_->GetData<InitSkillConfigData>()->skills)
        if (s.funcName == "Event_AddEquip") added.insert(s.strValue);
    for (const auto& s : db_->GetData<UpgradeSkillConfigData>()->skills)
        if (s.funcName == "Event_AddEquip") added.insert(s.strValue);
    EXPECT_EQ(added, (std::set<std::string>{"ShootEquip", "ShootRingEquip", "FissionEquip", "FreezeEquip", "HealthEquip",
                                            "FishingNetEquip"}));
    for (const auto& id : added) {
        EXPECT_NE(equip->GetItem(id), nullptr) << id;
        EXPECT_TRUE(std::filesystem::exists(test::AssetsDir() / "templates" / (id + ".json"))) << id;
    }
}

TEST_F(EquipContent, LevelsOnlyGetBetterAndEveryTextAndIconIsThere) {
    for (const auto& item : db_->GetData<EquipConfigData>()->equipItemConfigs) {
        SCOPED_TRACE(item.id);
        ASSERT_GE(item.equipConfigs.size(), 3u);
        for (const auto& icon : {item.iconImg, item.iconLineImg})
            EXPECT_TRUE(AssetPaths::Resolve(test::AssetsDir(), icon).has_value()) << icon;
        for (size_t i = 0; i < item.equipConfigs.size(); ++i) {
            const EquipConfig& c = item.equipConfigs[i];
            EXPECT_TRUE(HasNoLatinLetter(c.desc)) << c.desc;
            // This text is optional, but HasNoLatinLetter refuses an empty one, so it is tested
            // only when present.
            if (!c.otherStringValue.empty()) {
                EXPECT_TRUE(HasNoLatinLetter(c.otherStringValue));
            }
            // The first level has nothing before it to compare with.
            if (i == 0) continue;
            const EquipConfig& before = item.equipConfigs[i - 1];
            // These three must change strictly from level to level, while otherNumValue may stay
            // equal for everything but the net.
            EXPECT_LT(c.cd, before.cd) << "level " << i;
            EXPECT_GT(c.range, before.range) << "level " << i;
            EXPECT_GT(c.recovery, before.recovery) << "level " << i;
            // The net needs fewer rings per big ring as it grows; every other value only grows.
            if (item.id == "FishingNetEquip") {
                EXPECT_LT(c.otherNumValue, before.otherNumValue);
            } else {
                EXPECT_GE(c.otherNumValue, before.otherNumValue);
            }
        }
    }
}

}  // namespace
}  // namespace fm
