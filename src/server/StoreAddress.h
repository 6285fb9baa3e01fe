#pragma once
// The --store argument: "sqlite:FILE" or "redis://HOST:PORT".
#include <memory>
#include <optional>
#include <string>

#include "server/Store.h"

namespace fm::server {

struct StoreAddress {
    enum class Kind { Sqlite, Redis };
    Kind kind = Kind::Sqlite;
    std::string path;  // sqlite
    std::string host;  // redis
    int port = 0;      // redis

    // None when the text is neither form; `error` then says why.
    static std::optional<StoreAddress> Parse(const std::string& text, std::string& error);
};

// Opens the store; throws StoreError when it cannot be reached or read.
std::unique_ptr<IStore> OpenStore(const StoreAddress& address);

}  // namespace fm::server
