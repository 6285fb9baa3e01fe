#pragma once
// Asynchronous loading of assets by key. Every load completes on a later frame: the result is handed
// over through the main-thread completion queue, so a caller always sees the frame end first.
// A failed load logs an error and completes with an empty result; nothing is retried.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/AssetPaths.h"
#include "engine/Log.h"
#include "engine/ObjectTemplate.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace fm {

class ConfigRecord;

class AssetsLoader {
public:
    static constexpr const char* ICON_PATH = "Assets/Art/Images/";

    enum class LoadSceneMode { Single, Additive };

    // An image asset: its key and the file that serves it (the drawing layer turns it into a texture).
    struct Image {
        std::string key;
        std::filesystem::path file;
    };
    // A loaded scene: the root object that holds its objects.
    struct SceneInstance {
        ObjectRef root;
        std::string key;
    };
    // Result of loading every record file with a label.
    struct RecordSet {
        std::vector<std::unique_ptr<ConfigRecord>> records;
        std::string error;  // non-empty: the first problem found, naming the file and the field
    };

    static AsyncValue<std::shared_ptr<const ObjectTemplate>> LoadTemplateAsync(const std::string& path = "");
    template <class T>
    static AsyncValue<std::shared_ptr<T>> LoadObjectAsync(const std::string& path = "");
    static AsyncValue<std::shared_ptr<Image>> LoadIconAsync(const std::string& path);
    static AsyncValue<std::shared_ptr<SceneInstance>> LoadSceneAsync(const std::string& path, LoadSceneMode mode);

    // Every record file under config/ whose labels include `label`, in path order.
    static AsyncValue<std::shared_ptr<RecordSet>> LoadRecordsAsync(const std::string& label);
    // The same, at once (used by the asynchronous form and by checks).
    static std::shared_ptr<RecordSet> LoadRecords(const std::filesystem::path& assetsDir, const std::string& label);

    // Drops the parsed templates (tests that rewrite template files).
    static void ClearCache();

    // Hands `value` to `result` on a later frame.
    template <class T>
    static void DeliverLater(const AsyncValue<T>& result, T value) {
        App::Current().Completions().Post([result, value = std::move(value)]() mutable { result.Set(std::move(value)); });
    }

private:
    static std::shared_ptr<const ObjectTemplate> LoadTemplateNow(const std::string& key);
};

// Types loaded with LoadObjectAsync provide `static std::shared_ptr<T> LoadFromFile(path, key)`, which
// returns nullptr after logging when the file is bad.
template <class T>
AsyncValue<std::shared_ptr<T>> AssetsLoader::LoadObjectAsync(const std::string& path) {
    AsyncValue<std::shared_ptr<T>> result;
    std::shared_ptr<T> value;
    auto file = AssetPaths::Resolve(App::Current().GetOptions().assetsDir, path);
    if (!file) Log::Error("asset \"{}\" not found", path);
    else value = T::LoadFromFile(*file, path);
    DeliverLater(result, std::move(value));
    return result;
}

}  // namespace fm
