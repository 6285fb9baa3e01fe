#pragma once
// Typed reading of JSON data files with errors that name the file and the field, for example
//   assets/config/GameConfigData.json: field "maxLevel": expected an integer
// Every failure throws DataError; callers at a load boundary catch it and report its message.
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace fm {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonReader {
public:
    JsonReader(const nlohmann::json& value, std::string file, std::string path = "");

    // Parses a whole file; a missing, unreadable or malformed file throws DataError.
    static nlohmann::json ParseFile(const std::string& path, const std::string& shownName);

    bool Has(const char* key) const;
    int Int(const char* key) const;
    float Float(const char* key) const;
    bool Bool(const char* key) const;
    std::string String(const char* key) const;
    Vec2 Vector2(const char* key) const;
    Color Colour(const char* key) const;

    // Optional fields: the fallback when absent, an error when present with the wrong type.
    int Int(const char* key, int fallback) const { return Has(key) ? Int(key) : fallback; }
    float Float(const char* key, float fallback) const { return Has(key) ? Float(key) : fallback; }
    bool Bool(const char* key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
    std::string String(const char* key, const std::string& fallback) const { return Has(key) ? String(key) : fallback; }
    Vec2 Vector2(const char* key, Vec2 fallback) const { return Has(key) ? Vector2(key) : fallback; }
    Color Colour(const char* key, Color fallback) const { return Has(key) ? Colour(key) : fallback; }

    JsonReader Object(const char* key) const;
    std::vector<JsonReader> Array(const char* key) const;
    std::vector<std::string> StringArray(const char* key) const;
    // This value as a colour / vector (for arrays of them).
    Color AsColour() const;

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
