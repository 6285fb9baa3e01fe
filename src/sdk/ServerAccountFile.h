#pragma once
// The device accounts this machine holds at game servers, kept in the data folder
// (platform/server-accounts.json, readable by its owner only) so that the next start logs in with the
// same account. One account per server address: a token is only ever sent back to the server that
// gave it out. The token is a Secret: it prints as "<hidden>" and is never logged.
#include <filesystem>
#include <optional>
#include <string>

#include "sdk/LocalJsonFile.h"
#include "sdk/Secret.h"

namespace fm {

struct ServerAccount {
    std::string objectId;
    Secret token;
    std::string nickname;  // as last accepted by the server; the next login's suggestion
    bool loggedIn = false;  // false after a logout: the account stays, the saved login is dropped
    std::string portraitDigest;  // of the portrait last accepted by the server; empty: none uploaded
};

class ServerAccountFile {
public:
    ServerAccountFile() = default;  // no data folder: nothing is kept past the program run
    explicit ServerAccountFile(const std::filesystem::path& dataDir);

    // The account kept for this server; none when there is none or its record is unusable.
    std::optional<ServerAccount> Load(const std::string& serverUrl) const;
    bool Save(const std::string& serverUrl, const ServerAccount& account) const;
    bool Forget(const std::string& serverUrl) const;
    const std::filesystem::path& Path() const { return file_.Path(); }

private:
    LocalJsonFile file_;
};

// What the server hands out: 64 lowercase hex characters. Anything else is not kept or sent.
bool IsAccountToken(const std::string& token);

}  // namespace fm
