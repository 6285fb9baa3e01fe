/*
 * Turns the bytes of a data file into a JSON tree, then reads typed values from it, turning each
 * problem it finds into a DataError. Text passes a size cap, a bracket scan for depth and an
 * event-driven parse that knows its current field. A reader is then a light view: a reference to
 * one node plus the file name and field path used in messages. The getters go through Field, check
 * type and range, and fail with that path; Object and Array make readers of child nodes with a
 * longer path. Nothing is copied from the tree until a value is returned.
 */
#include "engine/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/TextTable.h"

namespace fm {

// Keeps a reference to `value`, not a copy, so the parsed tree must outlive this reader and those
// made from it; a temporary must not be passed and the reader kept.
JsonReader::JsonReader(const nlohmann::json& value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {}

nlohmann::json JsonReader::ParseFile(const std::string& path, const std::string& shownName) {
    return Parse(ReadFile(path, shownName), shownName);
}

std::string JsonReader::ReadFile(const std::string& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(fmt::format("{}: cannot be read", shownName));
    std::string text;
    char chunk[65536];
    // The last, partly filled read reports failure, so gcount keeps its bytes: 70000 bytes arrive
    // as 65536, then 4464, then 0 ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        // Checked after each chunk, so memory use exceeds the limit by one chunk at most.
        if (text.size() > kMaxFileBytes) throw DataError(fmt::format("{}: larger than {} bytes", shownName, kMaxFileBytes));
    }
    // End of file and a read error both end the loop; without this check an error would pass off
    // cut-off text as the whole file.
    if (in.bad()) throw DataError(fmt::format("{}: cannot be read", shownName));
    return text;
}

// A plain loop without recursion, so hostile depth costs no stack. It only counts brackets and
// does not validate: a stray closer may push the depth below zero, but the parser refuses the text
// at that closer anyway.
bool JsonReader::NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string and brackets
            // after it stay uncounted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

namespace {

// Builds the tree like the library's own reader and keeps track of where it is, so an error can name
// the field ("data.maxLevel", "children[2].size") as well as the byte.
class FieldTrackingReader {
public:
    using json = nlohmann::json;

    FieldTrackingReader(json& result, const std::string& shownName) : dom_(result, true), shownName_(shownName) {}

    bool null() { return Value(dom_.null()); }
    bool boolean(bool b) { return Value(dom_.boolean(b)); }
    bool number_integer(json::number_integer_t v) { return Value(dom_.number_integer(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return Value(dom_.number_unsigned(v)); }
    bool number_float(json::number_float_t v, const json::string_t& text) { return Value(dom_.number_float(v, text)); }
    bool string(json::string_t& v) { return Value(dom_.string(v)); }
    bool binary(json::binary_t& v) { return Value(dom_.binary(v)); }
    bool start_object(std::size_t n) {
        levels_.push_back({false, 0, ""});
        return dom_.start_object(n);
    }
    bool key(json::string_t& k) {
        // The key stays until the next one, so an error just after a value still names the field
        // last read.
        levels_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() {
        // The level goes first because the closed object counts as one element of the list around
        // it: in [{"a":1},{"b":?}] the index moves to 1 and the error names "[1].b".
        levels_.pop_back();
        return Value(dom_.end_object());
    }
    bool start_array(std::size_t n) {
        levels_.push_back({true, 0, ""});
        return dom_.start_array(n);
    }
    bool end_array() {
        levels_.pop_back();
        return Value(dom_.end_array());
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        std::string field = Field();
        // 406 is the library's id for a number too large for a double, such as 1e999; the text is
        // well formed, so it gets its own message.
        if (e.id == 406) {
            std::string where = field.empty() ? "" : fmt::format("field \"{}\": ", field);
            throw DataError(fmt::format("{}: {}number out of range ({})", shownName_, where, token));
        }
        std::string near = field.empty() ? "" : fmt::format(" (in field \"{}\")", field);
        throw DataError(fmt::format("{}: malformed JSON at byte {}{}", shownName_, position, near));
    }

private:
    struct Level {
        bool isArray;
        size_t index;
        std::string key;
    };

    // Runs after each finished value, so in a list the index is that of the element expected next:
    // after [1, 2, it is 2.
    bool Value(bool ok) {
        if (!levels_.empty() && levels_.back().isArray) ++levels_.back().index;
        return ok;
    }
    std::string Field() const {
        std::string path;
        for (const Level& level : levels_) {
            if (level.isArray) path += fmt::format("[{}]", level.index);
            else if (!level.key.empty()) path += (path.empty() ? "" : ".") + level.key;
        }
        return path;
    }

    // This type is in the library's detail namespace, outside its public interface, so check it
    // when upgrading the library.
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    const std::string& shownName_;
    std::vector<Level> levels_;
};

}  // namespace

nlohmann::json JsonReader::Parse(std::string_view text, const std::string& shownName, int maxDepth) {
    if (NestsDeeperThan(text, maxDepth))
        throw DataError(fmt::format("{}: nested deeper than {} levels", shownName, maxDepth));
    nlohmann::json result;
    FieldTrackingReader reader(result, shownName);
    try {
        // The result needs no check, since parse_error throws rather than returning false. Text
        // after the first complete value is an error too.
        nlohmann::json::sax_parse(text, &reader);
    } catch (const DataError&) {
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw DataError(fmt::format("{}: unreadable JSON ({})", shownName, e.what()));
    }
    return result;
}

int JsonReader::DepthOf(const nlohmann::json& value, int limit) {
    if (!value.is_structured() || value.empty()) return value.is_structured() ? 1 : 0;
    // Stops the recursion. For [[1]] with limit 1, the inner list is reached with limit 0 and
    // gives 1, so the whole gives 2, which is limit + 1 and enough to show the excess.
    if (limit <= 0) return 1;
    int deepest = 0;
    for (const auto& item : value) {
        deepest = std::max(deepest, DepthOf(item, limit - 1));
        if (deepest >= limit) break;
    }
    return 1 + deepest;
}

std::string JsonReader::PathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

// Only the file name enters the key, without its folder, so files with translated texts need
// distinct names.
std::string JsonReader::TextKeyOf(const char* key) const {
    return std::filesystem::path(file_).filename().string() + "#" + PathOf(key);
}

std::string JsonReader::Text(const char* key) const {
    // Read before the lookup so that a missing or non-text field fails even when a translation
    // exists.
    std::string own = String(key);
    if (const std::string* translated = TextTable::Shared().Translation(TextKeyOf(key))) return *translated;
    return own;
}

void JsonReader::Fail(const char* key, const std::string& problem) const {
    throw DataError(fmt::format("{}: field \"{}\": {}", file_, PathOf(key), problem));
}

void JsonReader::FailHere(const std::string& problem) const {
    if (path_.empty()) throw DataError(fmt::format("{}: {}", file_, problem));
    throw DataError(fmt::format("{}: field \"{}\": {}", file_, path_, problem));
}

// A field holding null counts as present, so the optional getters report a wrong type for it
// instead of using the fallback.
bool JsonReader::Has(const char* key) const { return value_.is_object() && value_.contains(key); }

const nlohmann::json& JsonReader::Field(const char* key) const {
    if (!value_.is_object()) FailHere("expected an object");
    auto it = value_.find(key);
    if (it == value_.end()) Fail(key, "missing");
    return *it;
}

namespace {

// An integer of 32 bits, or the reason it is not one.
std::optional<int> AsInt32(const nlohmann::json& v, std::string& problem) {
    // Unsigned values come first: read as int64_t, 18446744073709551615 would turn into -1 and
    // pass the range check below.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            problem = "integer out of range";
            return std::nullopt;
        }
        return static_cast<int>(v.get<uint64_t>());
    }
    // A number written with a fraction or exponent is a float to the library, so 3.0 is refused
    // here.
    if (!v.is_number_integer()) {
        problem = "expected an integer";
        return std::nullopt;
    }
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
        problem = "integer out of range";
        return std::nullopt;
    }
    return static_cast<int>(i);
}

// A number that fits a float, or the reason it does not.
std::optional<float> AsFloat(const nlohmann::json& v, std::string& problem) {
    if (!v.is_number()) {
        problem = "expected a number";
        return std::nullopt;
    }
    double d = v.get<double>();
    // 1e39 is a finite double but beyond the largest float, and converting it would be undefined
    // behaviour.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        problem = "expected a finite number";
        return std::nullopt;
    }
    return static_cast<float>(d);
}

}  // namespace

int JsonReader::Int(const char* key) const {
    std::string problem;
    if (auto i = AsInt32(Field(key), problem)) return *i;
    Fail(key, problem);
}

// Both ends are allowed. Three arguments mean a range without a fallback; the four-argument form
// takes the fallback before the range.
int JsonReader::Int(const char* key, int min, int max) const {
    int i = Int(key);
    if (i < min || i > max) Fail(key, fmt::format("must lie in {}..{}", min, max));
    return i;
}

int JsonReader::AsInt() const {
    std::string problem;
    if (auto i = AsInt32(value_, problem)) return *i;
    FailHere(problem);
}

int JsonReader::AsInt(int min, int max) const {
    int i = AsInt();
    if (i < min || i > max) FailHere(fmt::format("must lie in {}..{}", min, max));
    return i;
}

float JsonReader::Float(const char* key) const {
    std::string problem;
    if (auto f = AsFloat(Field(key), problem)) return *f;
    Fail(key, problem);
}

float JsonReader::Float(const char* key, float min, float max) const {
    float f = Float(key);
    if (!(f >= min && f <= max)) Fail(key, fmt::format("must lie in {}..{}", min, max));
    return f;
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
    // Must precede the indexing below, because reading past the end of a const list is undefined.
    if (!v.is_array() || v.size() != 2) Fail(key, "expected [x, y]");
    std::string problem;
    auto x = AsFloat(v[0], problem), y = AsFloat(v[1], problem);
    if (!x || !y) Fail(key, "expected [x, y]");
    if (std::fabs(*x) > kMaxVectorComponent || std::fabs(*y) > kMaxVectorComponent)
        Fail(key, fmt::format("components must lie in -{0}..{0}", kMaxVectorComponent));
    return {*x, *y};
}

Color JsonReader::AsColour() const {
    const auto& v = value_;
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) FailHere("expected a colour [r, g, b, a] of numbers 0..1");
    // Alpha stays 1 when only three numbers are given: [1, 0.5, 0] becomes {1, 0.5, 0, 1}.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) FailHere("expected a colour [r, g, b, a] of numbers 0..1");
        double d = v[i].get<double>();
        // The negated form also refuses NaN, which would slip through d < 0 || d > 1.
        if (!(d >= 0 && d <= 1)) FailHere("colour components must lie in 0..1");
        c[i] = static_cast<float>(d);
    }
    return {c[0], c[1], c[2], c[3]};
}

Color JsonReader::Colour(const char* key) const { return JsonReader(Field(key), file_, PathOf(key)).AsColour(); }

void JsonReader::CheckDepth(const char* key, int maxDepth) const {
    // DepthOf counts no further than maxDepth + 1, so the walk down is bounded however deep the
    // value is.
    if (DepthOf(Field(key), maxDepth) > maxDepth) Fail(key, fmt::format("nested deeper than {} levels", maxDepth));
}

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
    // Gives paths such as "children[2]", which PathOf extends to "children[2].size". Text table
    // keys are built from these paths, so changing the format would lose translations.
    for (size_t i = 0; i < v.size(); ++i) items.emplace_back(v[i], file_, PathOf(key) + "[" + std::to_string(i) + "]");
    return items;
}

std::vector<std::string> JsonReader::StringArray(const char* key) const {
    std::vector<std::string> out;
    for (auto& item : Array(key)) {
        // Fails through the item's own reader, so the message names the index of the wrong
        // element.
        if (!item.Raw().is_string()) item.FailHere("expected a text");
        out.push_back(item.Raw().get<std::string>());
    }
    return out;
}

}  // namespace fm
