/*
 * Keeps the routes in the order they were added and matches each request against them one by one.
 */
#include "server/Router.h"

namespace fm::server {

void Router::Add(std::string method, const std::string& pattern, std::string label, Handler handler) {
    routes_.push_back({std::move(method), std::regex(pattern), std::move(label), std::move(handler)});
}

const Router::Route* Router::Find(HttpRequest& request) const {
    for (const auto& route : routes_) {
        std::smatch groups;
        // The pattern must match the whole path, and the first route that fits wins, so a narrow
        // pattern has to be added before a broader one with the same method.
        if (route.method != request.method || !std::regex_match(request.path, groups, route.pattern)) continue;
        request.matches.assign(groups.begin(), groups.end());
        return &route;
    }
    return nullptr;
}

std::vector<std::string> Router::MethodsFor(const std::string& path) const {
    std::vector<std::string> methods;
    for (const auto& route : routes_)
        if (std::regex_match(path, route.pattern)) methods.push_back(route.method);
    return methods;
}

}  // namespace fm::server
