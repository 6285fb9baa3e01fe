// Achievements: GET /achievements lists the game's; GET /me/achievements says which the caller has
// reached; POST /me/achievements/<id> reaches one (again is fine and changes nothing).
#include "server/AchievementIds.h"
#include "server/ApiError.h"
#include "server/Routes.h"
#include "server/Validation.h"

namespace fm::server {

void AddAchievementRoutes(Router& router, ApiContext& context) {
    router.Add("GET", "/achievements", "GET /achievements", [&context](HttpRequest& request, HttpResponse& response) {
        // Nothing from the store goes into this answer; the call comes first so that an exception
        // from it takes the place of the list.
        context.store().Admit(context.CallerOf(request));
        Reply(response, {{"achievements", kAchievementIds}});
    });

    router.Add("GET", "/me/achievements", "GET /me/achievements", [&context](HttpRequest& request, HttpResponse& response) {
        auto reached = context.store().Achievements(context.CallerOf(request));
        nlohmann::json list = nlohmann::json::array();
        // Walks the game's list rather than the store's records, so unreached achievements appear
        // too, the order is fixed, and a record with an id outside the list is left out.
        for (auto id : kAchievementIds) {
            auto found = std::find_if(reached.begin(), reached.end(), [&](const auto& r) { return r.id == id; });
            nlohmann::json item = {{"id", id}, {"reached", found != reached.end()}};
            // The field is absent, not null or zero, while the achievement is unreached.
            if (found != reached.end()) item["reachedAt"] = found->reachedAtMs;
            list.push_back(item);
        }
        Reply(response, {{"achievements", list}});
    });

    router.Add("POST", R"(/me/achievements/([A-Za-z0-9_]{1,32}))", "POST /me/achievements/{id}",
               [&context](HttpRequest& request, HttpResponse& response) {
                   std::string id = request.matches[1];
                   // Ach_Score04 fits the pattern but is not in the list, so it ends here as a 404
                   // and is never recorded.
                   if (!IsAchievementId(id)) throw ApiError::NotFound("no achievement \"" + id + "\"");
                   // The result is dropped; a body this throws on leaves the achievement
                   // unrecorded.
                   ParseJsonObject(request.body, {});
                   bool newly = context.store().Reach(context.CallerOf(request), id);
                   Reply(response, {{"id", id}, {"reached", true}, {"newlyReached", newly}});
               });
}

}  // namespace fm::server
