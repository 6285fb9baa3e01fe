/*
 * Reads the table of newest builds from JSON and compares a client's build number against it. Load
 * checks each entry before passing it to Set and throws at the first bad one, so a caller gets a
 * complete table or none. NewerThan then only looks up the map.
 */
#include "server/Releases.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace fm::server {

Releases Releases::Load(const std::filesystem::path& file) {
    auto fail = [&](const std::string& why) { return std::runtime_error("releases file " + file.string() + ": " + why); };
    std::ifstream in(file);
    if (!in) throw fail("cannot be read");
    // The false turns off the parser's exceptions; bad JSON comes back as a discarded value, so
    // the error can name the file.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded()) throw fail("is not valid JSON");
    if (!root.is_object() || !root.contains("games") || !root["games"].is_object())
        throw fail("needs an object \"games\" of game ids");
    Releases releases;
    for (const auto& [gameId, entry] : root["games"].items()) {
        std::string where = "games." + gameId;
        if (!entry.is_object()) throw fail(where + " must be an object");
        const auto code = entry.find("bundleVersionCode");
        // The type is tested before the value is read, because get would throw its own error on a
        // string. A number written 7.0 is a float and is refused.
        if (code == entry.end() || !code->is_number_integer() || code->get<std::int64_t>() < INT32_MIN ||
            code->get<std::int64_t>() > INT32_MAX)
            throw fail(where + ".bundleVersionCode must be a 32-bit integer");
        const auto version = entry.find("version");
        if (version == entry.end() || !version->is_string() || version->get<std::string>().empty())
            throw fail(where + ".version must be a non-empty string");
        const auto note = entry.find("note");
        if (note != entry.end() && !note->is_string()) throw fail(where + ".note must be a string");
        releases.Set(gameId, {code->get<std::int64_t>(), version->get<std::string>(),
                              note == entry.end() ? "" : note->get<std::string>()});
    }
    return releases;
}

// With 7 listed, a client at 6 gets the release, while one at 7 or 8 gets nothing.
std::optional<Release> Releases::NewerThan(const std::string& gameId, std::int64_t bundleVersionCode) const {
    auto found = games_.find(gameId);
    if (found == games_.end() || found->second.bundleVersionCode <= bundleVersionCode) return std::nullopt;
    return found->second;
}

}  // namespace fm::server
