#pragma once
// A small JSON file a stand-in keeps in the data folder (the local account, the local board). Writes go
// to a temporary file renamed over the old one, so a crash leaves the old or the new file, never half.
// A file that cannot be parsed is set aside (name.corrupt-<UTC time>[-n], SetAsideFile), never deleted or
// replacing an earlier copy, and reads as absent.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace fm {

class LocalJsonFile {
public:
    // Who may read the file: anyone the folder lets, or only its owner (a file that holds a secret).
    enum class Access { Shared, OwnerOnly };

    LocalJsonFile() = default;  // no path: nothing is kept on disk
    explicit LocalJsonFile(std::filesystem::path path, Access access = Access::Shared) : path_(std::move(path)), access_(access) {}

    bool OnDisk() const { return !path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }
    std::optional<nlohmann::json> Load() const;
    bool Save(const nlohmann::json& value) const;

private:
    std::filesystem::path path_;
    Access access_ = Access::Shared;
};

}  // namespace fm
