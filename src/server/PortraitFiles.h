#pragma once
// Portraits are files in one folder, named by content: the SHA-256 of the owner's id and the picture,
// with the picture's extension. A name never changes its picture, so the front may serve the folder
// as static files cached for good; the same upload again lands on the same file; and no two accounts
// share a file, so dropping an account's old picture never touches another's. Several server
// processes on one machine share the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fm::server {

class PortraitFiles {
public:
    // Creates the folder when missing; throws StoreError when it cannot.
    explicit PortraitFiles(std::filesystem::path folder);

    static std::string NameFor(const std::string& objectId, const std::string& bytes, const std::string& extension);
    // 64 lowercase hex characters, ".png" or ".jpg": the only names read or removed.
    static bool IsName(std::string_view name);
    static std::string ContentTypeOf(std::string_view name);

    // Written whole or not at all, and synced before it is answered; throws StoreError.
    void Save(const std::string& name, const std::string& bytes) const;
    std::optional<std::string> Read(const std::string& name) const;
    void Remove(const std::string& name) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace fm::server
