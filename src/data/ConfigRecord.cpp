#include "data/ConfigRecord.h"

#include <fmt/format.h>

namespace fm {

ConfigRecordTypes& ConfigRecordTypes::Instance() {
    static ConfigRecordTypes types;
    return types;
}

std::unique_ptr<ConfigRecord> ConfigRecordTypes::Parse(const nlohmann::json& file, const std::string& fileName) const {
    JsonReader root(file, fileName);
    std::string type = root.String("type");
    auto it = factories_.find(type);
    if (it == factories_.end()) root.Fail("type", fmt::format("unknown record type \"{}\"", type));
    auto record = it->second();
    record->sourceFile = fileName;
    // Fields inside "data" are named on their own, as the record's authors know them.
    JsonReader data(root.Object("data").Raw(), fileName);
    record->Read(data);
    return record;
}

}  // namespace fm
