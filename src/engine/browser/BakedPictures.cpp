// The browser build's SvgRasterizer: it has no SVG library. The native build rasterised every SVG
// picture at the scales the browser's canvas draws (tools/web/BakeArt.cpp) into baked/<bucket>/ beside
// the art folder, with each picture's natural size in baked/sizes.json. A scale that was not baked is
// served by the nearest baked one, which the renderer scales (logged once per picture).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/gfx/SvgRasterizer.h"

namespace fm {
namespace fs = std::filesystem;
namespace {

struct Baked {
    std::vector<int> buckets;
    std::map<std::string, std::pair<float, float>> sizes;  // path under art/ -> natural size
};

// The art folder of `file` and the file's path under it: <root>/art/<path>.
std::optional<std::pair<fs::path, fs::path>> SplitAtArt(const fs::path& file) {
    fs::path root, relative;
    bool found = false;
    for (const fs::path& part : file) {
        if (found) relative /= part;
        else if (part == "art") found = true;
        else root /= part;
    }
    if (!found || relative.empty()) return std::nullopt;
    return std::make_pair(root, relative);
}

const Baked& BakedOf(const fs::path& root) {
    static std::map<fs::path, Baked> loaded;
    if (auto it = loaded.find(root); it != loaded.end()) return it->second;
    Baked& baked = loaded[root];
    std::ifstream in(root / "baked" / "sizes.json");
    nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) {
        Log::Error("{}: the baked pictures' sizes cannot be read", (root / "baked" / "sizes.json").string());
        return baked;
    }
    const nlohmann::json buckets = manifest.value("buckets", nlohmann::json::array());
    const nlohmann::json pictures = manifest.value("pictures", nlohmann::json::object());
    for (const auto& b : buckets)
        if (b.is_number_integer()) baked.buckets.push_back(b.get<int>());
    for (const auto& [path, size] : pictures.items())
        if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
            baked.sizes[path] = {size[0].get<float>(), size[1].get<float>()};
    return baked;
}

}  // namespace

SvgRasterizer::Result SvgRasterizer::LoadSvg(const fs::path& file, float scale) {
    Result result;
    auto split = SplitAtArt(file);
    const Baked* baked = split ? &BakedOf(split->first) : nullptr;
    const std::string key = split ? split->second.generic_string() : std::string();
    auto size = baked ? baked->sizes.find(key) : decltype(baked->sizes.end()){};
    if (!baked || size == baked->sizes.end() || baked->buckets.empty()) {
        result.error = "not baked for the browser build";
        return result;
    }
    const int wanted = std::max(1, static_cast<int>(std::ceil(scale * 32.0f - 0.01f)));
    const int bucket = *std::min_element(baked->buckets.begin(), baked->buckets.end(),
                                         [&](int a, int b) { return std::abs(a - wanted) < std::abs(b - wanted); });
    if (bucket != wanted) {
        static std::set<std::string> told;
        if (told.insert(key).second)
            Log::Info("picture {} is drawn at scale {:.3f} from the one baked at {:.3f}", key, wanted / 32.0f, bucket / 32.0f);
    }
    fs::path png = split->first / "baked" / std::to_string(bucket) / split->second;
    png.replace_extension(".png");
    result = LoadBitmap(png);
    result.naturalWidth = size->second.first;
    result.naturalHeight = size->second.second;
    return result;
}

}  // namespace fm
