#pragma once
// What a deployment of the game is configured with: the game server, the platform's ids and token, the
// advertising media and the store page. They come from deploy.json in the player's configuration folder
// (or, where that has none, the copy an older install kept in the data folder), then from the
// environment (a variable that is set and not empty wins), and are all empty by default, which is the
// offline game. Nothing of this lives in the repository.
//
// deploy.json (every field optional):
//   {"serverUrl": "https://game.example/api/", "platformServerUrl": "https://platform.example/",
//    "appId": "...", "clientId": "...", "clientToken": "...", "mediaId": 5001234, "mediaKey": "...",
//    "channel": "...", "storePageUrl": "https://store.example/floatmere", "adSpaces": {"REVIVE_REWARD_ID": 9001}}
// Environment: FLOATMERE_SERVER_URL, FLOATMERE_PLATFORM_SERVER_URL, FLOATMERE_APP_ID, FLOATMERE_CLIENT_ID,
//   FLOATMERE_CLIENT_TOKEN, FLOATMERE_MEDIA_ID, FLOATMERE_MEDIA_KEY, FLOATMERE_CHANNEL, FLOATMERE_STORE_PAGE_URL.
//
// A malformed file or field is reported in the log (naming the file and the field, never a secret
// value) and the default is kept; the file itself is never rewritten.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Secret.h"

namespace fm {

struct DeploySettings {
    std::string serverUrl;          // the game server, always ending in "/" when set
    std::string platformServerUrl;  // the game-platform's online-services address
    std::string appId;
    std::string clientId;
    Secret clientToken;
    int64_t mediaId = 0;
    Secret mediaKey;
    std::string channel;
    std::string storePageUrl;
    // Advertising spaces by the game's own names, e.g. {"REVIVE_REWARD_ID": 9001}; empty: the game's defaults.
    std::map<std::string, int> adSpaces;

    static constexpr const char* kFileName = "deploy.json";

    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static Environment ProcessEnvironment();

    // Where deploy.json may be: the configuration folder first, then the data folder; an empty folder is
    // not looked in.
    struct Folders {
        std::filesystem::path config;
        std::filesystem::path data;
    };
    static std::filesystem::path FindFile(const Folders& folders);

    struct Loaded;
    // Reads the deploy.json FindFile gives (if any) and the environment.
    static Loaded Load(const Folders& folders, const Environment& env = ProcessEnvironment());

    // The command line's --server: the same check as the file's; false (and a problem) when refused.
    bool OverrideServerUrl(const std::string& url, std::vector<std::string>& problems);

    // One line for the log: the addresses and ids, and only whether each secret is set.
    std::string Summary() const;
};

struct DeploySettings::Loaded {
    DeploySettings settings;
    std::filesystem::path file;  // the deploy.json read; empty: none
    std::vector<std::string> problems;
    // Logs every problem (error lines) and the summary (an information line).
    void Report() const;
};

}  // namespace fm
