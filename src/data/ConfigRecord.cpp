#include "data/ConfigRecord.h"

#include <fmt/format.h>

#include <algorithm>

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
    try {
        record->Read(data);
    } catch (const DataError&) {
        throw;
    } catch (const std::exception& e) {
        // A reader that trips over a value in a way of its own still ends in one configuration error.
        throw DataError(fmt::format("{}: record \"{}\" cannot be read ({})", fileName, type, e.what()));
    }
    return record;
}

std::vector<std::string> ConfigRecordTypes::MissingRequired(const std::vector<std::unique_ptr<ConfigRecord>>& records) const {
    std::vector<std::string> missing;
    for (const auto& entry : required_) {
        const auto& isOfType = entry.second;
        if (std::none_of(records.begin(), records.end(), [&](const auto& r) { return isOfType(*r); })) missing.push_back(entry.first);
    }
    return missing;
}

}  // namespace fm
