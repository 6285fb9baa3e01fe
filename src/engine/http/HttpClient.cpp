/*
 * Builds an HttpRequest for each kind of call and passes it to Start with a function that
 * interprets the raw answer. Once a transfer finishes, that function runs on the worker thread, so
 * parsing and decoding don't hold up a frame, and the typed result is then posted to the main
 * thread. Errors from the transfer pass through the interpreters unchanged.
 */
#include "engine/http/HttpClient.h"

#include "engine/App.h"

namespace fm {
namespace {

HttpResult<nlohmann::json> ParseJson(HttpResult<HttpResponse> raw) {
    if (!raw) return raw.Error();
    // With exceptions off, malformed text yields a discarded value instead of throwing on the
    // worker. An empty body is malformed too: a 204 that Send reports as a success ends here as
    // BadBody with status 204.
    nlohmann::json parsed = nlohmann::json::parse(raw.Value().body, nullptr, false);
    if (parsed.is_discarded())
        return HttpError{HttpError::Kind::BadBody, raw.Value().status, "answer is not JSON", {}};
    return parsed;
}

}  // namespace

HttpClient& HttpClient::Of(App& app) {
    if (auto* client = app.GetModule<HttpClient>()) return *client;
    auto client = std::make_unique<HttpClient>(app.Completions());
    // Taken before the move, which leaves `client` null.
    HttpClient& ref = *client;
    app.AddModule(std::move(client));
    return ref;
}

// The destructor calls Stop again, which returns early once stopping_ is set and the worker
// joined.
void HttpClient::Shutdown(App&) { Stop(); }

HttpCall<HttpResponse> HttpClient::Send(HttpRequest request) {
    return Start<HttpResponse>(std::move(request), [](HttpResult<HttpResponse> raw) { return raw; });
}

HttpCall<nlohmann::json> HttpClient::PostForm(std::string url, std::vector<HttpFormField> fields,
                                              std::vector<HttpHeader> headers, HttpLimits limits) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = std::move(url);
    request.form = std::move(fields);
    request.headers = std::move(headers);
    request.headers.push_back({"Accept", "application/json"});
    request.limits = limits;
    return Start<nlohmann::json>(std::move(request), ParseJson);
}

HttpCall<nlohmann::json> HttpClient::GetJson(std::string url, std::vector<HttpHeader> headers, HttpLimits limits) {
    HttpRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.headers.push_back({"Accept", "application/json"});
    request.limits = limits;
    return Start<nlohmann::json>(std::move(request), ParseJson);
}

HttpCall<nlohmann::json> HttpClient::PostJson(std::string url, const nlohmann::json& body,
                                              std::vector<HttpHeader> headers, HttpLimits limits) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = std::move(url);
    // Serialised on the calling thread, so `body` need not outlive this call.
    request.body = body.dump();
    request.headers = std::move(headers);
    request.headers.push_back({"Accept", "application/json"});
    request.headers.push_back({"Content-Type", "application/json"});
    request.limits = limits;
    return Start<nlohmann::json>(std::move(request), ParseJson);
}

HttpCall<ImageDownload> HttpClient::GetImage(std::string url, HttpLimits limits) {
    HttpRequest request;
    request.url = std::move(url);
    request.limits = limits;
    return Start<ImageDownload>(std::move(request), [](HttpResult<HttpResponse> raw) -> HttpResult<ImageDownload> {
        if (!raw) return raw.Error();
        HttpResult<Image> decoded = DecodeImage(raw.Value().body);
        if (!decoded) return decoded.Error();
        // The body may be moved out only now, because DecodeImage reads it through a view.
        return ImageDownload{decoded.Value(), std::make_shared<const std::string>(std::move(raw.Value().body))};
    });
}

}  // namespace fm
