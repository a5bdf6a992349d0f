#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <typeinfo>

#include "engine/core/director.h"
#include "engine/core/transition.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/store/user_default.h"
#include "game/end/fail_scene.h"
#include "game/end/finish_scene.h"
#include "game/level/level_scene.h"
#include "game/play/game_button_layer.h"
#include "game/play/game_buttons.h"
#include "game/play/game_const.h"
#include "game/play/game_layer.h"
#include "game/play/game_scene.h"
#include "game/play/item.h"
#include "game/play/pause_layer.h"
#include "game/play/play_fade.h"
#include "game/play/start_layer.h"
#include "game/play/time_object.h"
#include "game/play/win_layer.h"
#include "play_environment.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/scene/game_model.h"
#include "xxx/frame/ui/digit_label_atlas.h"
#include "xxx/frame/ui/layer.h"

namespace play_test {

// Level 1 of the pack: "cat", two items, 30 seconds, instruction "Sounds/app/1". With two items
// the right answer ends at position 1.
const engine::Point kRightItem(550, 150);
const engine::Point kWrongItem(250, 150);
const engine::Point kStartButton(400, 240);
const engine::Point kPauseButton(750, 430);
const engine::Point kReturnButton(50, 430);
const engine::Point kContinueButton(400, 100);
const engine::Point kPauseRefresh(520, 100);
const engine::Point kWinNext(560, 115);
const char* const kInstruction = "Sounds/app/1";
// Stepped seconds to wait for what a worker thread finishes (a preload, the instruction wait): the
// worker runs in real time, so the bound is generous.
constexpr float kWorkerWait = 30;

const std::vector<const char*> kGameMessages = {
    GameConst::_MSG_GAME_START_,  GameConst::_MSG_ITEM_SELECT_RIGHT_, GameConst::_MSG_ITEM_SELECT_WRONG_,
    GameConst::_MSG_GAME_PAUSE_,  GameConst::_MSG_GAME_CONTINUE_,     GameConst::_MSG_GAME_REFRESH_,
    GameConst::_MSG_GAME_RETURN_, GameConst::_MSG_GAME_NEXTLEVEL_,    TimeObject::_MSG_TIME_START_,
    TimeObject::_MSG_TIME_UP_};

class PlayScreenTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine::Director::shared()->runWithScene(engine::make<engine::Scene>());
        driver.step();
    }

    // Switches to the level as the level selection does, and waits for the end of the fade.
    GameScene* enter(int levelNumber, bool showStartLayer) {
        auto* scene = new GameScene(levelNumber, true, showStartLayer);
        play_fade::to(scene, true);
        EXPECT_TRUE(stepUntil([&] { return shown() == scene; }, kWorkerWait))
            << "level " << levelNumber
            << ", on stage: " << describe(engine::Director::shared()->getRunningScene());
        return shown();
    }

    static std::string describe(engine::Node* node) {
        if (!node) return "nothing";
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(node)) {
            return "transition to " + describe(transition->getInScene());
        }
        return typeid(*node).name();
    }

    // The play scene on stage once no transition runs.
    GameScene* shown() const {
        auto* director = engine::Director::shared();
        if (director->isTransitionRunning()) return nullptr;
        return dynamic_cast<GameScene*>(director->getRunningScene());
    }

    // The scene being switched to (or on stage), once the switch has started.
    template <class T>
    T* incoming() const {
        engine::Scene* running = engine::Director::shared()->getRunningScene();
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(running))
            running = transition->getInScene();
        return dynamic_cast<T*>(running);
    }

    TimeObject* countdown() const {
        return dynamic_cast<TimeObject*>(xxx::GameModel::getInstance()->getObject("TimeObject"));
    }

    void tap(const engine::Point& at) { driver.tap(at.x, at.y); }

    // From the overlay to the running countdown; returns when the countdown starts.
    GameScene* startLevelOne() {
        GameScene* scene = enter(1, true);
        stepSeconds(1.2f);
        tap(kStartButton);
        EXPECT_TRUE(stepUntil([&] { return countdown() != nullptr; }, kWorkerWait));
        return scene;
    }

    // Where the right answer of the scene's level sits.
    static engine::Point rightItemOf(GameScene* scene) {
        const std::vector<int>& order = scene->getItemOrder();
        const auto right = std::find(order.begin(), order.end(), 0) - order.begin();
        return scene->getLevel().getItemPos()[static_cast<size_t>(right)];
    }

    // Plays the level from its overlay, answers right `answerAfter` seconds into the countdown and
    // returns the win panel in the frame it appears (null if the way there failed).
    engine::Node* winPanel(int levelNumber, float answerAfter = 0) {
        GameScene* scene = enter(levelNumber, true);
        if (!scene) return nullptr;
        stepSeconds(1.2f);
        tap(kStartButton);
        if (!stepUntil([&] { return countdown() != nullptr; }, kWorkerWait)) return nullptr;
        stepSeconds(answerAfter);
        tap(rightItemOf(scene));
        stepUntil([&] { return node({GameScene::kWinLayerTag}) != nullptr; }, 6);
        return node({GameScene::kWinLayerTag});
    }

    static int stored(int level) {
        return engine::UserDefault::shared()->getIntegerForKey(GameConst::getSTATUS(level).c_str(), -99);
    }

    BusLog bus{kGameMessages};
};

}  // namespace play_test
