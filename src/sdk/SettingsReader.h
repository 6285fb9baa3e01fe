#pragma once
// Lenient reading of a settings file: a field of the wrong type is reported and keeps its default, an
// unknown field is reported and ignored, and reading goes on. Messages name the file and the field:
//   deploy.json: field "mediaId": expected an integer; the default is kept
// Secret fields are checked for their type only; their values never appear in a message.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sdk/Secret.h"

namespace fm {

class SettingsReader {
public:
    // `where` names the file (and the section) in messages; problems are appended to `problems`.
    SettingsReader(const nlohmann::json& object, std::string where, std::vector<std::string>& problems);

    void Read(const char* key, std::string& out);
    void Read(const char* key, bool& out);
    void Read(const char* key, int& out);
    void Read(const char* key, int64_t& out);
    void Read(const char* key, double& out);
    void Read(const char* key, Secret& out);
    // An http:// or https:// address; anything else is reported and the default kept.
    void ReadUrl(const char* key, std::string& out);
    // A nested object to read with its own reader (null when absent or not an object, which is reported).
    const nlohmann::json* Object(const char* key);
    const nlohmann::json* Array(const char* key);

    // Reports every field that no Read asked for (a misspelt name would otherwise be silently ignored).
    void ReportUnknownFields();

    void Problem(const char* key, const std::string& what);
    const std::string& Where() const { return where_; }
    std::vector<std::string>& Problems() { return problems_; }

private:
    const nlohmann::json* Field(const char* key);

    const nlohmann::json& object_;
    std::string where_;
    std::vector<std::string>& problems_;
    std::set<std::string> seen_;
};

}  // namespace fm
