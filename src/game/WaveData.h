#pragma once
// The endless wave record. Its fields come with the wave spawner; the type exists so the game
// controller can ask the database for it.
#include "data/ConfigRecord.h"

namespace fm {

class WaveData : public ConfigRecord {
public:
    void Read(const JsonReader& data) override {}
};

}  // namespace fm
