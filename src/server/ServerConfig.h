#pragma once
// Everything the API is set up with; the command line fills it (ServerCommandLine), tests build it.
#include <string>
#include <vector>

#include "server/HttpServer.h"
#include "server/Releases.h"
#include "server/ScoreCap.h"
#include "server/Store.h"

namespace fm::server {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port (tests)
    // The address clients reach this server by, ending in "/"; portrait addresses start with it.
    // Empty: http://host:port/ of the bound socket.
    std::string publicUrl;
    std::vector<std::string> statistics{"FloatmereRanking"};
    ScoreCap cap;
    RateLimits limits;  // a perSecond of 0 turns that limit off
    HttpLimits http;
    std::string portraitDir;                  // where portrait files live
    std::vector<std::string> trustedProxies;  // peers whose X-Forwarded-For is believed
    std::vector<std::string> corsOrigins;     // browser origins allowed to call the API
    Releases releases;
    // Bests rank at once, as before replays were checked: only for trusted set-ups (tests, load
    // benchmarks, a game server nobody else reaches). Otherwise a best ranks once its replay is verified.
    bool rankUnverified = false;
};

}  // namespace fm::server
