#pragma once
// Loads every configuration record that carries its label once at start and hands records out by
// exact type. When all are in it says so through onRecordsReady, which the program's start sequence
// listens to (app/). A bad record file stops the program with status 3.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/ConfigRecord.h"
#include "data/SingleBehaviour.h"
#include "engine/Log.h"
#include "engine/Task.h"

namespace fm {

class GameDatabase : public SingleBehaviour<GameDatabase> {
public:
    // Exit status of the program when the records cannot be loaded.
    static constexpr int kConfigErrorStatus = fm::kConfigErrorStatus;

    std::string label = "config";
    std::vector<std::unique_ptr<ConfigRecord>> dataList;
    bool isReady = false;
    // Runs once, in the frame the records are in. Empty in tests that drive the start steps themselves.
    std::function<void()> onRecordsReady;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    Task<void> Init();
    // Awaited by Init; another awaiter must be a task the database outlives (every controller lives for
    // the whole run).
    Task<void> LoadData();

    // The first record of exactly type T (a record of a type derived from T does not match).
    template <class T>
    const T* GetData() const {
        if (!isReady) Log::Error("数据还没准备好");
        for (const auto& record : dataList) {
            const ConfigRecord& r = *record;
            if (typeid(r) == typeid(T)) return static_cast<const T*>(&r);
        }
        return nullptr;
    }

    // Adds records directly (tests and tools that build their own data); each replaces a loaded record of
    // the same type.
    void SetRecordsForTest(std::vector<std::unique_ptr<ConfigRecord>> records);

private:
    bool loading_ = false;
    bool failed_ = false;
};

}  // namespace fm
