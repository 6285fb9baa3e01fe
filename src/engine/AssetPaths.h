#pragma once
// Turns the game's asset keys into files under the assets folder.
//   "SmokeParticle"                        -> templates/SmokeParticle.json  (object templates by name)
//   "Assets/Art/Images/Icons/star_3.png" -> art/Images/Icons/star_3.png, or the same stem as .svg/.json
// Only the first folder after "Assets/" is lower-cased (it names our top-level folder); the rest is kept.
// A key that is absolute or climbs out with ".." resolves to nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class AssetPaths {
public:
    // The file for a key with a folder ("Assets/..."), trying the exact name then `extensions` on its stem.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& assetsDir, const std::string& key,
                                                        const std::vector<std::string>& extensions = {".svg", ".png", ".json"});
    // The file of an object template by its name.
    static std::optional<std::filesystem::path> ResolveTemplate(const std::filesystem::path& assetsDir, const std::string& name);
    // The relative path a key maps to, before looking at the disk; nullopt for an unsafe key.
    static std::optional<std::filesystem::path> Relative(const std::string& key);
};

}  // namespace fm
