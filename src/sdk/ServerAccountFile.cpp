/*
 * Stores accounts in one JSON file as a map from server address to record. Load checks a record
 * before using it, while Save and Forget read the whole file, change one entry and write
 * everything back, so other servers' accounts survive. The address is the exact key: two spellings
 * of one server are two accounts.
 */
#include "sdk/ServerAccountFile.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace fm {

ServerAccountFile::ServerAccountFile(const std::filesystem::path& dataDir)
    : file_(dataDir.empty() ? LocalJsonFile() : LocalJsonFile(dataDir / "platform" / "server-accounts.json",
                                                              LocalJsonFile::Access::OwnerOnly)) {}

// Uppercase hex fails as well, so "A" in place of "a" makes a token unusable.
bool IsAccountToken(const std::string& token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<ServerAccount> ServerAccountFile::Load(const std::string& serverUrl) const {
    auto saved = file_.Load();
    if (!saved || !saved->contains("accounts") || !(*saved)["accounts"].is_object()) return std::nullopt;
    const nlohmann::json& accounts = (*saved)["accounts"];
    auto it = accounts.find(serverUrl);
    if (it == accounts.end()) return std::nullopt;
    const nlohmann::json& a = *it;
    // The json() defaults make value() return a wrongly typed field as it is instead of throwing,
    // so is_string() can reject it. is_object() has to come first because value() throws on
    // anything else, and a["token"] is read only once it is known to exist.
    bool usable = a.is_object() && a.value("objectId", nlohmann::json()).is_string() &&
                  a.value("token", nlohmann::json()).is_string() && IsAccountToken(a["token"].get<std::string>());
    if (!usable) {
        // Said without the record itself: it may hold a token.
        Log::Error("{}: the account for {} is unusable; a new one will be made", file_.Path().filename().string(), serverUrl);
        return std::nullopt;
    }
    ServerAccount account;
    account.objectId = a["objectId"].get<std::string>();
    account.token = Secret(a["token"].get<std::string>());
    // Nickname, login state and portrait are optional: a missing one keeps its default and does
    // not cost the player the account.
    if (a.contains("nickname") && a["nickname"].is_string()) account.nickname = a["nickname"].get<std::string>();
    account.loggedIn = a.value("loggedIn", nlohmann::json(false)) == true;
    if (a.contains("portrait") && a["portrait"].is_string()) account.portraitDigest = a["portrait"].get<std::string>();
    return account;
}

bool ServerAccountFile::Save(const std::string& serverUrl, const ServerAccount& account) const {
    nlohmann::json all = file_.Load().value_or(nlohmann::json::object());
    // A missing or malformed "accounts" is replaced by an empty object, so the assignment below
    // has a map to write to.
    if (!all.contains("accounts") || !all["accounts"].is_object()) all["accounts"] = nlohmann::json::object();
    all["accounts"][serverUrl] = {{"objectId", account.objectId},
                                  {"token", account.token.Reveal()},
                                  {"nickname", account.nickname},
                                  {"loggedIn", account.loggedIn},
                                  {"portrait", account.portraitDigest}};
    return file_.Save(all);
}

// Having nothing to forget counts as success. Erasing an address that is not there changes
// nothing, but the file is still written and that result returned.
bool ServerAccountFile::Forget(const std::string& serverUrl) const {
    auto all = file_.Load();
    if (!all || !all->contains("accounts") || !(*all)["accounts"].is_object()) return true;
    (*all)["accounts"].erase(serverUrl);
    return file_.Save(*all);
}

}  // namespace fm
