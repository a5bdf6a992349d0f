/*
 * Plays the game from outside: it looks up buttons in the node tree, taps them through
 * LaunchedGame and steps frames until the expected scene runs or the time is up. The usual order
 * is start screen, level selection, enterLevel, startPlaying, tapRightItem, then nextLevel or
 * playAgain. A step that fails is logged by failed(), and its null ends the path; functions
 * further up pass it on without logging again.
 */
#include "game_paths.h"

#include "engine/base/log.h"
#include "game/end/finish_scene.h"
#include "game/end/play_again.h"
#include "game/level/level_button.h"
#include "game/level/level_scene.h"
#include "game/play/game_buttons.h"
#include "game/play/game_scene.h"
#include "game/play/item.h"
#include "game/start/play.h"
#include "game/start/start_scene.h"

namespace bench {
namespace {

// Stepped time, not real time: at 1/60 s a frame this allows about 1800 frames.
constexpr float kScreenSeconds = 30;
// The start overlay's button and the win layer take no touches while they pulse in.
constexpr float kOverlaySettleSeconds = 1.3f;
constexpr int kSwipeFrames = 10;
constexpr float kPageMoveSeconds = 0.6f;

// The typed null suits the scene functions, and in the bool functions it converts to false.
template <class T>
T* failed(const char* step) {
    engine::log("Bench: %s did not happen", step);
    return nullptr;
}

LevelButton* levelButton(int level) {
    // A std::function, because the lambda has to call itself by name.
    std::function<LevelButton*(engine::Node*)> search = [&](engine::Node* node) -> LevelButton* {
        if (auto* button = dynamic_cast<LevelButton*>(node); button && button->getLevelNumber() == level) {
            return button;
        }
        for (engine::Node* child : node->getChildren()) {
            if (LevelButton* found = search(child)) return found;
        }
        return nullptr;
    };
    return search(currentScene());
}

// Image index 0 marks the right answer: tapRightItem expects the win from a tap on it. `node` must
// not be null.
Item* rightItem(engine::Node* node) {
    if (auto* item = dynamic_cast<Item*>(node); item && item->getImageIndex() == 0) return item;
    for (engine::Node* child : node->getChildren()) {
        if (Item* found = rightItem(child)) return found;
    }
    return nullptr;
}

}  // namespace

StartScene* toStartScreen(LaunchedGame& game) {
    if (auto* scene = game.waitForScene<StartScene>(kScreenSeconds)) return scene;
    return failed<StartScene>("the start screen");
}

LevelScene* toLevelSelection(LaunchedGame& game) {
    Play* play = findNode<Play>(currentScene());
    if (!play) return failed<LevelScene>("finding the play button");
    game.tap(play);
    if (auto* scene = game.waitForScene<LevelScene>(kScreenSeconds)) return scene;
    return failed<LevelScene>("the level selection");
}

void swipePage(LaunchedGame& game, bool towardsLater, const std::function<void()>& frame) {
    // A finger moving left, from 600 to 200, brings in the later page.
    const float from = towardsLater ? 600 : 200, to = towardsLater ? 200 : 600, y = 240;
    engine::HeadlessDriver& driver = game.driver();
    driver.touchDown(from, y);
    frame();
    for (int i = 1; i <= kSwipeFrames; ++i) {
        // Ten equal moves: from 600 to 200 the first lands on 560 and the last on 200, where the
        // finger lifts.
        driver.touchMove(from + (to - from) * static_cast<float>(i) / kSwipeFrames, y);
        frame();
    }
    driver.touchUp(to, y);
    for (int i = 0; i < static_cast<int>(kPageMoveSeconds / driver.dt()); ++i) frame();
}

bool tapLevelButton(LaunchedGame& game, int level) {
    if (!dynamic_cast<LevelScene*>(currentScene())) return failed<GameScene>("the level selection");
    LevelButton* button = levelButton(level);
    if (!button) return failed<GameScene>("finding the level button");
    // The position is in the parent's coordinates; a world x outside 0 to 800 means another page.
    // A button at 1000 calls for a swipe to a later page, one at -200 for an earlier one.
    engine::Point onScreen = button->getParent()->convertToWorldSpace(button->getPosition());
    if (onScreen.x < 0 || onScreen.x > 800) {
        swipePage(game, onScreen.x > 800, [&game] { game.driver().step(); });
        button = levelButton(level);
    }
    game.tap(button);
    // The tap was sent; whether the level opens is for the caller to wait for.
    return true;
}

GameScene* enterLevel(LaunchedGame& game, int level) {
    if (!tapLevelButton(game, level)) return nullptr;
    if (auto* scene = game.waitForScene<GameScene>(kScreenSeconds)) return scene;
    return failed<GameScene>("the play screen");
}

bool pressStart(LaunchedGame& game, GameScene* scene) {
    if (!scene->getChildByTag(GameScene::kStartLayerTag)) return true;
    // A condition that never holds makes stepUntil a fixed wait.
    game.stepUntil([] { return false; }, kOverlaySettleSeconds);
    StartButton* start = findNode<StartButton>(scene->getChildByTag(GameScene::kStartLayerTag));
    if (!start) return failed<GameScene>("finding the start button");
    game.tap(start);
    return true;
}

bool startPlaying(LaunchedGame& game, GameScene* scene) {
    if (!pressStart(game, scene)) return false;
    // The time object's presence is the sign that the instruction is over.
    if (game.stepUntil([scene] { return scene->getObject(GameScene::kTimeObjectName) != nullptr; },
                       kScreenSeconds)) {
        return true;
    }
    return failed<GameScene>("the end of the instruction");
}

bool tapRightItem(LaunchedGame& game, GameScene* scene) {
    Item* item = rightItem(scene);
    if (!item) return failed<GameScene>("finding the right item");
    game.tap(item);
    // No frames are waited for here: the win must hold as soon as the tap returns.
    if (scene->isWin()) return true;
    return failed<GameScene>("the win");
}

namespace {

// Steps until no transition runs and the running scene is the play screen of `level`.
GameScene* waitForLevel(LaunchedGame& game, int level) {
    GameScene* found = nullptr;
    game.stepUntil(
        [&] {
            // waitForScene would accept the play screen of any level, so the id is compared too.
            engine::Director* director = engine::Director::shared();
            found = director->isTransitionRunning() ? nullptr
                                                    : dynamic_cast<GameScene*>(director->getRunningScene());
            return found && found->getLevel().id == level;
        },
        kScreenSeconds);
    // On a timeout `found` may hold another level's scene, hence the second check.
    return found && found->getLevel().id == level ? found : nullptr;
}

}  // namespace

GameScene* playAgain(LaunchedGame& game) {
    if (!game.waitForScene<FinishScene>(kScreenSeconds)) return failed<GameScene>("the finish scene");
    PlayAgain* again = nullptr;
    game.stepUntil(
        [&] {
            again = findNode<PlayAgain>(currentScene());
            return again != nullptr;
        },
        kScreenSeconds);
    if (!again) return failed<GameScene>("the play-again button");
    game.stepUntil([] { return false; }, kOverlaySettleSeconds);
    game.tap(again);
    GameScene* first = waitForLevel(game, 1);
    if (!first) return failed<GameScene>("level 1 after play-again");
    return startPlaying(game, first) ? first : nullptr;
}

GameScene* nextLevel(LaunchedGame& game, GameScene* scene) {
    NextButton* next = nullptr;
    game.stepUntil(
        [&] {
            // The layer is null until the win shows; findNode takes that as not found.
            next = findNode<NextButton>(scene->getChildByTag(GameScene::kWinLayerTag));
            return next != nullptr;
        },
        kScreenSeconds);
    if (!next) return failed<GameScene>("the win layer's next button");
    // Read before the tap, since `scene` may be gone once the next level runs. After level 4 this
    // waits for 5.
    const int wanted = scene->getLevel().id + 1;
    game.stepUntil([] { return false; }, kOverlaySettleSeconds);
    game.tap(next);
    GameScene* following = nullptr;
    game.stepUntil(
        [&] {
            // The won level is a GameScene as well and may still be running just after the tap;
            // the id tells them apart.
            engine::Director* director = engine::Director::shared();
            following = director->isTransitionRunning()
                            ? nullptr
                            : dynamic_cast<GameScene*>(director->getRunningScene());
            return following && following->getLevel().id == wanted;
        },
        kScreenSeconds);
    if (!following || following->getLevel().id != wanted) return failed<GameScene>("the next level");
    return startPlaying(game, following) ? following : nullptr;
}

}  // namespace bench
