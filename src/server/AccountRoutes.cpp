// Device accounts: POST /accounts makes one; GET /me reads it; PUT /me/nickname names it.
#include "server/ApiError.h"
#include "server/Routes.h"
#include "server/Secrets.h"
#include "server/Validation.h"

namespace fm::server {
namespace {

nlohmann::json AccountJson(const ApiContext& context, const Account& account) {
    return {{"objectId", account.objectId},
            {"nickname", account.nickname},
            {"avatar", context.PortraitUrl(account.portraitId)}};
}

}  // namespace

void AddAccountRoutes(Router& router, ApiContext& context) {
    router.Add("POST", "/accounts", "POST /accounts", [&context](HttpRequest& request, HttpResponse& response) {
        ParseJsonObject(request.body, {});
        std::string token = NewToken();
        Account account = context.store().CreateAccount(context.CallerOf(request), NewObjectId(), HashToken(token));
        // The token travels in a header only, so it stays out of bodies that clients or proxies log.
        response.SetHeader("X-Account-Token", token);
        Reply(response, AccountJson(context, account), 201);
    });

    router.Add("GET", "/me", "GET /me", [&context](HttpRequest& request, HttpResponse& response) {
        Reply(response, AccountJson(context, context.store().Authenticate(context.CallerOf(request))));
    });

    router.Add("PUT", "/me/nickname", "PUT /me/nickname", [&context](HttpRequest& request, HttpResponse& response) {
        nlohmann::json body = ParseJsonObject(request.body, {"nickname"});
        std::string nickname = StringField(body, "nickname");
        CheckNickname(nickname);
        Reply(response, AccountJson(context, context.store().SetNickname(context.CallerOf(request), nickname)));
    });
}

}  // namespace fm::server
