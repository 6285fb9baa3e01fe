// Every kind of bad request gets a JSON error with its status, on both stores (and through the
// front: FrontTest runs the same table).
#include "ApiFixture.h"
#include "BadRequests.h"

namespace fm::server::test {
namespace {

// Sends a table of faulty requests to the API and checks that each is refused with the expected
// status and error code, and that the board and the account stay as they were. A row of kCases
// holds a request, the kind of token that goes with it and the expected answer;
// ExpectBadRequestsRefused sends the rows in order under one account, then reads both back. That
// function stands outside the unnamed namespace, so other files can call it with a client of their
// own. The last test writes raw bytes to the server's port to try faulty framing and headers.
enum class Token { None, Valid, Malformed, Unknown, NotBearer };

struct BadRequest {
    const char* what;
    const char* method;
    // Includes the query and its escapes: %2B is a plus, so a limit of +5 is refused although it
    // reads as a number, and %2F is a slash, which must not lead out of the portrait directory.
    std::string path;
    // A std::string keeps its own length, which picture data needs: a C string would end at the
    // first zero byte.
    std::string body;
    Token token;
    int status;
    // This code is compared exactly, while the message beside it only has to be there.
    const char* error;
    // Last and with a default, so JSON rows can leave it out. Portrait rows may name a picture
    // type and still expect 415, because the bytes decide: HTML sent as image/png is refused.
    std::string contentType = "application/json";
};

// Returns a changed copy of the same length, so only the content is wrong. XOR with a value other
// than 0 always changes the byte: 0x00 becomes 0x5a, for example. The index must be below the
// size.
std::string Corrupted(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    return bytes;
}

// Counts copies, not bytes: 17 times 鸭 is 17 characters in 51 bytes. An n of 0 or less gives an
// empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A best with its replay as the game sends it, fields in the order given.
const char* kFormType = "multipart/form-data; boundary=b0undary";
// The fields are a list of pairs and not a map, which lets a row give the value twice and keeps
// the order. Values are written as they are, so they must not contain the delimiter, and the
// delimiter must match the boundary in kFormType.
std::string Form(std::initializer_list<std::pair<std::string, std::string>> fields) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    // The two dashes after the delimiter end the form. Without them the body would be malformed,
    // and the rows would be refused for that instead of for the fault they name.
    return body + "--b0undary--\r\n";
}

// Some sizes and numbers lie just past a limit: the replay is 1 MiB plus one byte, and 2147483648
// is one above the largest signed 32-bit number. A literal followed by "cd" or "Bo" is split
// because a hex escape takes all the hex digits after it, so those letters would be read as part
// of the escape. A bad token is refused even where none is needed: the board can be read without a
// token, but with an unknown one the answer is 401.
const BadRequest kCases[] = {
    {"replay form without a version", "POST", "/leaderboard/FloatmereRanking", Form({{"value", "5"}, {"replay", "x"}}), Token::Valid, 400, "bad_request", kFormType},
    {"replay form without a replay", "POST", "/leaderboard/FloatmereRanking", Form({{"value", "5"}, {"version", "1"}}), Token::Valid, 400, "bad_request", kFormType},
    {"replay form with an unknown field", "POST", "/leaderboard/FloatmereRanking", Form({{"value", "5"}, {"version", "1"}, {"replay", "x"}, {"rank", "0"}}), Token::Valid, 400, "bad_request", kFormType},
    {"replay form with the value twice", "POST", "/leaderboard/FloatmereRanking", Form({{"value", "5"}, {"value", "9"}, {"version", "1"}, {"replay", "x"}}), Token::Valid, 400, "bad_request", kFormType},
    {"replay form with a value not a number", "POST", "/leaderboard/FloatmereRanking", Form({{"value", "5.5"}, {"version", "1"}, {"replay", "x"}}), Token::Valid, 400, "bad_request", kFormType},
    {"replay form with a version with a space", "POST", "/leaderboard/FloatmereRanking", Form({{"value", "5"}, {"version", "1 0"}, {"replay", "x"}}), Token::Valid, 400, "bad_request", kFormType},
    {"replay form with an overwrite not true or false", "POST", "/leaderboard/FloatmereRanking", Form({{"value", "5"}, {"overwrite", "1"}, {"version", "1"}, {"replay", "x"}}), Token::Valid, 400, "bad_request", kFormType},
    {"replay form malformed", "POST", "/leaderboard/FloatmereRanking", "--b0undary\r\nno headers", Token::Valid, 400, "bad_request", kFormType},
    {"replay above 1 MiB", "POST", "/leaderboard/FloatmereRanking", Form({{"value", "5"}, {"version", "1"}, {"replay", std::string((1 << 20) + 1, 'r')}}), Token::Valid, 413, "too_large", kFormType},
    {"replay body above its limit", "POST", "/leaderboard/FloatmereRanking", std::string(1052673, 'r'), Token::Valid, 413, "too_large", kFormType},
    {"a large body to another route", "PUT", "/me/nickname", std::string(132097, 'a'), Token::Valid, 413, "too_large"},
    {"account body not an object", "POST", "/accounts", "[1]", Token::None, 400, "bad_request"},
    {"account body with a field", "POST", "/accounts", R"({"nickname":"x"})", Token::None, 400, "bad_request"},
    {"no token", "GET", "/me", "", Token::None, 401, "unauthorized"},
    {"malformed token", "GET", "/me", "", Token::Malformed, 401, "unauthorized"},
    {"unknown token", "GET", "/me", "", Token::Unknown, 401, "unauthorized"},
    {"token not as Bearer", "GET", "/me", "", Token::NotBearer, 401, "unauthorized"},
    {"nickname missing", "PUT", "/me/nickname", "{}", Token::Valid, 400, "bad_request"},
    {"nickname a number", "PUT", "/me/nickname", R"({"nickname":7})", Token::Valid, 400, "bad_request"},
    {"nickname empty", "PUT", "/me/nickname", R"({"nickname":""})", Token::Valid, 400, "bad_request"},
    {"nickname 17 characters", "PUT", "/me/nickname", R"({"nickname":")" + Repeat("鸭", 17) + "\"}", Token::Valid, 400, "bad_request"},
    {"nickname with a control character", "PUT", "/me/nickname", R"({"nickname":"a\u0007b"})", Token::Valid, 400, "bad_request"},
    {"nickname not UTF-8", "PUT", "/me/nickname", "{\"nickname\":\"a\xff\"}", Token::Valid, 400, "bad_request"},
    {"nickname with a leading space", "PUT", "/me/nickname", R"({"nickname":" Bo"})", Token::Valid, 400, "bad_request"},
    {"nickname with a right-to-left override", "PUT", "/me/nickname", "{\"nickname\":\"ab\xe2\x80\xae" "cd\"}", Token::Valid, 400, "bad_request"},
    {"nickname with a zero-width space", "PUT", "/me/nickname", "{\"nickname\":\"a\xe2\x80\x8b\"}", Token::Valid, 400, "bad_request"},
    {"nickname with a byte order mark", "PUT", "/me/nickname", "{\"nickname\":\"\xef\xbb\xbf" "Bo\"}", Token::Valid, 400, "bad_request"},
    {"nickname with a line separator", "PUT", "/me/nickname", "{\"nickname\":\"a\xe2\x80\xa8" "b\"}", Token::Valid, 400, "bad_request"},
    {"nickname with a leading no-break space", "PUT", "/me/nickname", "{\"nickname\":\"\xc2\xa0" "Bo\"}", Token::Valid, 400, "bad_request"},
    {"nickname with a trailing thin space", "PUT", "/me/nickname", "{\"nickname\":\"Bo\xe2\x80\x89\"}", Token::Valid, 400, "bad_request"},
    {"nickname given twice", "PUT", "/me/nickname", R"({"nickname":"Ann","nickname":"Bo"})", Token::Valid, 400, "bad_request"},
    {"value given twice", "POST", "/leaderboard/FloatmereRanking", R"({"value":1,"value":9})", Token::Valid, 400, "bad_request"},
    {"nickname with a trailing ideographic space", "PUT", "/me/nickname", "{\"nickname\":\"Bo\xe3\x80\x80\"}", Token::Valid, 400, "bad_request"},
    {"body not JSON", "PUT", "/me/nickname", "nickname=Bo", Token::Valid, 400, "bad_request"},
    {"JSON body too large", "PUT", "/me/nickname", R"({"nickname":")" + std::string(5000, 'a') + "\"}", Token::Valid, 413, "too_large"},
    {"value missing", "POST", "/leaderboard/FloatmereRanking", "{}", Token::Valid, 400, "bad_request"},
    {"value fractional", "POST", "/leaderboard/FloatmereRanking", R"({"value":1.5})", Token::Valid, 400, "bad_request"},
    {"value a string", "POST", "/leaderboard/FloatmereRanking", R"({"value":"5"})", Token::Valid, 400, "bad_request"},
    {"value negative", "POST", "/leaderboard/FloatmereRanking", R"({"value":-1})", Token::Valid, 400, "bad_request"},
    {"value above 32 bits", "POST", "/leaderboard/FloatmereRanking", R"({"value":2147483648})", Token::Valid, 400, "bad_request"},
    {"value huge", "POST", "/leaderboard/FloatmereRanking", R"({"value":18446744073709551615})", Token::Valid, 400, "bad_request"},
    {"overwrite not a bool", "POST", "/leaderboard/FloatmereRanking", R"({"value":5,"overwrite":"yes"})", Token::Valid, 400, "bad_request"},
    {"a rank from the client", "POST", "/leaderboard/FloatmereRanking", R"({"value":5,"rank":0})", Token::Valid, 400, "bad_request"},
    {"another player's id", "POST", "/leaderboard/FloatmereRanking", R"({"value":5,"objectId":"0123456789abcdef01234567"})", Token::Valid, 400, "bad_request"},
    {"submit without a token", "POST", "/leaderboard/FloatmereRanking", R"({"value":5})", Token::None, 401, "unauthorized"},
    {"unknown statistic", "POST", "/leaderboard/OtherRanking", R"({"value":5})", Token::Valid, 404, "not_found"},
    {"statistic with odd characters", "GET", "/leaderboard/Floatmere-Ranking", "", Token::None, 404, "not_found"},
    {"limit 0", "GET", "/leaderboard/FloatmereRanking?limit=0", "", Token::None, 400, "bad_request"},
    {"limit 201", "GET", "/leaderboard/FloatmereRanking?limit=201", "", Token::None, 400, "bad_request"},
    {"limit not a number", "GET", "/leaderboard/FloatmereRanking?limit=ten", "", Token::None, 400, "bad_request"},
    {"limit with a plus", "GET", "/leaderboard/FloatmereRanking?limit=%2B5", "", Token::None, 400, "bad_request"},
    {"limit twice", "GET", "/leaderboard/FloatmereRanking?limit=1&limit=2", "", Token::None, 400, "bad_request"},
    {"skip negative", "GET", "/leaderboard/FloatmereRanking?skip=-1", "", Token::None, 400, "bad_request"},
    {"skip too far", "GET", "/leaderboard/FloatmereRanking?skip=10001", "", Token::None, 400, "bad_request"},
    {"query with a broken escape", "GET", "/leaderboard/FloatmereRanking?limit=%zz", "", Token::None, 400, "bad_request"},
    {"unknown query parameter", "GET", "/leaderboard/FloatmereRanking?rank=1", "", Token::None, 400, "bad_request"},
    {"reading a board with a bad token", "GET", "/leaderboard/FloatmereRanking", "", Token::Unknown, 401, "unauthorized"},
    {"own row before any submission", "GET", "/leaderboard/FloatmereRanking/me", "", Token::Valid, 404, "not_found"},
    {"unknown achievement", "POST", "/me/achievements/Ach_Nope", "", Token::Valid, 404, "not_found"},
    {"achievement with a body", "POST", "/me/achievements/Ach_Talk01", R"({"x":1})", Token::Valid, 400, "bad_request"},
    {"achievement without a token", "POST", "/me/achievements/Ach_Talk01", "", Token::None, 401, "unauthorized"},
    {"portrait not a picture", "PUT", "/me/portrait", "<html>hello</html>", Token::Valid, 415, "unsupported_media_type", "image/png"},
    {"portrait a GIF", "PUT", "/me/portrait", "GIF89a" + std::string(100, 'g'), Token::Valid, 415, "unsupported_media_type", "image/gif"},
    {"portrait empty", "PUT", "/me/portrait", "", Token::Valid, 415, "unsupported_media_type", "image/png"},
    {"portrait only a signature", "PUT", "/me/portrait", std::string("\x89PNG\r\n\x1a\n", 8), Token::Valid, 415, "unsupported_media_type", "image/png"},
    {"portrait whose header claims 65535 x 65535", "PUT", "/me/portrait", PngPicture(8, 8, 'a', 65535, 65535), Token::Valid, 415, "unsupported_media_type", "image/png"},
    {"portrait of 513 x 1 pixels", "PUT", "/me/portrait", PngPicture(513, 1), Token::Valid, 415, "unsupported_media_type", "image/png"},
    {"portrait whose pixels are fewer than its header says", "PUT", "/me/portrait", PngPicture(8, 8, 'a', 8, 9), Token::Valid, 415, "unsupported_media_type", "image/png"},
    {"portrait with a broken checksum", "PUT", "/me/portrait", Corrupted(TinyPng('c'), 40), Token::Valid, 415, "unsupported_media_type", "image/png"},
    {"portrait cut short", "PUT", "/me/portrait", TinyPng('d').substr(0, 60), Token::Valid, 415, "unsupported_media_type", "image/png"},
    {"portrait with bytes after its end", "PUT", "/me/portrait", TinyPng('e') + "<script>", Token::Valid, 415, "unsupported_media_type", "image/png"},
    {"JPEG portrait of 600 x 600", "PUT", "/me/portrait", JpegPicture(600, 600), Token::Valid, 415, "unsupported_media_type", "image/jpeg"},
    {"JPEG portrait without its end", "PUT", "/me/portrait", JpegPicture(64, 64).substr(0, 30), Token::Valid, 415, "unsupported_media_type", "image/jpeg"},
    {"JPEG start and nothing else", "PUT", "/me/portrait", std::string("\xff\xd8\xff\xe0", 4) + std::string(100, 'j'), Token::Valid, 415, "unsupported_media_type", "image/jpeg"},
    {"portrait too large", "PUT", "/me/portrait", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(128 * 1024, 'p'), Token::Valid, 413, "too_large", "image/png"},
    {"body above the server's limit", "PUT", "/me/portrait", std::string(200 * 1024, 'p'), Token::Valid, 413, "too_large", "image/png"},
    {"unknown portrait", "GET", "/portraits/0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef.png", "", Token::None, 404, "not_found"},
    {"portrait address not an id", "GET", "/portraits/..%2Fapi.sqlite3", "", Token::None, 404, "not_found"},
    {"update check without gameId", "POST", "/get_version", "bundleVersionCode=1", Token::None, 400, "bad_request", "application/x-www-form-urlencoded"},
    {"update check with a word for the build", "POST", "/get_version", "gameId=g&bundleVersionCode=one", Token::None, 400, "bad_request", "application/x-www-form-urlencoded"},
    {"update check build above 32 bits", "POST", "/get_version", "gameId=g&bundleVersionCode=99999999999", Token::None, 400, "bad_request", "application/x-www-form-urlencoded"},
    {"update check field twice", "POST", "/get_version", "gameId=g&gameId=h&bundleVersionCode=1", Token::None, 400, "bad_request", "application/x-www-form-urlencoded"},
    {"no such route", "GET", "/admin", "", Token::None, 404, "not_found"},
    {"wrong method", "DELETE", "/me", "", Token::Valid, 404, "not_found"},
};

}  // namespace

// The caller's server must start with an empty board, since the check after the loop expects no
// entries, and its request limits must allow the whole table, or later rows would get 429 instead
// of their own status. All rows share one account, so a new row must not be one that succeeds.
void ExpectBadRequestsRefused(ApiClient& client) {
    auto player = client.CreateAccount();
    for (const auto& c : kCases) {
        std::string token;
        switch (c.token) {
        case Token::None: break;
        case Token::Valid: token = player.token; break;
        // This one is wrong in form. The next has the form of a real token, 64 lower-case hex
        // characters, but belongs to no account. Both must give the same status and error code.
        case Token::Malformed: token = "not-a-token"; break;
        case Token::Unknown: token = std::string(64, 'a'); break;
        case Token::NotBearer: break;
        }
        httplib::Headers extra;
        // The token is a real one, only without the word Bearer before it, so the 401 shows that
        // the scheme is checked as well. It travels in the extra headers because token stays unset
        // for this kind.
        if (c.token == Token::NotBearer) extra.emplace("Authorization", player.token);
        Answer answer = client.Send(c.method, c.path, c.body, token, c.contentType, extra);
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.raw;
        // An ASSERT, because value() throws on JSON that is not an object. A failure returns from
        // this function, so the rest of the table and the checks after it do not run.
        ASSERT_TRUE(answer.body.is_object()) << c.what << ": " << answer.raw;
        // The body repeats the status. The default of 0 equals no expected status, so a missing
        // field fails here.
        EXPECT_EQ(answer.body.value("status", 0), c.status) << c.what;
        EXPECT_EQ(answer.body.value("error", ""), c.error) << c.what;
        EXPECT_FALSE(answer.body.value("message", "").empty()) << c.what;
    }
    // Nothing of the above reached the board or the account.
    EXPECT_TRUE(client.Get(kBoard).body["entries"].empty());
    // The nickname rows with a valid token all go to this account, which was never given a name,
    // so one stored in spite of its error answer would show here.
    EXPECT_EQ(client.Get("/me", player.token).body["nickname"], "");
}

namespace {

TEST_P(ApiTest, BadRequestsAreAnsweredWithJsonErrors) { ExpectBadRequestsRefused(client()); }

// Requests whose framing or headers the server refuses before any route sees them. Each is sent as
// raw bytes, since a client library would not write them.
TEST_P(ApiTest, AmbiguousOrOversizedRequestsAreRefusedBeforeTheyAreRead) {
    // Made first and used last: after all the refusals this account must still be served.
    auto player = client().CreateAccount();
    std::string manyHeaders;
    // The lines are short, so it is their number that is over the limit; the length of a single
    // line is tested by the X-Long case with its 9000 characters.
    for (int i = 0; i < 80; ++i) manyHeaders += "X-Filler-" + std::to_string(i) + ": x\r\n";
    struct Case {
        const char* what;
        std::string request;
        // Only the start of the status line, so the reason phrase after the code is not fixed.
        const char* statusLine;
    };
    // The first four cases leave it unclear where the body ends: a Content-Length given twice is
    // refused even if both are equal, and so is one beside chunked. Otherwise the server and a
    // proxy before it could see the end in different places and take leftover bytes for the next
    // request. The PUT announces 999999 bytes and sends none, so the 413 has to come from the
    // header alone; a server that waited for the body would not get it.
    const Case cases[] = {
        {"two Content-Length headers", "POST /accounts HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 400"},
        {"a Content-Length list", "POST /accounts HTTP/1.1\r\nHost: x\r\nContent-Length: 2, 2\r\n\r\n{}", "HTTP/1.1 400"},
        {"Content-Length beside chunked", "POST /accounts HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n{}",
         "HTTP/1.1 400"},
        {"a Transfer-Encoding other than chunked", "POST /accounts HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\n",
         "HTTP/1.1 400"},
        {"too many header lines", "GET /health HTTP/1.1\r\nHost: x\r\n" + manyHeaders + "\r\n", "HTTP/1.1 431"},
        {"a header too long", "GET /health HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n", "HTTP/1.1 431"},
        {"a body longer than any route takes", "PUT /me/portrait HTTP/1.1\r\nHost: x\r\nContent-Length: 999999\r\n\r\n",
         "HTTP/1.1 413"},
        {"not HTTP", "HELLO\r\n\r\n", "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        std::string answer = RawExchange(server().port(), c.request);
        EXPECT_EQ(answer.rfind(c.statusLine, 0), 0u) << c.what << ": " << answer.substr(0, 200);
        EXPECT_NE(answer.find("\"error\""), std::string::npos) << c.what << ": answered in the API's JSON";
    }
    // A chunked body of the right length is a body like any other.
    std::string chunked = RawExchange(server().port(),
                                      "POST /accounts HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                                      "2\r\n{}\r\n0\r\n\r\n");
    // The chunk of size 2 is the two bytes {} and the chunk of size 0 ends the body, so the route
    // sees an empty object, which it accepts, and makes an account. Chunked by itself is allowed;
    // only its mix with Content-Length is refused above.
    EXPECT_EQ(chunked.rfind("HTTP/1.1 201", 0), 0u) << chunked.substr(0, 200);
    EXPECT_EQ(client().Get("/me", player.token).status, 200) << "the server serves on";
}

}  // namespace
}  // namespace fm::server::test
