#pragma once
// floatmere-server's command line. Parse returns the settings or, for --help and bad arguments, the
// exit status to leave with (the message is printed already).
#include <optional>
#include <string>
#include <variant>

#include "server/ServerConfig.h"
#include "server/StoreAddress.h"

namespace fm::server {

struct ServerCommandLine {
    ServerConfig config;
    StoreAddress store;
    std::string releasesFile;
    std::string logLevel = "info";
    std::string storeText;       // --store as given: handed on to local verifiers
    int verifiers = 0;           // local floatmere-verify processes to start
    std::string verifierProgram; // empty: floatmere-verify beside this program

    static std::variant<ServerCommandLine, int> Parse(int argc, char** argv);
};

}  // namespace fm::server
