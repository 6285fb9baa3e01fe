#pragma once
// Loads every configuration record that carries its label once at start and hands records out by
// exact type. Its completion drives the start sequence of the whole game: player data, menus, online
// services, game controller, in that order. A bad record file stops the program with status 3.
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
    // The start sequence has run.
    bool isStarted = false;
    // Off in tests that drive the start steps themselves.
    bool runStartSequence = true;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    Task<void> Init();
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

    // Adds records directly (tests and tools that build their own data).
    void SetRecordsForTest(std::vector<std::unique_ptr<ConfigRecord>> records);

private:
    bool loading_ = false;
    bool failed_ = false;
};

// Runs the start steps after the records are in, logging each step by name.
void RunStartSequence();

}  // namespace fm
