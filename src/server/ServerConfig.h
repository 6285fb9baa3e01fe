#pragma once
// Everything the API is set up with; the command line fills it (ServerCommandLine), tests build it.
#include <string>
#include <vector>

#include "server/Releases.h"
#include "server/ScoreCap.h"

namespace fm::server {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port (tests)
    // The address clients reach this server by, ending in "/"; portrait addresses start with it.
    // Empty: http://host:port/ of the bound socket.
    std::string publicUrl;
    std::vector<std::string> statistics{"FloatmereRanking"};
    ScoreCap cap;
    double requestsPerSecond = 10;  // per client; 0 turns the limit off
    double requestBurst = 40;
    int threads = 128;  // a kept-alive connection holds a thread, so this bounds the open connections served
    Releases releases;
};

}  // namespace fm::server
