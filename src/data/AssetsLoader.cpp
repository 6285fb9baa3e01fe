/*
 * Does the file work at once, on the caller's thread, and puts off only the handover, which goes
 * through the App's completion queue. Templates and scenes share one cache of parsed templates. A
 * missing template or image gives a null result and the game runs on, while a malformed template
 * also asks the App to quit. LoadRecords neither logs nor quits: it reports through
 * RecordSet::error and leaves the rest to its caller.
 */
#include "data/AssetsLoader.h"

#include <algorithm>
#include <map>

#include "data/ConfigRecord.h"
#include "engine/JsonReader.h"

namespace fm {
namespace fs = std::filesystem;
namespace {

std::map<std::string, std::shared_ptr<const ObjectTemplate>>& TemplateCache() {
    static std::map<std::string, std::shared_ptr<const ObjectTemplate>> cache;
    return cache;
}

// Gives the path as messages show it, relative to the folder above the assets:
// game/assets/config/a.json becomes assets/config/a.json. A bare "assets" has no parent, so the
// working directory stands in; if no relative path can be found, the full one is used.
std::string Shown(const fs::path& assetsDir, const fs::path& file) {
    std::error_code ec;
    fs::path rel = fs::relative(file, assetsDir.parent_path().empty() ? fs::path(".") : assetsDir.parent_path(), ec);
    return ec || rel.empty() ? file.string() : rel.string();
}

}  // namespace

// A template still held elsewhere lives on through its shared_ptr; the next load of its key parses
// the file again.
void AssetsLoader::ClearCache() { TemplateCache().clear(); }

std::shared_ptr<const ObjectTemplate> AssetsLoader::LoadTemplateNow(const std::string& key) {
    auto& cache = TemplateCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const fs::path& assetsDir = App::Current().GetOptions().assetsDir;
    auto file = AssetPaths::ResolveTemplate(assetsDir, key);
    if (!file) {
        Log::Error("object template \"{}\" not found", key);
        return nullptr;
    }
    try {
        std::string shown = Shown(assetsDir, *file);
        auto parsed = ObjectTemplate::Parse(JsonReader::ParseFile(file->string(), shown), shown);
        // Only a success is cached. After a failure the next call for the key looks for the file
        // and logs again.
        cache[key] = parsed;
        return parsed;
    } catch (const DataError& e) {
        // A broken template is a configuration error like a broken record: the game stops and says why.
        Log::Error("{}", e.what());
        App::Current().Quit(kConfigErrorStatus);
        return nullptr;
    }
}

AsyncValue<std::shared_ptr<const ObjectTemplate>> AssetsLoader::LoadTemplateAsync(const std::string& path) {
    AsyncValue<std::shared_ptr<const ObjectTemplate>> result;
    DeliverLater(result, LoadTemplateNow(path));
    return result;
}

AsyncValue<std::shared_ptr<AssetsLoader::Image>> AssetsLoader::LoadIconAsync(const std::string& path) {
    AsyncValue<std::shared_ptr<Image>> result;
    // The path "coin" gives the key "Assets/Art/Images/coin". The Image carries just this key and
    // the file found for it; no pixels are read here.
    std::string key = std::string(ICON_PATH) + path;
    std::shared_ptr<Image> image;
    if (auto file = AssetPaths::Resolve(App::Current().GetOptions().assetsDir, key, {".svg", ".png"}))
        image = std::make_shared<Image>(Image{key, *file});
    else
        Log::Error("image \"{}\" not found", key);
    DeliverLater(result, std::move(image));
    return result;
}

AsyncValue<std::shared_ptr<AssetsLoader::SceneInstance>> AssetsLoader::LoadSceneAsync(const std::string& path, LoadSceneMode mode) {
    AsyncValue<std::shared_ptr<SceneInstance>> result;
    auto tmpl = LoadTemplateNow(path);
    // The scene takes effect with the delivery, on a later frame, like every other load.
    App::Current().Completions().Post([result, tmpl, mode, path] {
        std::shared_ptr<SceneInstance> instance;
        if (tmpl) {
            Scene& scene = App::Current().GetScene();
            // Done only with the new template in hand, so a scene that is missing or can't be
            // parsed leaves the present objects standing.
            if (mode == LoadSceneMode::Single) scene.UnloadSceneObjects();
            try {
                instance = std::make_shared<SceneInstance>(SceneInstance{ObjectRef(tmpl->Instantiate(scene, nullptr)), path});
            } catch (const DataError& e) {
                Log::Error("{}", e.what());
                App::Current().Quit(kConfigErrorStatus);
            }
        }
        // Reached on failure too, with a null instance, so whoever waits for the scene gets an
        // answer.
        result.Set(instance);
    });
    return result;
}

std::shared_ptr<AssetsLoader::RecordSet> AssetsLoader::LoadRecords(const fs::path& assetsDir, const std::string& label) {
    auto set = std::make_shared<RecordSet>();
    fs::path dir = assetsDir / "config";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        set->error = Shown(assetsDir, dir) + ": folder missing";
        return set;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is not defined; sorting fixes the order of the records and which problem is
    // met first.
    std::sort(files.begin(), files.end());
    try {
        for (const auto& file : files) {
            std::string shown = Shown(assetsDir, file);
            nlohmann::json json = JsonReader::ParseFile(file.string(), shown);
            JsonReader root(json, shown);
            auto labels = root.StringArray("labels");
            // The file has been parsed by now, so broken JSON or bad labels fail the whole load
            // even in a file meant for another label. If no file carries the label, the set comes
            // back empty with no error.
            if (std::find(labels.begin(), labels.end(), label) == labels.end()) continue;
            set->records.push_back(ConfigRecordTypes::Instance().Parse(json, shown));
        }
        // Waits until the last file is read, so a record is checked against the full set,
        // including records from later paths.
        for (const auto& record : set->records) record->CheckLinks(set->records);
    } catch (const DataError& e) {
        // All or nothing: one bad file or link empties the set, so a caller never works with part
        // of the records.
        set->records.clear();
        set->error = e.what();
    }
    return set;
}

AsyncValue<std::shared_ptr<AssetsLoader::RecordSet>> AssetsLoader::LoadRecordsAsync(const std::string& label) {
    AsyncValue<std::shared_ptr<RecordSet>> result;
    DeliverLater(result, LoadRecords(App::Current().GetOptions().assetsDir, label));
    return result;
}

}  // namespace fm
