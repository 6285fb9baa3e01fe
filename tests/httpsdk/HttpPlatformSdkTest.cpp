/*
 * Drives HttpPlatformSdk through its public calls against a real server process and checks logins,
 * the board, achievements, portraits, the factory's choice of platform and the saved account file.
 * A data folder stands for one installation: a second platform built on the same folder plays a
 * restart of the game, and two folders play two players. StartServer() has to run before a
 * platform is built without an explicit address, because that address carries the running server's
 * port. Callbacks arrive while the App's frames run, so a test that calls the platform directly
 * must pump until its own flag or optional is set. Where the platform's word is not enough, the
 * tests read server-accounts.json or ask the server itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "PlatformServerFixture.h"
#include "engine/Log.h"
#include "sdk/LocalPlatformSdk.h"
#include "sdk/PlatformSdkFactory.h"

namespace fm::test {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// With interactiveLogin set, Login() stays pending until SubmitNickname() or CancelLogin().
// Without it, Login() completes by itself under the default nickname.
HttpPlatformSettings Interactive() {
    HttpPlatformSettings settings;
    settings.interactiveLogin = true;
    return settings;
}

// Parses with exceptions turned off, so a missing or malformed file comes back as a discarded
// value, which the caller has to test for before indexing.
json AccountsFile(const fs::path& dataDir) {
    std::ifstream in(dataDir / "platform" / "server-accounts.json");
    return json::parse(in, nullptr, false);
}

// Accounts are keyed by server address, final slash included. Call this after a login has written
// the entry: operator[] gives null for a missing key, and value() throws on anything but an
// object.
std::string KeptToken(const fs::path& dataDir, const std::string& serverUrl) {
    json all = AccountsFile(dataDir);
    if (all.is_discarded()) return "";
    return all["accounts"][serverUrl].value("token", "");
}

TEST_F(PlatformServerTest, TheDeviceAccountIsMadeOnceAndReusedFromTheDataFolder) {
    StartServer();
    TempDir data;
    std::string firstId;
    {
        // The block destroys this platform before the next one is built, so what `again` knows can
        // only come from the data folder or the server.
        auto sdk = Platform(data.Path());
        EXPECT_FALSE(CurrentUser(*sdk).has_value()) << "no saved login before the first";
        LoginOutcome login = Login(*sdk);
        ASSERT_TRUE(login.user) << (login.error ? login.error->message : "");
        EXPECT_EQ(login.user->objectId.size(), 24u);
        EXPECT_EQ(login.user->nickname, "玩家");
        firstId = login.user->objectId;
    }
    // Only its owner may read the file that holds the token.
    auto perms = fs::status(data.Path() / "platform" / "server-accounts.json").permissions();
    // Masks out the owner's bits: mode 0600 leaves none and passes, while 0640 would leave the
    // group's read bit and fail.
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    std::string token = KeptToken(data.Path(), ServerUrl());
    EXPECT_EQ(token.size(), 64u);

    // The next start finds the saved login, checked with the server, and logs in with the same account.
    auto again = Platform(data.Path());
    auto saved = CurrentUser(*again);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->objectId, firstId);
    EXPECT_EQ(Login(*again).user->objectId, firstId);
    // An unchanged token shows that the second login reused the account's credentials and did not
    // have new ones issued.
    EXPECT_EQ(KeptToken(data.Path(), ServerUrl()), token);

    // A logout drops the saved login but not the account.
    again->Logout();
    EXPECT_FALSE(CurrentUser(*again).has_value());
    EXPECT_EQ(Login(*again).user->objectId, firstId);
}

TEST_F(PlatformServerTest, TheLoginScreensNicknameIsTheOneTheServerKeeps) {
    StartServer();
    TempDir data;
    auto sdk = Platform(data.Path(), Interactive());
    // Login() is called directly because the fixture's helper runs frames until an answer comes,
    // and here none can come before a nickname is submitted.
    std::optional<LoginOutcome> out;
    sdk->Login([&](std::optional<PlatformUser> u, std::optional<PlatformError> e) { out = LoginOutcome{u, e}; });
    ASSERT_TRUE(sdk->PendingLogin());
    EXPECT_EQ(sdk->PendingLogin()->suggestedNickname, "玩家");
    // SubmitNickname() returns the problem, or nothing once the name is accepted. A refusal leaves
    // the login pending, so the three submissions here all serve the same Login() call.
    EXPECT_TRUE(sdk->SubmitNickname("   ").has_value()) << "an empty nickname is refused on the screen";
    EXPECT_TRUE(sdk->SubmitNickname("a\xC2\x85").has_value()) << "a C1 control character, which the server refuses";
    // Spaces an input method types (U+3000) are trimmed like ASCII ones: the server refuses them at the ends.
    EXPECT_FALSE(sdk->SubmitNickname("\xE3\x80\x80小鸭子 \xE3\x80\x80").has_value());
    RunUntil([&] { return out.has_value(); });
    ASSERT_TRUE(out->user);
    EXPECT_EQ(out->user->nickname, "小鸭子");

    server::test::ApiClient api(server->port());
    // Asks the server directly with the token from the file, so the nickname compared is the
    // stored one and not a copy in the platform's memory.
    server::test::Answer me = api.Get("/me", KeptToken(data.Path(), ServerUrl()));
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(me.body["nickname"], "小鸭子");

    // A cancelled login screen is the stand-in's cancel.
    sdk->Logout();
    std::optional<LoginOutcome> cancelled;
    sdk->Login([&](std::optional<PlatformUser> u, std::optional<PlatformError> e) { cancelled = LoginOutcome{u, e}; });
    // After a logout the suggestion is the account's last nickname; on the first login above it
    // was the default.
    EXPECT_EQ(sdk->PendingLogin()->suggestedNickname, "小鸭子");
    sdk->CancelLogin();
    RunUntil([&] { return cancelled.has_value(); });
    ASSERT_TRUE(cancelled->error);
    EXPECT_EQ(cancelled->error->code, PlatformErrorCode::kLoginCancelled);
}

TEST_F(PlatformServerTest, SubmittedBestsMakeTheBoardWithRanksNicknamesAndTheCutOff) {
    StartServer();
    TempDir dataA, dataB;
    auto a = Platform(dataA.Path(), Interactive());
    auto b = Platform(dataB.Path());
    // Submit() returns the error, or nothing on success. `a` has not logged in yet, so an error
    // must be there to dereference.
    EXPECT_EQ(Submit(*a, 10)->code, PlatformErrorCode::kNotLoggedIn);

    std::optional<LoginOutcome> loginA;
    a->Login([&](std::optional<PlatformUser> u, std::optional<PlatformError> e) { loginA = LoginOutcome{u, e}; });
    a->SubmitNickname("阿鸭");
    RunUntil([&] { return loginA.has_value(); });
    std::string idA = loginA->user->objectId;
    // `b` logs in without a login screen and so keeps the default nickname, which the board rows
    // below tell apart from the one typed for `a`.
    std::string idB = Login(*b).user->objectId;

    EXPECT_FALSE(Submit(*a, 500));
    EXPECT_FALSE(Submit(*b, 900));
    EXPECT_FALSE(Submit(*a, 300)) << "a lower value is accepted and the best kept";

    BoardOutcome board = Board(*b, 0, 100);
    // The text after << is evaluated only when the check fails, which is just when board.error
    // holds a value to dereference.
    ASSERT_FALSE(board.error) << board.error->message;
    ASSERT_EQ(board.entries.size(), 2u);
    // Ranks count from zero: 900 gets rank 0 and 500 gets rank 1. The 300 sent last must not show
    // up as the value of `a`.
    EXPECT_EQ(board.entries[0].rank, 0);
    EXPECT_EQ(board.entries[0].objectId, idB);
    EXPECT_EQ(board.entries[0].value, 900);
    EXPECT_EQ(board.entries[0].userFields["nickname"], "玩家");
    EXPECT_EQ(board.entries[1].rank, 1);
    EXPECT_EQ(board.entries[1].objectId, idA);
    EXPECT_EQ(board.entries[1].value, 500);
    EXPECT_EQ(board.entries[1].userFields["nickname"], "阿鸭");
    // Neither player has uploaded a portrait, so only the presence of the requested field is
    // checked, not its content.
    EXPECT_EQ(board.entries[1].userFields.count("avatar"), 1u);

    // The cut-off read: the lowest listed row, with no user fields asked for.
    BoardOutcome cutOff = Board(*a, 1, 1, {});
    ASSERT_EQ(cutOff.entries.size(), 1u);
    EXPECT_EQ(cutOff.entries[0].value, 500);
    // Skipping one of two rows returns the second with rank 1, not 0: the rank is the place on the
    // whole board, not within the page that was read.
    EXPECT_EQ(cutOff.entries[0].rank, 1);
    EXPECT_TRUE(cutOff.entries[0].userFields.empty());
    EXPECT_TRUE(Board(*a, 99, 1).entries.empty()) << "a shorter board has no row there";

    // Overwrite replaces the best.
    EXPECT_FALSE(Submit(*b, 100, true));
    // The overwrite takes `b` from 900 down to 100, so the 500 of `a` must move to the top.
    // Without the overwrite flag the 900 would have stood.
    EXPECT_EQ(Board(*a, 0, 100).entries[0].objectId, idA);
}

TEST_F(PlatformServerTest, ABestSentWithItsReplayShowsAsPendingToItsPlayerAlone) {
    // Has to be set before StartServer(), which reads it. Zero passes --verifiers 0; left empty,
    // it would pass --rank-unverified and the best would rank at once.
    verifiers = 0;  // nothing plays it: it stays pending
    StartServer();
    TempDir dataA, dataB;
    auto a = Platform(dataA.Path());
    auto b = Platform(dataB.Path());
    Login(*a);
    Login(*b);
    // Success arrives as an empty error, so a separate flag marks the answer. Waiting for `error`
    // to be set would time out on success.
    bool answered = false;
    std::optional<PlatformError> error;
    a->SubmitScoreWithReplay("FloatmereRanking", 777, ScoreReplay{"floatmere-replay 2\n", "1.0.0-test"}, [&](auto e) {
        error = e;
        answered = true;
    });
    RunUntil([&] { return answered; });
    EXPECT_FALSE(error) << error->message;
    BoardOutcome own = Board(*a, 0, 30);
    ASSERT_EQ(own.entries.size(), 1u);
    EXPECT_TRUE(own.entries[0].pending);
    EXPECT_EQ(own.entries[0].value, 777);
    EXPECT_TRUE(Board(*b, 0, 30).entries.empty()) << "another player sees neither the best nor that it waits";
}

TEST_F(PlatformServerTest, AchievementsAreLoadedReachedAndListed) {
    StartServer();
    TempDir data;
    HttpPlatformSettings settings;
    // The catalogue names a single achievement while eight are listed below, so the list itself
    // comes from the server and the catalogue supplies the name of the entry with the same id.
    settings.achievements = {{"Ach_Combo01", "连击达人", "一次连击 12 次", false}};
    auto sdk = Platform(data.Path(), settings);
    auto events = std::make_shared<AchievementEvents>();
    sdk->SetAchievementListener(events);

    // Reaching an achievement has no callback of its own. The result, here a refusal for want of a
    // login, comes through the listener.
    sdk->ReachAchievement("Ach_Combo01");
    RunUntil([&] { return !events->updates.empty(); });
    EXPECT_EQ(events->updateErrors.at(0).code, PlatformErrorCode::kNotLoggedIn);
    // Both lists are emptied so that the sizes and indexes checked after the login count only what
    // happens from here on.
    events->updates.clear();
    events->updateErrors.clear();

    ASSERT_TRUE(Login(*sdk).user);
    sdk->LoadAchievementData();
    RunUntil([&] { return events->initSuccess > 0; });

    // The outer optional tells "no answer yet" from an answer with an empty list.
    std::optional<std::vector<PlatformAchievement>> all;
    sdk->GetAllAchievements([&](std::vector<PlatformAchievement> list, std::optional<PlatformError>) { all = list; });
    RunUntil([&] { return all.has_value(); });
    ASSERT_EQ(all->size(), 8u);
    EXPECT_EQ((*all)[0].displayId, "Ach_Score01");
    EXPECT_EQ((*all)[3].name, "连击达人") << "names come from the game's catalogue";

    sdk->ReachAchievement("Ach_Combo01");
    // Waits for the first update before reaching the second achievement, so updates[0] and
    // updates[1] are sure to belong to these calls in this order.
    RunUntil([&] { return events->updates.size() == 1; });
    sdk->ReachAchievement("Ach_Nope");
    RunUntil([&] { return events->updates.size() == 2; });
    ASSERT_TRUE(events->updates[0]);
    EXPECT_TRUE(events->updates[0]->fullReached);
    EXPECT_EQ(events->updates[0]->name, "连击达人");
    EXPECT_FALSE(events->updates[1]);
    // Index 0, although the failure is the second update: the successful one added nothing to
    // updateErrors.
    EXPECT_EQ(events->updateErrors.at(0).code, PlatformErrorCode::kServerRefused);

    // A fresh start of the game reads the player's achievements back from the server.
    auto again = Platform(data.Path());
    std::optional<std::vector<PlatformAchievement>> mine;
    // No Login() follows: the saved login found here must be enough to read the player's
    // achievements.
    ASSERT_TRUE(CurrentUser(*again));
    again->GetUserAchievements([&](std::vector<PlatformAchievement> list, std::optional<PlatformError>) { mine = list; });
    RunUntil([&] { return mine.has_value(); });
    ASSERT_EQ(mine->size(), 1u);
    EXPECT_EQ((*mine)[0].displayId, "Ach_Combo01");
    EXPECT_TRUE((*mine)[0].fullReached);

    again->ShowAchievementPage();
    // No frames run between showing the page and reading it, so the page has to be available as
    // soon as ShowAchievementPage() returns.
    std::optional<std::vector<PlatformAchievement>> page = again->AchievementPage();
    ASSERT_TRUE(page);
    bool pageShowsIt = false;
    for (auto& a : *page) pageShowsIt = pageShowsIt || (a.displayId == "Ach_Combo01" && a.fullReached);
    EXPECT_TRUE(pageShowsIt);
    again->CloseAchievementPage();
    EXPECT_FALSE(again->AchievementPage());
}

TEST_F(PlatformServerTest, APortraitUploadedIsOnTheBoardAndFetchedAsAPicture) {
    StartServer();
    TempDir data;
    auto sdk = Platform(data.Path());
    ASSERT_TRUE(Login(*sdk).user);
    ASSERT_FALSE(Submit(*sdk, 42));

    // The outer optional says that the callback has run; the inner one holds the portrait's
    // address, or nothing if the upload failed.
    std::optional<std::optional<std::string>> avatar;
    std::optional<PlatformError> error;
    sdk->UploadPortrait(PngBytes(120, 120), [&](std::optional<std::string> a, std::optional<PlatformError> e) {
        avatar = a;
        error = e;
    });
    RunUntil([&] { return avatar.has_value(); });
    ASSERT_TRUE(*avatar) << error->message;
    // rfind with position 0 can match only at the start, so a result of 0 means that the address
    // begins with this server's portraits path.
    EXPECT_EQ(avatar->value().rfind(ServerUrl() + "portraits/", 0), 0u) << avatar->value();
    EXPECT_EQ(Board(*sdk, 0, 10).entries.at(0).userFields["avatar"], avatar->value());

    std::optional<ImageDownload> picture;
    // A failed fetch leaves `picture` empty, so the wait needs its own flag and the check after it
    // can report the failure.
    bool fetched = false;
    sdk->FetchPortrait(avatar->value(), [&](std::optional<ImageDownload> p, std::optional<PlatformError>) {
        picture = p;
        fetched = true;
    });
    RunUntil([&] { return fetched; });
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image->w, 120);

    // What is plainly not a picture never leaves the machine.
    std::optional<PlatformError> refused;
    sdk->UploadPortrait("<html>", [&](std::optional<std::string>, std::optional<PlatformError> e) { refused = e; });
    RunUntil([&] { return refused.has_value(); });
    // The local refusal carries the same code as one by the server, so callers handle both alike.
    EXPECT_EQ(refused->code, PlatformErrorCode::kServerRefused);
}

TEST_F(PlatformServerTest, WithAServerTheFactoryMakesTheServersPlatformAndTheUpdateCheckGoesThere) {
    TempDir data;
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the server is started with its path.
    std::ofstream(data.Path() / "releases.json")
        << R"({"games": {"com.floatmere.game": {"bundleVersionCode": 7, "version": "1.3.0", "note": "新的池塘"}}})";
    StartServer({"--releases", (data.Path() / "releases.json").string()});

    // Default settings name no server, and the factory then answers with the local platform.
    DeploySettings offline;
    auto local = MakePlatformSdk(offline, data.Path(), {}, http);
    EXPECT_NE(dynamic_cast<LocalPlatformSdk*>(local.get()), nullptr);

    DeploySettings deploy;
    std::vector<std::string> problems;
    // The address is given without a final slash, yet "get_version" is appended straight to
    // deploy.serverUrl below, so the test relies on the override storing it with one.
    ASSERT_TRUE(deploy.OverrideServerUrl("http://127.0.0.1:" + std::to_string(server->port()), problems));
    auto made = MakePlatformSdk(deploy, data.Path(), {}, http);
    auto* online = dynamic_cast<HttpPlatformSdk*>(made.get());
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->ServerUrl(), deploy.serverUrl);
    // The fixture's Platform() calls Init() itself; a platform taken from the factory gets the
    // call here, before its first login.
    made->Init("", "", "");
    EXPECT_TRUE(Login(*made).user);

    // The game's update check posts its form to the same address.
    std::vector<HttpFormField> fields{{"gameId", "com.floatmere.game"}, {"bundleVersionCode", "3"}};
    auto answer = Wait(app, http.PostForm(deploy.serverUrl + "get_version", fields));
    ASSERT_TRUE(answer.Ok()) << answer.Error().message;
    // The releases file offers code 7. A game at code 3 is told to update, and the second request,
    // sent with code 7, is not.
    EXPECT_EQ(answer.Value()["update"], 1);
    EXPECT_EQ(answer.Value()["version"], "1.3.0");
    fields[1].value = "7";
    EXPECT_EQ(Wait(app, http.PostForm(deploy.serverUrl + "get_version", fields)).Value()["update"], 0);
}

TEST_F(PlatformServerTest, AVoidTokenMakesANewAccountAndAnAbsentServerKeepsTheSavedLogin) {
    StartServer();
    TempDir data;
    std::string firstId;
    {
        auto sdk = Platform(data.Path());
        firstId = Login(*sdk).user->objectId;
    }
    // Address and port are copied while the server exists: ServerUrl() reads them through the
    // pointer that the reset below empties.
    std::string url = ServerUrl();
    int port = server->port();
    server.reset();  // the server goes away

    auto offline = Platform(data.Path(), {}, url);
    auto saved = CurrentUser(*offline);
    ASSERT_TRUE(saved) << "the saved login stands while the server does not answer";
    EXPECT_EQ(saved->objectId, firstId);
    // With the server gone, a submit and a board read fail with different codes, so the game can
    // tell a best that was not saved from a board it could not load.
    EXPECT_EQ(Submit(*offline, 5)->code, PlatformErrorCode::kBoardNotSaved);
    EXPECT_EQ(Board(*offline, 0, 10).error->code, PlatformErrorCode::kServerUnreachable);
    // With the game's catalogue the achievement module starts without the server (a failed start ends the game).
    HttpPlatformSettings withCatalogue;
    withCatalogue.achievements = {{"Ach_Score01", "初露锋芒", "", false}};
    auto catalogued = Platform(data.Path(), withCatalogue, url);
    auto events = std::make_shared<AchievementEvents>();
    catalogued->SetAchievementListener(events);
    catalogued->LoadAchievementData();
    // Ends on success or on failure, so a failed start shows up in the check below and not as a
    // timeout.
    RunUntil([&] { return events->initSuccess + events->initFailures.size() > 0; });
    EXPECT_EQ(events->initSuccess, 1);

    // A server with another store on the same address does not know the kept token.
    StartServer({}, port, "other-store.sqlite3");
    // The kept token is filed under the server's address. On another port the platform would find
    // no entry at all, and a refused token would not be tested.
    ASSERT_EQ(ServerUrl(), url);
    auto fresh = Platform(data.Path());
    EXPECT_FALSE(CurrentUser(*fresh).has_value()) << "a refused token is no saved login";
    LoginOutcome login = Login(*fresh);
    ASSERT_TRUE(login.user);
    EXPECT_NE(login.user->objectId, firstId);
}

}  // namespace
}  // namespace fm::test

namespace fm::test {
namespace {

TEST_F(PlatformServerTest, AnUnreadableAccountFileIsKeptAsideAndANewAccountMade) {
    StartServer();
    // One file that is not JSON, and two that parse but hold an unusable entry: a token that is
    // too short, and a number where objectId should be a string.
    const std::string records[] = {
        "{not json",
        R"({"accounts": {"URL": {"objectId": "x", "token": "short"}}})",
        R"({"accounts": {"URL": {"objectId": 5, "token": "0000000000000000000000000000000000000000000000000000000000000000"}}})",
    };
    for (std::string record : records) {
        SCOPED_TRACE(record);
        TempDir data;
        std::filesystem::create_directories(data.Path() / "platform");
        // Files the entry under this server's address; under any other key it would not be looked
        // up. The loop variable is a copy because it is changed here.
        if (auto at = record.find("URL"); at != std::string::npos) record.replace(at, 3, ServerUrl());
        std::ofstream(data.Path() / "platform" / "server-accounts.json") << record;
        auto sdk = Platform(data.Path());
        EXPECT_FALSE(CurrentUser(*sdk));
        LoginOutcome login = Login(*sdk);
        ASSERT_TRUE(login.user);
        EXPECT_EQ(KeptToken(data.Path(), ServerUrl()).size(), 64u);
        int aside = 0;
        for (auto& entry : std::filesystem::directory_iterator(data.Path() / "platform"))
            aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
        // Only the first record has 'n' as its second character; the others go on with a quote. So
        // one file set aside is expected for the first and none for the rest.
        EXPECT_EQ(aside, record[0] == '{' && record[1] == 'n' ? 1 : 0) << "only a file that is not JSON is kept aside";
    }
}

}  // namespace
}  // namespace fm::test
