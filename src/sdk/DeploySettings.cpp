/*
 * Builds the deployment settings from one JSON file and then the environment, so a later source
 * replaces an earlier one. Load picks the file, lets ReadFile and ReadEnvironment fill the same
 * settings object, and normalises the two server addresses last. Refused input does not stop the
 * load: it becomes a text in the problems list and the earlier value stays. Report writes that
 * list and a summary in which secrets appear only as set or not set.
 */
#include "sdk/DeploySettings.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "engine/http/HttpRequest.h"
#include "sdk/SettingsReader.h"

namespace fm {
namespace {

std::string WithTrailingSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

std::pair<int, int> LineAndColumn(const std::string& text, size_t byte) {
    int line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; column = 1; }
        else ++column;
    }
    return {line, column};
}

// A missing file is no problem and leaves the defaults. The settings are untouched until the whole
// text has parsed as an object, so a broken file cannot apply half of its fields.
void ReadFile(const std::filesystem::path& path, DeploySettings& s, std::vector<std::string>& problems) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        problems.push_back(fmt::format("{}: cannot be read; every deployment setting keeps its default", DeploySettings::kFileName));
        return;
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // Only the place: the parser's own message quotes what it last read, which may be a secret.
        auto [line, column] = LineAndColumn(text.str(), e.byte);
        problems.push_back(fmt::format("{}: not valid JSON near line {}, column {}; every deployment setting keeps its default",
                                       DeploySettings::kFileName, line, column));
        return;
    } catch (const nlohmann::json::exception&) {
        // A number no double can hold (1e400) is refused by the parser without a place.
        problems.push_back(fmt::format("{}: holds a number out of range; every deployment setting keeps its default",
                                       DeploySettings::kFileName));
        return;
    }
    if (!root.is_object()) {
        problems.push_back(fmt::format("{}: expected an object of settings; every deployment setting keeps its default",
                                       DeploySettings::kFileName));
        return;
    }
    SettingsReader r(root, DeploySettings::kFileName, problems);
    r.ReadUrl("serverUrl", s.serverUrl);
    r.ReadUrl("platformServerUrl", s.platformServerUrl);
    r.Read("appId", s.appId);
    r.Read("clientId", s.clientId);
    r.Read("clientToken", s.clientToken);
    r.Read("mediaId", s.mediaId);
    r.Read("mediaKey", s.mediaKey);
    r.Read("channel", s.channel);
    r.ReadUrl("storePageUrl", s.storePageUrl);
    if (const auto* spaces = r.Object("adSpaces")) {
        SettingsReader sr(*spaces, std::string(DeploySettings::kFileName) + " adSpaces", problems);
        for (auto it = spaces->begin(); it != spaces->end(); ++it) {
            int id = 0;
            sr.Read(it.key().c_str(), id);
            // Only an integer earns an entry; otherwise the 0 that id starts with could be stored
            // as a space id.
            if (it->is_number_integer()) s.adSpaces[it.key()] = id;
        }
    }
    r.ReportUnknownFields();

    struct stat info {};
    // This runs before the environment is read, so only secrets from the file count. Mode 0640 has
    // the group read bit and is reported, 0600 is not; the settings are kept either way.
    bool holdsSecrets = !s.clientToken.Empty() || !s.mediaKey.Empty();
    if (holdsSecrets && stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRGRP | S_IROTH)))
        problems.push_back(fmt::format("{}: holds secrets but other users may read it (chmod 600 keeps them to you)",
                                       DeploySettings::kFileName));
}

// An empty variable counts as unset and cannot clear a value from the file.
void ReadEnvironment(const DeploySettings::Environment& env, DeploySettings& s, std::vector<std::string>& problems) {
    auto text = [&](const char* name, std::string& out) {
        if (auto v = env(name); v && !v->empty()) out = *v;
    };
    auto url = [&](const char* name, std::string& out) {
        if (auto v = env(name); v && !v->empty()) {
            if (IsHttpAddress(*v)) out = *v;
            else problems.push_back(fmt::format("environment {}: expected an http:// or https:// address; ignored", name));
        }
    };
    auto secret = [&](const char* name, Secret& out) {
        if (auto v = env(name); v && !v->empty()) out = Secret(*v);
    };
    url("FLOATMERE_SERVER_URL", s.serverUrl);
    url("FLOATMERE_PLATFORM_SERVER_URL", s.platformServerUrl);
    text("FLOATMERE_APP_ID", s.appId);
    text("FLOATMERE_CLIENT_ID", s.clientId);
    secret("FLOATMERE_CLIENT_TOKEN", s.clientToken);
    if (auto v = env("FLOATMERE_MEDIA_ID"); v && !v->empty()) {
        char* end = nullptr;
        long long id = std::strtoll(v->c_str(), &end, 10);
        // strtoll leaves end at the first character it did not use: "5001234" stops at the
        // terminator and is taken, "500x" stops at x and is refused.
        if (end && *end == '\0') s.mediaId = id;
        else problems.push_back("environment FLOATMERE_MEDIA_ID: expected an integer; ignored");
    }
    secret("FLOATMERE_MEDIA_KEY", s.mediaKey);
    text("FLOATMERE_CHANNEL", s.channel);
    url("FLOATMERE_STORE_PAGE_URL", s.storePageUrl);
}

}  // namespace

DeploySettings::Environment DeploySettings::ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        // The value is copied because the pointer from getenv may stop being valid when the
        // environment changes.
        return std::string(v);
    };
}

std::filesystem::path DeploySettings::FindFile(const Folders& folders) {
    std::error_code ec;
    // The first match wins and the two files are never merged. An empty folder is skipped because
    // joining it with the name would give a path relative to the working directory.
    for (const auto* folder : {&folders.config, &folders.data})
        if (!folder->empty() && std::filesystem::exists(*folder / kFileName, ec)) return *folder / kFileName;
    return {};
}

DeploySettings::Loaded DeploySettings::Load(const Folders& folders, const Environment& env) {
    Loaded loaded;
    loaded.file = FindFile(folders);
    if (!loaded.file.empty()) ReadFile(loaded.file, loaded.settings, loaded.problems);
    if (env) ReadEnvironment(env, loaded.settings, loaded.problems);
    // Done after both sources, so request paths can be appended directly wherever the address came
    // from; an empty address stays empty and still means unset.
    loaded.settings.serverUrl = WithTrailingSlash(loaded.settings.serverUrl);
    loaded.settings.platformServerUrl = WithTrailingSlash(loaded.settings.platformServerUrl);
    return loaded;
}

bool DeploySettings::OverrideServerUrl(const std::string& url, std::vector<std::string>& problems) {
    if (!IsHttpAddress(url)) {
        problems.push_back("--server: expected an http:// or https:// address; the configured server is kept");
        return false;
    }
    // The slash is added here again because this runs outside Load.
    serverUrl = WithTrailingSlash(url);
    return true;
}

std::string DeploySettings::Summary() const {
    auto shown = [](const std::string& v) { return v.empty() ? std::string("none") : v; };
    auto address = [](const std::string& v) { return v.empty() ? std::string("none") : RedactUrl(v); };
    auto set = [](const Secret& v) { return v.Empty() ? "not set" : "set"; };
    return fmt::format("deploy: server {}, platform server {}, app id {}, client id {}, client token {}, media id {}, "
                       "media key {}, channel {}, store page {}, {} ad spaces",
                       address(serverUrl), address(platformServerUrl), shown(appId), shown(clientId), set(clientToken),
                       mediaId, set(mediaKey), shown(channel), address(storePageUrl), adSpaces.size());
}

void DeploySettings::Loaded::Report() const {
    // The first problems tell what is wrong; thousands more (a generated file gone wrong) only flood the log.
    constexpr size_t kShown = 20;
    for (size_t i = 0; i < std::min(problems.size(), kShown); ++i) Log::Error(problems[i]);
    // With 25 problems, 20 are logged and this line stands for the other 5.
    if (problems.size() > kShown)
        Log::Error("{}: {} more problems of the same file are not listed", kFileName, problems.size() - kShown);
    if (!file.empty()) Log::Info("deploy settings from {}", file.string());
    Log::Info(settings.Summary());
}

}  // namespace fm
