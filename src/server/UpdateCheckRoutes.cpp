// POST /get_version: the game's update check, a form with "gameId" and "bundleVersionCode".
#include "server/ApiError.h"
#include "server/FormData.h"
#include "server/Routes.h"
#include "server/Validation.h"

namespace fm::server {
namespace {

constexpr std::size_t kMaxGameIdLength = 128;

// Any type but multipart, a missing one included, is read as URL-encoded.
FormFields Form(const HttpRequest& request) {
    std::string type = request.Header("Content-Type");
    auto fields = IsMediaType(type, "multipart/form-data") ? ParseMultipart(request.body, type) : ParseUrlEncoded(request.body);
    if (!fields) throw ApiError::BadRequest("the form is malformed");
    return *fields;
}

// A form field; "" when it is absent.
std::string FormField(const FormFields& form, const std::string& name) {
    std::size_t count = form.count(name);
    if (count > 1) throw ApiError::BadRequest("the field \"" + name + "\" is given more than once");
    return count == 0 ? std::string() : form.find(name)->second;
}

}  // namespace

// The handler keeps a reference to `context`, which must therefore outlive the routes.
void AddUpdateCheckRoutes(Router& router, ApiContext& context) {
    router.Add("POST", "/get_version", "POST /get_version", [&context](HttpRequest& request, HttpResponse& response) {
        FormFields form = Form(request);
        std::string gameId = FormField(form, "gameId");
        if (gameId.empty() || gameId.size() > kMaxGameIdLength)
            throw ApiError::BadRequest("the form needs \"gameId\", 1 to 128 characters");
        // An absent field arrives here as "", which ParseDecimal refuses, so absent, malformed and
        // out-of-range codes share one answer.
        auto bundleVersionCode = ParseDecimal(FormField(form, "bundleVersionCode"), INT32_MIN, INT32_MAX);
        if (!bundleVersionCode)
            throw ApiError::BadRequest("the form needs \"bundleVersionCode\", a 32-bit integer in decimal");
        // Throws Refused when the address has spent its budget, so it comes before the release
        // lookup. A form refused above never gets here and is not counted by this call.
        context.store().Admit(context.CallerOf(request));

        auto newer = context.config().releases.NewerThan(gameId, *bundleVersionCode);
        // With no newer release the answer holds `update` alone; `version` and `note` come only
        // with 1.
        if (!newer) return Reply(response, {{"update", 0}});
        Reply(response, {{"update", 1}, {"version", newer->version}, {"note", newer->note}});
    });
}

}  // namespace fm::server
