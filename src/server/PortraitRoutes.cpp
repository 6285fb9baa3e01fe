// Portraits: PUT /me/portrait uploads the caller's picture (the raw bytes as the body); GET
// /portraits/<name> hands it out. A name never changes its picture, so a fetched picture may be
// cached for good; in production the front serves the folder itself.
#include "server/ApiError.h"
#include "server/PortraitFormat.h"
#include "server/Routes.h"

namespace fm::server {

void AddPortraitRoutes(Router& router, ApiContext& context) {
    router.Add("PUT", "/me/portrait", "PUT /me/portrait", [&context](HttpRequest& request, HttpResponse& response) {
        Account account = context.store().Authenticate(context.CallerOf(request));
        if (request.body.size() > kMaxPortraitBytes)
            throw ApiError(413, "too_large", "a portrait may be at most " + std::to_string(kMaxPortraitBytes) + " bytes");
        PictureCheck picture = CheckPortrait(request.body);
        if (!picture.ok) throw ApiError(415, "unsupported_media_type", picture.problem);
        // The file is whole on disk before the account points at it; the account's earlier picture
        // goes only once nothing points at it.
        std::string name = PortraitFiles::NameFor(account.objectId, request.body, picture.extension);
        context.portraits().Save(name, request.body);
        std::string previous = context.store().SetPortrait(account.objectId, name);
        if (!previous.empty() && previous != name) context.portraits().Remove(previous);
        Reply(response, {{"avatar", context.PortraitUrl(name)}});
    });

    router.Add("GET", R"(/portraits/([0-9a-f]{64}\.(png|jpg)))", "GET /portraits/{name}",
               [&context](HttpRequest& request, HttpResponse& response) {
                   context.store().Admit(context.CallerOf(request));
                   auto bytes = context.portraits().Read(request.matches[1]);
                   if (!bytes) throw ApiError::NotFound("no such portrait");
                   response.SetHeader("Cache-Control", "public, max-age=31536000, immutable");
                   response.SetHeader("X-Content-Type-Options", "nosniff");
                   response.SetContent(std::move(*bytes), PortraitFiles::ContentTypeOf(request.matches[1]));
               });
}

}  // namespace fm::server
