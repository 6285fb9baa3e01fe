/*
 * Covers the local platform SDK: login with a nickname, the age gate, a leaderboard, achievements
 * and the store page. Each test sets up the settings, builds an SDK through Make and collects the
 * answers its callbacks deliver. Accounts and scores are kept in the data folder, so a second Make
 * on the same folder acts as the next program start. Settings reach an SDK when it is made, which
 * is why tests change them first and then build a new one. With a delay set, answers arrive only
 * after simulated time has passed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SdkTestKit.h"
#include "TestSupport.h"
#include "sdk/LocalPlatformSdk.h"

namespace fm {
namespace {

using Settings = LocalPlatformSettings;

struct AchievementRecorder : IAchievementListener {
    std::vector<std::string> events;
    void OnAchievementSDKInitSuccess() override { events.push_back("init ok"); }
    void OnAchievementSDKInitFail(const PlatformError& e) override { events.push_back("init fail " + e.message); }
    // The achievement is read only when there is no error, so a failing update may come without
    // one. Failures are recorded by code here, but by message for the initialisation.
    void OnAchievementStatusUpdate(const PlatformAchievement* a, const std::optional<PlatformError>& e) override {
        events.push_back(e ? "update fail " + std::to_string(e->code) : "updated " + a->displayId);
    }
};

struct LocalPlatformSdkTest : ::testing::Test, test::SdkApp {
    test::TempDir data;
    Settings settings;

    // Passes on the settings as they stand now and calls Init, so the result is ready for use. The
    // opener records the address and reports success, so no browser starts.
    std::unique_ptr<LocalPlatformSdk> Make() {
        auto sdk = std::make_unique<LocalPlatformSdk>(data.Path(), settings, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        sdk->Init("client", "token", "");
        return sdk;
    }
    // Waits slightly longer than the configured delay so that the answer has arrived before the
    // return. This matters because the callback writes to a local variable by reference. A refused
    // login leaves the result empty.
    std::optional<PlatformUser> LoginNow(LocalPlatformSdk& sdk) {
        std::optional<PlatformUser> user;
        sdk.Login([&](std::optional<PlatformUser> u, std::optional<PlatformError>) { user = u; });
        Seconds(settings.delay + 0.05);
        return user;
    }
    std::vector<std::string> opened;
};

TEST_F(LocalPlatformSdkTest, TheNicknameTypedAtTheLoginIsKeptForTheNextStart) {
    settings.interactiveLogin = true;
    auto sdk = Make();
    std::optional<PlatformUser> user;
    sdk->Login([&](std::optional<PlatformUser> u, std::optional<PlatformError>) { user = u; });
    // An interactive login gives no answer yet; it stays pending until a nickname is accepted or
    // the login is cancelled.
    ASSERT_TRUE(sdk->PendingLogin());
    EXPECT_EQ(sdk->PendingLogin()->suggestedNickname, "本地玩家");
    // SubmitNickname returns the text to show the player, or nothing when the name is accepted.
    // Refused here are a name of spaces only, one of 13 characters where 12 are allowed, and one
    // with a control character.
    EXPECT_EQ(sdk->SubmitNickname("   "), "请输入昵称");
    EXPECT_EQ(sdk->SubmitNickname("一二三四五六七八九十一二三"), "昵称最多12个字");
    EXPECT_EQ(sdk->SubmitNickname("a\x01"), "昵称含有不能使用的字符");
    EXPECT_TRUE(sdk->PendingLogin()) << "a refused nickname keeps the screen open";
    EXPECT_EQ(sdk->SubmitNickname("  小黄鸭 "), std::nullopt);
    ASSERT_TRUE(user);
    // The spaces around the typed name are gone, so the trimmed form is what gets stored.
    EXPECT_EQ(user->nickname, "小黄鸭");

    auto again = Make();  // the next program start
    std::optional<PlatformUser> saved;
    again->GetCurrentUser([&](std::optional<PlatformUser> u) { saved = u; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->nickname, "小黄鸭");
    again->Logout();
    // Starts with a user in it, so the check below passes only if the callback really ran and
    // reported nobody.
    std::optional<PlatformUser> none = PlatformUser{};
    Make()->GetCurrentUser([&](std::optional<PlatformUser> u) { none = u; });
    EXPECT_FALSE(none);
}

TEST_F(LocalPlatformSdkTest, ACancelledOrFailingLoginReportsItsCodeAndMessage) {
    settings.interactiveLogin = true;
    auto sdk = Make();
    std::optional<PlatformError> error;
    sdk->Login([&](std::optional<PlatformUser>, std::optional<PlatformError> e) { error = e; });
    // Cancelling answers the waiting login with an error of its own, so the caller is not left
    // without a callback.
    sdk->CancelLogin();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, LocalPlatformSdk::kLoginCancelled);

    // A configured failure answers the login by itself: interactive login is still on, yet no
    // nickname is submitted before the error arrives.
    settings.failures[Settings::kLogin] = {7, "网络异常"};
    settings.delay = 0.5;
    auto failing = Make();
    error.reset();
    failing->Login([&](std::optional<PlatformUser>, std::optional<PlatformError> e) { error = e; });
    EXPECT_FALSE(error) << "answers wait for the delay";
    Seconds(0.5);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 7);
    EXPECT_EQ(error->message, "网络异常");
    EXPECT_FALSE(failing->IsLoggedIn());
}

TEST_F(LocalPlatformSdkTest, TheGateReportsItsCodeAndLaterThatPlayMustEnd) {
    // Without interaction the configured code is passed on unchanged, even 1234. With interaction
    // the answer of the player decides: entering gives the configured 500, while refusing gives
    // 9002 although 500 is configured.
    struct Case {
        bool interactive;
        bool enter;
        int configured;
        int expected;
    } cases[] = {{false, false, 500, 500}, {false, false, 9002, 9002}, {false, false, 1234, 1234},
                 {true, true, 500, 500},   {true, false, 500, 9002}};
    for (const Case& c : cases) {
        settings.interactiveGate = c.interactive;
        settings.gateCode = c.configured;
        auto sdk = Make();
        std::vector<int> codes;
        sdk->InitAgeGate("fm-client", false, [&](int code, const std::string&) { codes.push_back(code); });
        sdk->StartAgeGate("local-player", true);
        if (c.interactive) {
            EXPECT_TRUE(sdk->GatePending());
            sdk->AnswerAgeGate(c.enter);
        }
        EXPECT_EQ(codes, std::vector<int>{c.expected});
    }

    // Clears the gate code and the interactive flag left over from the loop, so the gate answers
    // 500 by itself again.
    settings = {};
    settings.playLimitSeconds = 2;
    auto sdk = Make();
    std::vector<int> codes;
    sdk->InitAgeGate("fm-client", false, [&](int code, const std::string&) { codes.push_back(code); });
    sdk->StartAgeGate("local-player", true);
    sdk->EnterGame();
    Seconds(2);
    // The 500 comes from the gate and the 1000 from the play limit, once the two seconds after
    // EnterGame are over.
    EXPECT_EQ(codes, (std::vector<int>{500, 1000}));
}

TEST_F(LocalPlatformSdkTest, TheBoardKeepsTheBestValueRanksFromZeroAndSelectsFields) {
    settings.rivals = {{"rival-1", "阿鸭", "http://127.0.0.1/a.png", 900}, {"rival-2", "波波", "", 300}};
    auto sdk = Make();
    LoginNow(*sdk);
    auto submit = [&](int64_t v, bool overwrite) {
        // Filled in advance, so the check fails if the callback never runs. It also shows that
        // without a configured delay the answer comes before UpdateStatistics returns.
        std::optional<PlatformError> error = PlatformError{};
        sdk->UpdateStatistics({{"FloatmereRanking", v}}, overwrite, [&](std::optional<PlatformError> e) { error = e; });
        EXPECT_FALSE(error);
    };
    submit(500, false);
    submit(400, false);  // lower: the best stays
    std::vector<LeaderboardEntry> rows;
    // Asks for up to 100 rows from rank 0, with two user fields. The values 900, 500 and 300 put
    // the player between the rivals, at rank 1.
    LeaderboardQuery query{"FloatmereRanking", "_User", -1, 0, 100, {"nickname", "avatar"}};
    sdk->GetLeaderboard(query, [&](std::vector<LeaderboardEntry> e, std::optional<PlatformError>) { rows = e; });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].objectId, "rival-1");
    EXPECT_EQ(rows[1].objectId, LocalPlatformSdk::kLocalObjectId);
    EXPECT_EQ(rows[1].value, 500);
    EXPECT_EQ(rows[1].rank, 1);
    EXPECT_EQ(rows[1].userFields.at("nickname"), "本地玩家");
    EXPECT_EQ(rows[0].userFields.at("avatar"), "http://127.0.0.1/a.png");

    submit(100, true);  // overwrite takes even a lower value
    // Starts at rank 2 and asks for one row. After the overwrite the order is 900, 300, 100, so
    // that row is the player. No fields were requested, so none come back.
    LeaderboardQuery minimum{"FloatmereRanking", "_User", -1, 2, 1, {}};
    sdk->GetLeaderboard(minimum, [&](std::vector<LeaderboardEntry> e, std::optional<PlatformError>) { rows = e; });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value, 100);
    EXPECT_EQ(rows[0].rank, 2);
    EXPECT_TRUE(rows[0].userFields.empty());

    // The board survives a restart.
    Make()->GetLeaderboard(query, [&](std::vector<LeaderboardEntry> e, std::optional<PlatformError>) { rows = e; });
    // Another SDK on the same folder still has the overwritten value. The last row is the player,
    // since 100 is the lowest of the three.
    EXPECT_EQ(rows.back().value, 100);
}

TEST_F(LocalPlatformSdkTest, BoardCallsFailWithoutALoginOrWhenToldTo) {
    auto sdk = Make();
    std::optional<PlatformError> error;
    sdk->UpdateStatistics({{"FloatmereRanking", 5}}, false, [&](std::optional<PlatformError> e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, LocalPlatformSdk::kNotLoggedIn);

    // This SDK has no login either, yet the configured 503 is what arrives.
    settings.failures[Settings::kLeaderboard] = {503, "服务不可用"};
    std::optional<PlatformError> boardError;
    LeaderboardQuery query;
    query.statistic = "FloatmereRanking";
    Make()->GetLeaderboard(query, [&](std::vector<LeaderboardEntry>, std::optional<PlatformError> e) { boardError = e; });
    ASSERT_TRUE(boardError);
    EXPECT_EQ(boardError->code, 503);
}

TEST_F(LocalPlatformSdkTest, AchievementsInitReachListAndShowOnThePage) {
    settings.achievements = {{"Ach_Score01", "初出茅庐", "", false}, {"Ach_Combo01", "连击达人", "", false}};
    auto sdk = Make();
    auto listener = std::make_shared<AchievementRecorder>();
    // Set before the data is loaded, so that the listener is there to hear the result of the
    // initialisation.
    sdk->SetAchievementListener(listener);
    LoginNow(*sdk);
    sdk->LoadAchievementData();
    sdk->ReachAchievement("Ach_Score01");
    std::vector<PlatformAchievement> mine;
    sdk->GetUserAchievements([&](std::vector<PlatformAchievement> a, std::optional<PlatformError>) { mine = a; });
    // Only the reached achievement is listed for the user, whereas the page further down shows
    // both and marks which one is reached.
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].displayId, "Ach_Score01");
    EXPECT_TRUE(mine[0].fullReached);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"init ok", "updated Ach_Score01"}));

    EXPECT_FALSE(sdk->AchievementPage());
    sdk->ShowAchievementPage();
    ASSERT_TRUE(sdk->AchievementPage());
    EXPECT_EQ(sdk->AchievementPage()->size(), 2u);
    EXPECT_TRUE(sdk->AchievementPage()->at(0).fullReached);
    EXPECT_FALSE(sdk->AchievementPage()->at(1).fullReached);

    settings.failures[Settings::kAchievementInit] = {11, "成就模块不可用"};
    settings.failures[Settings::kReach] = {12, "更新失败"};
    auto failing = Make();
    failing->SetAchievementListener(listener);
    failing->LoadAchievementData();
    failing->ReachAchievement("Ach_Combo01");
    // The listener is shared with the first SDK and already holds its events, so only the last two
    // entries are compared.
    EXPECT_EQ(listener->events.back(), "update fail 12");
    EXPECT_EQ(listener->events[listener->events.size() - 2], "init fail 成就模块不可用");
}

TEST_F(LocalPlatformSdkTest, TheStoreUpdateOpensTheStorePageInABrowser) {
    auto sdk = Make();
    std::vector<bool> results;
    sdk->OpenStoreUpdate("fm", "https://store.example/floatmere", [&](bool ok) { results.push_back(ok); });
    // An empty address reports false and never reaches the opener, so only one address is
    // recorded.
    sdk->OpenStoreUpdate("fm", "", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/floatmere"}));
}

TEST_F(LocalPlatformSdkTest, ACorruptAccountFileIsKeptAsideAndTheStartGoesOn) {
    std::filesystem::create_directories(data.Path() / "platform");
    // Written before Make, so the broken file is already there when the SDK starts.
    std::ofstream(data.Path() / "platform" / "account.json") << "{ not json";
    auto sdk = Make();
    EXPECT_FALSE(sdk->IsLoggedIn());
    bool aside = false;
    // Looks for the prefix only, so the test does not depend on how the name of the kept file
    // ends.
    for (auto& f : std::filesystem::directory_iterator(data.Path() / "platform"))
        aside = aside || f.path().filename().string().rfind("account.json.corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
    // Logging in works again right after the damaged file was moved out of the way.
    EXPECT_TRUE(LoginNow(*sdk));
}

TEST(LocalPlatformSettingsTest, FailuresRivalsAndAchievementsComeFromJson) {
    std::vector<std::string> problems;
    auto s = LocalPlatformSettings::FromJson(nlohmann::json::parse(R"({
        "delay": 0.5, "failures": {"login": {"code": 2, "message": "down"}, "reach": 3},
        "rivals": [{"nickname": "阿鸭", "value": 900, "avatar": "ftp://x"}],
        "achievements": [{"id": "Ach_Score01", "name": "初出茅庐"}], "gateCode": "500"})"),
        "standins.json platform", problems);
    EXPECT_EQ(s.delay, 0.5);
    ASSERT_TRUE(s.Failure(LocalPlatformSettings::kLogin));
    EXPECT_EQ(s.Failure(LocalPlatformSettings::kLogin)->message, "down");
    // The entry for reach is a bare number and not an object with a code, so no failure is set up
    // for it.
    EXPECT_FALSE(s.Failure(LocalPlatformSettings::kReach));
    ASSERT_EQ(s.rivals.size(), 1u);
    // The rival has no id in the JSON and gets one made from its position.
    EXPECT_EQ(s.rivals[0].objectId, "rival-1");
    EXPECT_EQ(s.rivals[0].avatar, "");
    EXPECT_EQ(s.achievements.size(), 1u);
    // The text "500" is refused and the default, which is also 500, remains. Only the problem
    // count reveals this: it covers reach, the ftp avatar and this field.
    EXPECT_EQ(s.gateCode, 500);
    EXPECT_EQ(problems.size(), 3u);
}

}  // namespace
}  // namespace fm
