#pragma once
// Typed reading of JSON data files with errors that name the file and the field, for example
//   assets/config/GameConfigData.json: field "maxLevel": expected an integer
// Every failure throws DataError; callers at a load boundary catch it and report its message.
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace fm {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Exit status of the program after a configuration error (a bad record, template or layout file).
inline constexpr int kConfigErrorStatus = 3;

class JsonReader {
public:
    JsonReader(const nlohmann::json& value, std::string file, std::string path = "");

    // Deepest nesting of lists and objects a data file may have. Deeper text is refused before it is
    // parsed, so neither parsing nor copying the tree can run out of stack or memory.
    static constexpr int kMaxFileDepth = 200;
    // Largest file read (our biggest is a few kilobytes).
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
    // Largest magnitude of a vector component: positions, sizes and scales never come near it, and
    // anything beyond would overflow the pixel arithmetic of drawing.
    static constexpr float kMaxVectorComponent = 1e6f;

    // Parses a whole file; a missing, unreadable, oversized, too deeply nested or malformed file
    // throws DataError.
    static nlohmann::json ParseFile(const std::string& path, const std::string& shownName);
    // The raw text of a data file; a missing, unreadable or oversized file throws DataError.
    static std::string ReadFile(const std::string& path, const std::string& shownName);
    // Parses text the same way; `shownName` names it in errors.
    static nlohmann::json Parse(std::string_view text, const std::string& shownName, int maxDepth = kMaxFileDepth);
    // True when lists and objects in `text` nest deeper than `maxDepth` (strings are skipped).
    static bool NestsDeeperThan(std::string_view text, int maxDepth);
    // Nesting depth of a value (a number or text is 0, [] is 1), counted no further than `limit` + 1.
    static int DepthOf(const nlohmann::json& value, int limit);

    bool Has(const char* key) const;
    int Int(const char* key) const;
    float Float(const char* key) const;
    bool Bool(const char* key) const;
    std::string String(const char* key) const;
    Vec2 Vector2(const char* key) const;
    Color Colour(const char* key) const;
    // Range-checked forms: a value outside [min, max] fails naming the field and the range.
    int Int(const char* key, int min, int max) const;
    float Float(const char* key, float min, float max) const;

    // Optional fields: the fallback when absent, an error when present with the wrong type.
    int Int(const char* key, int fallback) const { return Has(key) ? Int(key) : fallback; }
    float Float(const char* key, float fallback) const { return Has(key) ? Float(key) : fallback; }
    bool Bool(const char* key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
    std::string String(const char* key, const std::string& fallback) const { return Has(key) ? String(key) : fallback; }
    Vec2 Vector2(const char* key, Vec2 fallback) const { return Has(key) ? Vector2(key) : fallback; }
    Color Colour(const char* key, Color fallback) const { return Has(key) ? Colour(key) : fallback; }
    int Int(const char* key, int fallback, int min, int max) const { return Has(key) ? Int(key, min, max) : fallback; }
    float Float(const char* key, float fallback, float min, float max) const { return Has(key) ? Float(key, min, max) : fallback; }

    // A player-facing text of a record: the field's own text, which is the default language's, or the
    // current language's translation of it from the text table, keyed "<file name>#<field path>"
    // from this reader's root; a record's reader starts inside its "data"
    // ("StoryData.json#storyChapters[1].chapterItems[0].text").
    std::string Text(const char* key) const;
    std::string Text(const char* key, const std::string& fallback) const { return Has(key) ? Text(key) : fallback; }
    // The text table key of a record's text field, as Text looks it up.
    std::string TextKeyOf(const char* key) const;

    JsonReader Object(const char* key) const;
    std::vector<JsonReader> Array(const char* key) const;
    std::vector<std::string> StringArray(const char* key) const;
    // This value as a colour / an integer (for arrays of them).
    Color AsColour() const;
    int AsInt() const;
    int AsInt(int min, int max) const;
    // Fails when the field's value nests deeper than `maxDepth`.
    void CheckDepth(const char* key, int maxDepth) const;

    [[noreturn]] void Fail(const char* key, const std::string& problem) const;
    [[noreturn]] void FailHere(const std::string& problem) const;
    const std::string& File() const { return file_; }
    const nlohmann::json& Raw() const { return value_; }
    std::string PathOf(const char* key) const;

private:
    const nlohmann::json& Field(const char* key) const;

    const nlohmann::json& value_;
    std::string file_;
    std::string path_;
};

}  // namespace fm
