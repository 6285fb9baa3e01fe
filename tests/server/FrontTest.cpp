// The production front: Debian's nginx with the shipped configuration (src/server/deploy), a
// certificate the test makes, two server processes on one Redis behind it. The API's table of bad
// requests and a player's whole session run through it over TLS; portraits come from nginx itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "ApiFixture.h"
#include "TestPaths.h"
#include "BadRequests.h"

namespace fm::server::test {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error. For the site configuration,
// the first replacement in SiteConfig then throws; for nginx's error log, the failure message just
// has less in it.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped site configuration with this test's ports and folders in place of the production ones.
std::string SiteConfig(int tlsPort, const std::vector<int>& serverPorts, const fs::path& dir) {
    std::string site = ReadText(fs::path(FLOATMERE_SOURCE_DIR) / "src/server/deploy/nginx-floatmere.conf");
    // Changes the first occurrence only, in place, and throws when the text is absent, so an edit
    // to the shipped file cannot leave a production port or path in the test's copy unnoticed.
    auto replace = [&](const std::string& from, const std::string& to) {
        auto at = site.find(from);
        if (at == std::string::npos) throw std::runtime_error("the nginx configuration no longer has: " + from);
        site.replace(at, from.size(), to);
    };
    replace("listen 443 ssl http2;", "listen 127.0.0.1:" + std::to_string(tlsPort) + " ssl http2;");
    // Without this, nginx would also try to bind port 443 on every IPv6 address of the machine.
    replace("listen [::]:443 ssl http2;", "");
    // The trailing space is part of the match and is put back, so the port matches as a whole word
    // and whatever follows it on the line stays as shipped.
    replace("server 127.0.0.1:8081 ", "server 127.0.0.1:" + std::to_string(serverPorts[0]) + " ");
    replace("server 127.0.0.1:8082 ", "server 127.0.0.1:" + std::to_string(serverPorts[1]) + " ");
    replace("/etc/ssl/floatmere/fullchain.pem", (dir / "cert.pem").string());
    replace("/etc/ssl/floatmere/privkey.pem", (dir / "key.pem").string());
    replace("/var/lib/floatmere/portraits/", (dir / "portraits").string() + "/");
    return site;
}

class NginxProcess {
public:
    // Wraps the site in a main configuration that keeps the pid, logs and temporary files under
    // `dir`, away from the system's folders. With "daemon off" nginx stays in the foreground, so
    // the child process held here is nginx itself. Under root, "user root" keeps the workers from
    // switching to an unprivileged account that may not be able to read the test's folder.
    NginxProcess(const fs::path& dir, const std::string& site) {
        fs::create_directories(dir / "tmp");
        std::ofstream(dir / "site.conf") << site;
        std::ofstream(dir / "nginx.conf")
            << "daemon off;\nworker_processes 1;\n" << (geteuid() == 0 ? "user root;\n" : "")
            << "pid " << (dir / "nginx.pid").string() << ";\nerror_log " << (dir / "error.log").string() << " warn;\n"
            << "events { worker_connections 256; }\nhttp {\n  access_log " << (dir / "access.log").string() << ";\n"
            << "  client_body_temp_path " << (dir / "tmp").string() << "/body;\n  proxy_temp_path " << (dir / "tmp").string()
            << "/proxy;\n  fastcgi_temp_path " << (dir / "tmp").string() << "/fastcgi;\n  uwsgi_temp_path "
            << (dir / "tmp").string() << "/uwsgi;\n  scgi_temp_path " << (dir / "tmp").string() << "/scgi;\n"
            << "  include " << (dir / "site.conf").string() << ";\n}\n";
        // Both configuration streams were temporaries, closed at the end of their statements, so
        // the files are complete on disk before nginx reads them.
        process_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"/usr/sbin/nginx", "-p", dir.string(), "-c", (dir / "nginx.conf").string()}, dir, "nginx");
    }
    ChildProcess& process() { return *process_; }

private:
    std::unique_ptr<ChildProcess> process_;
};


TEST(FrontTest, TheApiRunsThroughNginxOverTlsAndPortraitsAreItsStaticFiles) {
    TempDir dir;
    ChildProcess certificate({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                              (dir.path() / "key.pem").string(), "-out", (dir.path() / "cert.pem").string()},
                             dir.path(), "openssl");
    ASSERT_EQ(certificate.Wait(), 0) << certificate.Stderr();

    RedisProcess redis(dir.path());
    // Picked before anything listens on it, because the servers need it in their public URL and
    // start before nginx.
    int tlsPort = FreeLoopbackPort();
    std::string publicUrl = "https://127.0.0.1:" + std::to_string(tlsPort) + "/";
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<int> serverPorts;
    for (int i = 0; i < 2; ++i) {
        servers.push_back(std::make_unique<ServerProcess>(
            std::vector<std::string>{"--port", "0", "--store", redis.Url(), "--portraits", (dir.path() / "portraits").string(),
                                     "--trusted-proxy", "127.0.0.1", "--public-url", publicUrl, "--rank-unverified"},
            dir.path()));
        serverPorts.push_back(servers.back()->port());
    }
    // Built after the servers, whose real ports (each asked for port 0) go into the site. Being
    // declared later, it is also destroyed before them and Redis.
    NginxProcess nginx(dir.path(), SiteConfig(tlsPort, serverPorts, dir.path()));
    ApiClient client("https://127.0.0.1:" + std::to_string(tlsPort), (dir.path() / "cert.pem").string());
    bool up = false;
    // Up to 200 tries with 25 ms between them, so about five seconds plus the time of the
    // requests.
    for (int i = 0; i < 200 && !up; ++i) {
        up = client.Get("/health").status == 200;
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(up) << "nginx did not answer: " << ReadText(dir.path() / "error.log") << nginx.process().Stderr();

    ExpectBadRequestsRefused(client);

    // A player's session, end to end.
    auto player = client.CreateAccount("前门");
    Answer submitted = client.Post(kBoard, {{"value", 777}}, player.token);
    ASSERT_EQ(submitted.status, 200) << submitted.raw;
    std::string png = TinyPng('n');
    Answer uploaded = client.Send("PUT", "/me/portrait", png, player.token, "image/png");
    ASSERT_EQ(uploaded.status, 200) << uploaded.raw;
    std::string avatar = uploaded.body["avatar"];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(avatar.rfind(publicUrl + "portraits/", 0), 0u) << avatar;
    Answer board = client.Get(kBoard);
    ASSERT_EQ(board.status, 200);
    EXPECT_EQ(board.body["entries"][0]["nickname"], "前门");
    EXPECT_EQ(board.body["entries"][0]["avatar"], avatar);

    std::string path = avatar.substr(publicUrl.size() - 1);
    auto picture = client.http().Get(path.c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, png);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(picture->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
    EXPECT_EQ(picture->get_header_value("Server").rfind("nginx", 0), 0u);
    Answer metrics = client.Get("/metrics");
    EXPECT_EQ(metrics.status, 404) << "the figures are not for the internet";
    EXPECT_EQ(metrics.body["error"], "not_found");

    // Both processes served, and neither was asked for the picture.
    std::string logs[2] = {servers[0]->process().Stderr(), servers[1]->process().Stderr()};
    for (const auto& log : logs) {
        // Finding answered requests here also shows that the log records them, which gives meaning
        // to the picture's absence below.
        EXPECT_NE(log.find(" 200"), std::string::npos) << "a server process got no request";
        EXPECT_EQ(log.find("GET " + path), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace fm::server::test
