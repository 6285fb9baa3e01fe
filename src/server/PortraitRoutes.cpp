// Portraits: PUT /me/portrait uploads the caller's picture (the raw bytes as the body); GET
// /portraits/<id> hands it out. Each upload gets a new address, so a fetched picture never changes
// and may be cached for good.
#include "server/ApiError.h"
#include "server/PortraitFormat.h"
#include "server/Routes.h"
#include "server/Secrets.h"

namespace fm::server {

void AddPortraitRoutes(httplib::Server& server, ApiContext& context) {
    server.Put("/me/portrait", [&context](const httplib::Request& request, httplib::Response& response) {
        Account account = context.Authenticate(request);
        if (request.body.size() > kMaxPortraitBytes)
            throw ApiError(413, "too_large", "a portrait may be at most " + std::to_string(kMaxPortraitBytes) + " bytes");
        auto type = PortraitContentType(request.body);
        if (!type) throw ApiError(415, "unsupported_media_type", "a portrait must be a PNG or JPEG picture");
        std::string portraitId = NewPortraitId();
        context.store().SetPortrait(account.objectId, portraitId, Portrait{*type, request.body});
        Reply(response, {{"avatar", context.PortraitUrl(portraitId)}});
    });

    server.Get(R"(/portraits/([0-9a-f]{32}))", [&context](const httplib::Request& request, httplib::Response& response) {
        context.LimitByAddress(request);
        auto portrait = context.store().FindPortrait(request.matches[1]);
        if (!portrait) throw ApiError::NotFound("no such portrait");
        response.set_header("Cache-Control", "public, max-age=31536000, immutable");
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_content(portrait->bytes, portrait->contentType);
    });
}

}  // namespace fm::server
