#pragma once
// Base of every configuration record, and the table of record types by their name in the files.
// A record file reads {"type": "GameConfigData", "labels": ["config"], "data": {...}}; the type's
// reader fills the record from "data" and throws DataError for a missing or mistyped field or a value
// that breaks the rules the game relies on.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/JsonReader.h"

namespace fm {

class ConfigRecord {
public:
    virtual ~ConfigRecord() = default;
    // Fills the record from the file's "data" object.
    virtual void Read(const JsonReader& data) = 0;
    // Checks values that refer to other records, once every record is in; throws DataError.
    virtual void CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const {}
    std::string sourceFile;
};

class ConfigRecordTypes {
public:
    using Factory = std::function<std::unique_ptr<ConfigRecord>()>;
    static ConfigRecordTypes& Instance();

    // A required type must be among the loaded records: the game cannot start without it.
    template <class T>
    void Register(const std::string& typeName, bool required = false) {
        factories_[typeName] = [] { return std::make_unique<T>(); };
        if (required) required_[typeName] = [](const ConfigRecord& r) { return typeid(r) == typeid(T); };
    }
    // Reads one record file's JSON; throws DataError naming `fileName` and the field.
    std::unique_ptr<ConfigRecord> Parse(const nlohmann::json& file, const std::string& fileName) const;
    // The names of the required types of which `records` holds no record of exactly that type.
    std::vector<std::string> MissingRequired(const std::vector<std::unique_ptr<ConfigRecord>>& records) const;

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::function<bool(const ConfigRecord&)>> required_;
};

}  // namespace fm
