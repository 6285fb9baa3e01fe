#include "engine/JsonReader.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fm {

JsonReader::JsonReader(const nlohmann::json& value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {}

nlohmann::json JsonReader::ParseFile(const std::string& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(fmt::format("{}: cannot be read", shownName));
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(fmt::format("{}: malformed JSON at byte {}", shownName, e.byte));
    }
}

std::string JsonReader::PathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

void JsonReader::Fail(const char* key, const std::string& problem) const {
    throw DataError(fmt::format("{}: field \"{}\": {}", file_, PathOf(key), problem));
}

void JsonReader::FailHere(const std::string& problem) const {
    if (path_.empty()) throw DataError(fmt::format("{}: {}", file_, problem));
    throw DataError(fmt::format("{}: field \"{}\": {}", file_, path_, problem));
}

bool JsonReader::Has(const char* key) const { return value_.is_object() && value_.contains(key); }

const nlohmann::json& JsonReader::Field(const char* key) const {
    if (!value_.is_object()) FailHere("expected an object");
    auto it = value_.find(key);
    if (it == value_.end()) Fail(key, "missing");
    return *it;
}

int JsonReader::Int(const char* key) const {
    const auto& v = Field(key);
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            Fail(key, "integer out of range");
        return static_cast<int>(i);
    }
    if (v.is_number_unsigned()) Fail(key, "integer out of range");
    Fail(key, "expected an integer");
}

float JsonReader::Float(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_number()) Fail(key, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(key, "expected a finite number");
    return static_cast<float>(d);
}

bool JsonReader::Bool(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_boolean()) Fail(key, "expected true or false");
    return v.get<bool>();
}

std::string JsonReader::String(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_string()) Fail(key, "expected a text");
    return v.get<std::string>();
}

Vec2 JsonReader::Vector2(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(key, "expected [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

Color JsonReader::AsColour() const {
    const auto& v = value_;
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) FailHere("expected a colour [r, g, b, a] of numbers 0..1");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) FailHere("expected a colour [r, g, b, a] of numbers 0..1");
        c[i] = v[i].get<float>();
        if (c[i] < 0 || c[i] > 1) FailHere("colour components must lie in 0..1");
    }
    return {c[0], c[1], c[2], c[3]};
}

Color JsonReader::Colour(const char* key) const { return JsonReader(Field(key), file_, PathOf(key)).AsColour(); }

JsonReader JsonReader::Object(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_object()) Fail(key, "expected an object");
    return JsonReader(v, file_, PathOf(key));
}

std::vector<JsonReader> JsonReader::Array(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_array()) Fail(key, "expected a list");
    std::vector<JsonReader> items;
    items.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) items.emplace_back(v[i], file_, PathOf(key) + "[" + std::to_string(i) + "]");
    return items;
}

std::vector<std::string> JsonReader::StringArray(const char* key) const {
    std::vector<std::string> out;
    for (auto& item : Array(key)) {
        if (!item.Raw().is_string()) item.FailHere("expected a text");
        out.push_back(item.Raw().get<std::string>());
    }
    return out;
}

}  // namespace fm
