#pragma once
// The API's routes, one group per file. Handlers answer with Reply and report every failure by
// throwing ApiError (or the store's Refused and StoreError); ApiServer turns those into JSON errors.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

#include "server/ApiContext.h"
#include "server/Router.h"

namespace fm::server {

inline void Reply(HttpResponse& response, const nlohmann::json& body, int status = 200) {
    response.status = status;
    // Replace, not throw, should a text that is not UTF-8 ever reach an answer.
    response.SetContent(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                        "application/json; charset=utf-8");
}

// A best may come with the compressed replay of its game (POST /leaderboard/<statistic>, multipart).
inline constexpr std::size_t kMaxReplayUpload = 1024 * 1024;
inline constexpr std::size_t kMaxReplayUploadBody = kMaxReplayUpload + 4096;  // with the form's other fields
bool IsReplayUpload(std::string_view method, std::string_view target);

void AddUpdateCheckRoutes(Router& router, ApiContext& context);
void AddAccountRoutes(Router& router, ApiContext& context);
void AddLeaderboardRoutes(Router& router, ApiContext& context);
void AddAchievementRoutes(Router& router, ApiContext& context);
void AddPortraitRoutes(Router& router, ApiContext& context);

}  // namespace fm::server
