/*
 * Maps a key in two stages: Relative judges and rewrites the text without touching the disk, then
 * the two resolvers look for a regular file and return nullopt when there is none.
 */
#include "engine/AssetPaths.h"

#include <algorithm>
#include <cctype>

namespace fm {
namespace fs = std::filesystem;

std::optional<fs::path> AssetPaths::Relative(const std::string& key) {
    if (key.empty() || key.find('\0') != std::string::npos || key.find('\\') != std::string::npos) return std::nullopt;
    fs::path p(key);
    if (p.is_absolute()) return std::nullopt;
    for (const auto& part : p)
        if (part == ".." || part == ".") return std::nullopt;
    auto it = p.begin();
    // "Assets/Art/Images/a.png" drops "Assets" and becomes "art/Images/a.png"; "Assets" alone
    // leaves nothing and is refused below.
    if (it != p.end() && *it == "Assets") ++it;
    fs::path out;
    bool first = true;
    for (; it != p.end(); ++it) {
        std::string part = it->string();
        if (first) {
            std::transform(part.begin(), part.end(), part.begin(), [](unsigned char c) { return std::tolower(c); });
            first = false;
        }
        out /= part;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<fs::path> AssetPaths::Resolve(const fs::path& assetsDir, const std::string& key,
                                            const std::vector<std::string>& extensions) {
    auto rel = Relative(key);
    if (!rel) return std::nullopt;
    // With an error code, a failed disk check counts as no file instead of throwing.
    std::error_code ec;
    fs::path exact = assetsDir / *rel;
    if (fs::is_regular_file(exact, ec)) return exact;
    fs::path stem = exact;
    stem.replace_extension();
    for (const auto& ext : extensions) {
        fs::path candidate = stem;
        // Appends to the name itself; /= would turn the extension into a subfolder entry.
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> AssetPaths::ResolveTemplate(const fs::path& assetsDir, const std::string& name) {
    if (name.find('/') != std::string::npos) return Resolve(assetsDir, name, {".json"});
    // Used only as a check. The path below takes the name unchanged, since Relative would turn
    // "SmokeParticle" into "smokeparticle".
    auto rel = Relative(name);
    if (!rel) return std::nullopt;
    std::error_code ec;
    fs::path file = assetsDir / "templates" / (name + ".json");
    if (fs::is_regular_file(file, ec)) return file;
    return std::nullopt;
}

}  // namespace fm
