// POST /get_version: the game's update check, a form with "gameId" and "bundleVersionCode".
#include "server/ApiError.h"
#include "server/Routes.h"
#include "server/Validation.h"

namespace fm::server {
namespace {

constexpr std::size_t kMaxGameIdLength = 128;

// A form field from a multipart form or a URL-encoded one; "" when it is absent.
std::string FormField(const httplib::Request& request, const std::string& name) {
    // Multipart fields are held in request.files and URL-encoded ones among the parameters, so
    // counting and reading must go to the same place.
    std::size_t count = request.is_multipart_form_data() ? request.files.count(name) : request.get_param_value_count(name);
    if (count > 1) throw ApiError::BadRequest("the field \"" + name + "\" is given more than once");
    if (count == 0) return {};
    return request.is_multipart_form_data() ? request.get_file_value(name).content : request.get_param_value(name);
}

}  // namespace

// The handler keeps a reference to context, which must therefore outlive the server's use of the
// route.
void AddUpdateCheckRoutes(httplib::Server& server, ApiContext& context) {
    server.Post("/get_version", [&context](const httplib::Request& request, httplib::Response& response) {
        context.LimitByAddress(request);
        std::string gameId = FormField(request, "gameId");
        // The length is counted in bytes; an absent field arrives here as an empty string and is
        // refused the same way.
        if (gameId.empty() || gameId.size() > kMaxGameIdLength)
            throw ApiError::BadRequest("the form needs \"gameId\", 1 to 128 characters");
        std::string code = FormField(request, "bundleVersionCode");
        // Absent, non-decimal and out-of-range codes all come back as none and get the same error;
        // negative codes down to INT32_MIN pass.
        auto bundleVersionCode = ParseDecimal(code, INT32_MIN, INT32_MAX);
        if (!bundleVersionCode)
            throw ApiError::BadRequest("the form needs \"bundleVersionCode\", a 32-bit integer in decimal");

        auto newer = context.config().releases.NewerThan(gameId, *bundleVersionCode);
        if (!newer) return Reply(response, {{"update", 0}});
        Reply(response, {{"update", 1}, {"version", newer->version}, {"note", newer->note}});
    });
}

}  // namespace fm::server
