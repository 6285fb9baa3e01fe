#pragma once
// The API's routes, one group per file. Handlers answer with Reply and report every failure by
// throwing ApiError (or StoreError); ApiServer turns those into JSON error answers.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "server/ApiContext.h"

namespace fm::server {

inline void Reply(httplib::Response& response, const nlohmann::json& body, int status = 200) {
    response.status = status;
    // Replace, not throw, should a text that is not UTF-8 ever reach an answer.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

void AddUpdateCheckRoutes(httplib::Server& server, ApiContext& context);
void AddAccountRoutes(httplib::Server& server, ApiContext& context);
void AddLeaderboardRoutes(httplib::Server& server, ApiContext& context);
void AddAchievementRoutes(httplib::Server& server, ApiContext& context);
void AddPortraitRoutes(httplib::Server& server, ApiContext& context);

}  // namespace fm::server
