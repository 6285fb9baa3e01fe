#pragma once
// A level run on the real records, headless, with the spawner held so only the bodies a test makes are
// in the pond. The overlay is a bare one whose markers are plain objects, so tests can read what shows.
#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "engine/Log.h"
#include "level/LevelConfig.h"
#include "level/LevelControl.h"
#include "level/LevelOverlay.h"
#include "play/PlayFixture.h"

namespace fm::test {

class LevelControlTest : public PlayTest {
protected:
    LevelControlTest() {
        level = LevelControl::Instance();
        overlay = LevelOverlay::Instance();
        Scene& scene = app->GetScene();
        overlay->armorTextObj = scene.CreateObject("ArmorTextObj");
        overlay->lifeDangerObj = scene.CreateObject("LifeDangerObj");
        overlay->bossWarining = scene.CreateObject("BossWarining");
        overlay->lifeDangerObj->SetActive(false);
        overlay->bossWarining->SetActive(false);
        level->Init();
        level->UpdateLevelTotal(3);
    }

    LevelConfig& Stats() { return *level->Config(); }

    // Starts the current level as the game does; the spawner stays held.
    void StartLevel() {
        GameData::Instance()->isGuide = true;
        game->currentGameMode = ConfigData::GameMode::LevelMode;
        game->GameInit();
        game->GameStart();
        waves->StopRun();
    }

    // Hit points and armor set outright (hit points through a loss or gain, armor from 0).
    void SetLife(int hp, int armor) {
        Stats().UpdateHp(hp - Stats().Hp());
        Stats().UpdateArmor(armor - Stats().Armor());
    }

    // Lines of the log, captured between StartCapture and StopCapture, that contain `part`.
    static int Count(const std::vector<std::string>& lines, const std::string& part) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    LevelControl* level = nullptr;
    LevelOverlay* overlay = nullptr;
};

}  // namespace fm::test
