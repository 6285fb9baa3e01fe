#pragma once
// The API's routes: a method, a path pattern (a regular expression over the whole decoded path) and
// a label for the metrics and the log, e.g. "GET /leaderboard/{statistic}".
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "server/HttpMessage.h"

namespace fm::server {

class Router {
public:
    using Handler = std::function<void(HttpRequest&, HttpResponse&)>;
    struct Route {
        std::string method;
        std::regex pattern;
        std::string label;
        Handler handler;
    };

    void Add(std::string method, const std::string& pattern, std::string label, Handler handler);
    // The route taking the request, its groups copied into request.matches; none when no route does.
    const Route* Find(HttpRequest& request) const;
    // The methods some route takes on `path` (empty: no such path).
    std::vector<std::string> MethodsFor(const std::string& path) const;

private:
    std::vector<Route> routes_;
};

}  // namespace fm::server
