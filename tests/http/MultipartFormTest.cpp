// The multipart form the browser's transport sends, read back by the server library the game server uses.
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/http/MultipartForm.h"

namespace fm {
namespace {

TEST(MultipartForm, TheServerReadsEveryFieldBack) {
    // The note holds boundary-like text, a line break with dashes and characters outside ASCII,
    // which would break a form that used a fixed boundary or altered its bytes. The boundary is
    // therefore made from the same fields that are encoded.
    const std::vector<HttpFormField> fields = {{"gameId", "com.floatmere.game"}, {"bundleVersionCode", "7"},
                                               {"note", "floatmere-form-boundary\r\n--x 小鸭"}, {"empty", ""}};
    const MultipartBody form = EncodeMultipartForm(fields, MakeFormBoundary(fields));
    httplib::Server server;
    std::map<std::string, std::string> received;
    server.Post("/form", [&](const httplib::Request& request, httplib::Response& response) {
        for (const auto& [name, file] : request.files) received[name] = file.content;
        response.set_content("{}", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    httplib::Client client("127.0.0.1", port);
    auto answer = client.Post("/form", form.body, form.contentType.c_str());
    server.stop();
    // Joining first means the map is read only after the handler's thread is done, and a failed
    // ASSERT cannot destroy a thread that is still joinable.
    serving.join();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    for (const auto& field : fields) EXPECT_EQ(received[field.name], field.value) << field.name;
}

TEST(MultipartForm, TheBoundaryAvoidsEveryField) {
    // The second value also rules out the first text with -1 added, so one fixed alternative is
    // not enough.
    const std::vector<HttpFormField> fields = {{"a", "floatmere-form-boundary"}, {"b", "floatmere-form-boundary-1"}};
    const std::string boundary = MakeFormBoundary(fields);
    for (const auto& field : fields) EXPECT_EQ(field.value.find(boundary), std::string::npos) << boundary;
}

}  // namespace
}  // namespace fm
