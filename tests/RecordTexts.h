/*
 * Looks up one translation key by splitting it at the first '#', parsing the record file under
 * assets/config and walking "data" step by step, with nullopt for a failed step or an end value
 * that is not a string.
 */
#pragma once
// The text a translation key of a record names: "<record file>#<field path>", the path inside the
// record's "data" as JsonReader::Text keys it ("StoryData.json#storyChapters[1].chapterItems[0].text").
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace fm::test {

inline std::optional<std::string> RecordTextAt(const std::string& key) {
    size_t hash = key.find('#');
    if (hash == std::string::npos) return std::nullopt;
    std::filesystem::path file = AssetsDir() / "config" / key.substr(0, hash);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream raw;
    raw << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which fails the is_object check
    // below.
    nlohmann::json value = nlohmann::json::parse(raw.str(), nullptr, false);
    if (!value.is_object() || !value.contains("data")) return std::nullopt;
    // The assignment takes its right side by value, so the child is copied before its parent goes.
    value = value["data"];
    static const std::regex step(R"(([A-Za-z_][A-Za-z0-9_]*)|\[([0-9]+)\])");
    std::string path = key.substr(hash + 1);
    // The dots match neither alternative and are skipped: "a[1].b" gives a, 1, b.
    for (auto it = std::sregex_iterator(path.begin(), path.end(), step); it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched) {
            if (!value.is_object() || !value.contains((*it)[1].str())) return std::nullopt;
            value = value[(*it)[1].str()];
        } else {
            size_t index = std::stoul((*it)[2].str());
            if (!value.is_array() || index >= value.size()) return std::nullopt;
            value = value[index];
        }
    }
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

}  // namespace fm::test
