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

void AddAccountRoutes(httplib::Server& server, ApiContext& context) {
    server.Post("/accounts", [&context](const httplib::Request& request, httplib::Response& response) {
        context.LimitByAddress(request);
        ParseJsonObject(request.body, {});
        Account account{NewObjectId(), "", ""};
        std::string token = NewToken();
        context.store().CreateAccount(account.objectId, HashToken(token), context.Now());
        // The token travels in a header only, so it stays out of bodies that clients or proxies log.
        response.set_header("X-Account-Token", token);
        Reply(response, AccountJson(context, account), 201);
    });

    server.Get("/me", [&context](const httplib::Request& request, httplib::Response& response) {
        Reply(response, AccountJson(context, context.Authenticate(request)));
    });

    server.Put("/me/nickname", [&context](const httplib::Request& request, httplib::Response& response) {
        Account account = context.Authenticate(request);
        nlohmann::json body = ParseJsonObject(request.body, {"nickname"});
        account.nickname = StringField(body, "nickname");
        CheckNickname(account.nickname);
        context.store().SetNickname(account.objectId, account.nickname);
        Reply(response, AccountJson(context, account));
    });
}

}  // namespace fm::server
