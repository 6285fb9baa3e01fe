/*
 * Copies fields of one JSON object into variables that already hold their defaults. Each read
 * looks its key up through Field, which also notes the key as known, and writes the output only
 * when the type fits; otherwise a message goes to the caller's list. ReportUnknownFields compares
 * the object with the noted keys, so it has to come after the last read.
 */
#include "sdk/SettingsReader.h"

#include <fmt/format.h>

#include "engine/http/HttpRequest.h"

namespace fm {

// The object and the problem list are kept by reference, so both must outlive the reader.
SettingsReader::SettingsReader(const nlohmann::json& object, std::string where, std::vector<std::string>& problems)
    : object_(object), where_(std::move(where)), problems_(problems) {}

void SettingsReader::Problem(const char* key, const std::string& what) {
    problems_.push_back(fmt::format("{}: field \"{}\": {}", where_, key, what));
}

const nlohmann::json* SettingsReader::Field(const char* key) {
    // Noted before the lookup, so a field of the wrong type is reported once for its type and not
    // again as unknown.
    seen_.insert(key);
    auto it = object_.find(key);
    // A null counts as absent: the default stays and nothing is reported.
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
}

void SettingsReader::Read(const char* key, std::string& out) {
    if (const auto* v = Field(key)) {
        if (v->is_string()) out = v->get<std::string>();
        else Problem(key, "expected a text; the default is kept");
    }
}

void SettingsReader::Read(const char* key, bool& out) {
    if (const auto* v = Field(key)) {
        if (v->is_boolean()) out = v->get<bool>();
        else Problem(key, "expected true or false; the default is kept");
    }
}

void SettingsReader::Read(const char* key, int& out) {
    if (const auto* v = Field(key)) {
        // The range is checked on the 64-bit value before narrowing: 3000000000 is an integer but
        // above INT32_MAX (2147483647), so it is reported and not cut down.
        if (v->is_number_integer() && v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX) out = v->get<int>();
        else Problem(key, "expected an integer; the default is kept");
    }
}

void SettingsReader::Read(const char* key, int64_t& out) {
    if (const auto* v = Field(key)) {
        if (v->is_number_integer()) out = v->get<int64_t>();
        else Problem(key, "expected an integer; the default is kept");
    }
}

void SettingsReader::Read(const char* key, double& out) {
    if (const auto* v = Field(key)) {
        // Integers pass as well, so 4 and 4.5 both fit.
        if (v->is_number()) out = v->get<double>();
        else Problem(key, "expected a number; the default is kept");
    }
}

void SettingsReader::Read(const char* key, Secret& out) {
    if (const auto* v = Field(key)) {
        if (v->is_string()) out = Secret(v->get<std::string>());
        else Problem(key, "expected a text; the default is kept");
    }
}

void SettingsReader::ReadUrl(const char* key, std::string& out) {
    // Starts as the default, so an absent or mistyped field leaves it equal to out and ends at the
    // comparison below, with any type problem already reported by Read.
    std::string value = out;
    Read(key, value);
    if (value == out) return;
    // An empty text is accepted, so a file can clear a default address.
    if (value.empty() || IsHttpAddress(value)) out = value;
    else Problem(key, "expected an http:// or https:// address; the default is kept");
}

const nlohmann::json* SettingsReader::Object(const char* key) {
    const auto* v = Field(key);
    if (v && !v->is_object()) {
        Problem(key, "expected an object; the defaults are kept");
        return nullptr;
    }
    // Points into the object given to the constructor, so it is valid only while that object lives
    // unchanged.
    return v;
}

const nlohmann::json* SettingsReader::Array(const char* key) {
    const auto* v = Field(key);
    if (v && !v->is_array()) {
        Problem(key, "expected a list; the default is kept");
        return nullptr;
    }
    return v;
}

void SettingsReader::ReportUnknownFields() {
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!seen_.count(it.key())) problems_.push_back(fmt::format("{}: unknown field \"{}\" ignored", where_, it.key()));
}

}  // namespace fm
