// Achievements: GET /achievements lists the game's; GET /me/achievements says which the caller has
// reached; POST /me/achievements/<id> reaches one (again is fine and changes nothing).
#include "server/AchievementIds.h"
#include "server/ApiError.h"
#include "server/Routes.h"
#include "server/Validation.h"

namespace fm::server {

// The handlers keep a reference to context, so it must outlive the server's use of them.
void AddAchievementRoutes(httplib::Server& server, ApiContext& context) {
    server.Get("/achievements", [&context](const httplib::Request& request, httplib::Response& response) {
        context.LimitByAddress(request);
        Reply(response, {{"achievements", kAchievementIds}});
    });

    server.Get("/me/achievements", [&context](const httplib::Request& request, httplib::Response& response) {
        Account account = context.Authenticate(request);
        auto reached = context.store().Achievements(account.objectId);
        nlohmann::json list = nlohmann::json::array();
        // Walks the game's list and not the store's, so every achievement appears once, in a fixed
        // order, whether reached or not. A stored id outside the list is left out.
        for (auto id : kAchievementIds) {
            auto found = std::find_if(reached.begin(), reached.end(), [&](const auto& r) { return r.id == id; });
            nlohmann::json item = {{"id", id}, {"reached", found != reached.end()}};
            // Present only on reached items, so a client has to look at "reached" before reading
            // the time.
            if (found != reached.end()) item["reachedAt"] = found->reachedAtMs;
            list.push_back(item);
        }
        Reply(response, {{"achievements", list}});
    });

    server.Post(R"(/me/achievements/([A-Za-z0-9_]{1,32}))",
                [&context](const httplib::Request& request, httplib::Response& response) {
                    Account account = context.Authenticate(request);
                    std::string id = request.matches[1];
                    // The route pattern limits only the form of the name. Ach_Score09 fits it but
                    // is not in the list, so it is answered with 404 before anything is stored.
                    if (!IsAchievementId(id)) throw ApiError::NotFound("no achievement \"" + id + "\"");
                    // Called for its check alone, as no field is expected. It stands before Reach
                    // so that a body it throws on records nothing.
                    ParseJsonObject(request.body, {});
                    // Tells a first reach from a repeat; both are answered with "reached" true.
                    bool newly = context.store().Reach(account.objectId, id, context.Now());
                    Reply(response, {{"id", id}, {"reached", true}, {"newlyReached", newly}});
                });
}

}  // namespace fm::server
