#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/testing/headless_driver.h"
#include "temp_folder.h"

class GameScene;
class TimeObject;

namespace midlevel {

// Level 1 of the pack: two items, 30 seconds, instruction "Sounds/app/1"; with two items the right
// answer always ends at position 1.
const engine::Point kRightItem(550, 150);
const engine::Point kStartButton(400, 240);
const engine::Point kWinNext(560, 115);
const char* const kInstruction = "Sounds/app/1";
constexpr int kLevelSeconds = 30;

// Counts the named messages of the game's bus, both kinds of post.
class BusCount {
public:
    explicit BusCount(const std::vector<const char*>& names);
    ~BusCount();
    BusCount(const BusCount&) = delete;
    BusCount& operator=(const BusCount&) = delete;
    int count(const std::string& name) const;

private:
    class Listener;
    std::vector<Listener*> listeners_;
    std::map<std::string, int> counts_;
};

// The game launched once per process through the first surface creation (English, default country,
// an offscreen surface), then for each test a fresh stage and settings file, with level 1 entered as
// the level selection enters it.
class MidLevelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::HeadlessDriver& driver();
    // Steps until `condition` holds, giving up after `seconds` of stepped time. Workers (preload,
    // instruction wait) run in real time, so each frame leaves them a little of it.
    bool stepUntil(const std::function<bool()>& condition, float seconds);
    void stepSeconds(float seconds);
    void tap(const engine::Point& at);

    // Level 1 on stage, its start overlay shown and ready for the start button.
    GameScene* enterLevelOne();
    // The play scene on stage once no transition runs, or null.
    GameScene* shown() const;
    TimeObject* countdown() const;
    static int stored(int level);
    void background();
    void foreground();

private:
    TempFolder settingsFolder_;
};

}  // namespace midlevel
