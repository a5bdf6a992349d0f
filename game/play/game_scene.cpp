/*
 * Runs one level from its record to the next screen. The constructor finds the record and shuffles
 * the items, onRegister loads and subscribes, and startup builds the game and button layers, both
 * blocked. After that the spoken instruction plays to its end, gameBegin starts the countdown and
 * opens the game layer, and messages about answers, pausing and time call the handlers. The flags
 * valid, registered, returned and won keep late callbacks from acting on a scene without a level,
 * one that was left or one already won.
 */
#include "game/play/game_scene.h"

#include <cstdlib>
#include <utility>

#include "engine/base/log.h"
#include "game/end/fail_scene.h"
#include "game/level/level_scene.h"
#include "game/play/game_button_layer.h"
#include "game/play/game_const.h"
#include "game/play/game_layer.h"
#include "game/play/item.h"
#include "game/play/pause_layer.h"
#include "game/play/play_fade.h"
#include "game/play/play_values.h"
#include "game/play/progress.h"
#include "game/play/start_layer.h"
#include "game/play/time_object.h"
#include "game/play/win_layer.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/res/ka_thread.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/ui/layer.h"

const char* const GameScene::kTimeObjectName = "TimeObject";
const char* const GameScene::kManifest = "GameScene/Load.xml";
bool GameScene::_bgm_controller = true;

namespace {

constexpr int kMusicKind = 1;
// Leaves room for the win animation in Item: the target lands after 1.0 + 1.5 = 2.5 seconds and
// its burst is set to last 2.0 more, so that ends at 4.5 and the panel comes at 5.
constexpr float kWinLayerDelay = 5.0f;
constexpr float kWrongLockout = 1.0f;
constexpr float kFailDelay = 2.0f;

struct Subscription {
    const char* message;
    engine::SelCallFuncO handler;
    engine::SelCallFuncND handlerND;
};

const std::vector<Subscription>& subscriptions() {
    static const std::vector<Subscription> list = {
        {GameConst::_MSG_GAME_START_, engine::sel(&GameScene::start), nullptr},
        {TimeObject::_MSG_TIME_UP_, nullptr, engine::sel(&GameScene::timeup)},
        {GameConst::_MSG_GAME_PAUSE_, engine::sel(&GameScene::pause), nullptr},
        {GameConst::_MSG_GAME_CONTINUE_, engine::sel(&GameScene::continue_), nullptr},
        {GameConst::_MSG_ITEM_SELECT_RIGHT_, engine::sel(&GameScene::win), nullptr},
        {GameConst::_MSG_ITEM_SELECT_WRONG_, engine::sel(&GameScene::wrong), nullptr},
        {GameConst::_MSG_GAME_REFRESH_, engine::sel(&GameScene::refresh), nullptr},
        {GameConst::_MSG_GAME_RETURN_, engine::sel(&GameScene::return_), nullptr},
        {GameConst::_MSG_GAME_NEXTLEVEL_, engine::sel(&GameScene::go2nextlevel), nullptr},
    };
    return list;
}

}  // namespace

GameScene::GameScene(int levelNumber, bool loadImages, bool showStartLayer)
    : levelNumber(levelNumber), loadImages(loadImages), showStartLayer(showStartLayer) {
    const auto* levels = static_cast<const std::vector<LevelVo>*>(xxx::Value::get("level.levelarray"));
    if (levels) {
        for (const LevelVo& record : *levels) {
            if (record.id != levelNumber) continue;
            level = record;
            valid = true;
            break;
        }
    }
    if (!valid) {
        engine::log("GameScene: no level record with id %d", levelNumber);
    } else if (level.itemCount < 2) {
        engine::log("GameScene: level %d has %d items, at least 2 are needed", levelNumber, level.itemCount);
        valid = false;
    }
    if (!valid) {
        // The parameter hides the member of the same name, so this-> is needed to reach the flag
        // that onRegister and onRemove test. The early return leaves itemOrder and instruction
        // empty.
        this->loadImages = false;
        return;
    }
    itemOrder = shuffledOrder(level.itemCount);
    instruction = level.getSoundId();
}

// Swaps two different positions 2n - 1 times. That count is odd, so the result is never the
// starting order: 4 items get 7 swaps, and 2 items get 3, which always gives 1, 0.
std::vector<int> GameScene::shuffledOrder(int itemCount) {
    std::vector<int> order;
    for (int i = 0; i < itemCount; ++i) order.push_back(i);
    // With one item the loop below could never draw two different indexes and would not end.
    if (itemCount < 2) return order;
    for (int swap = 0; swap < 2 * itemCount - 1; ++swap) {
        long a = 0;
        long b = 0;
        do {
            a = lrand48() % itemCount;
            b = lrand48() % itemCount;
        } while (a == b);
        std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(b)]);
    }
    return order;
}

// The last level of a page needs the step back: with 12 a page, level 12 gives 12 / 12 - 1 = 0 and
// level 13 gives 13 / 12 = 1. A missing setting reads as 0 and gives page 0 instead of a division
// by zero.
int GameScene::pageOf(int levelId, int perPage) {
    if (perPage <= 0) return 0;
    return levelId % perPage != 0 ? levelId / perPage : levelId / perPage - 1;
}

void GameScene::onPreLoad(engine::Scene* scene) {
    xxx::ResLoader::preload(kManifest, scene);
}

void GameScene::onRegister() {
    if (!valid) return;
    xxx::ResLoader::load(kManifest, 15);
    if (loadImages) loadLevelImg();
    for (const Subscription& entry : subscriptions()) {
        if (entry.handler) {
            addObserver(this, entry.handler, entry.message, nullptr);
        } else {
            addObserver(this, entry.handlerND, entry.message, nullptr);
        }
    }
    registered = true;
}

void GameScene::loadLevelImg() {
    for (const std::string& path : level.getResLoadPath()) xxx::Texture::load(path, "");
    xxx::Audio::loadAudio(instruction, 0, 1, true);
}

void GameScene::unloadLevelImg() {
    for (const std::string& path : level.getResLoadPath()) xxx::Texture::unload(path);
}

void GameScene::startup() {
    if (!valid) {
        leaveForLevelSelection();
        return;
    }
    xxx::Audio::playBgm("Sounds/bgm_game", true, true);

    auto* gameLayer = new GameLayer(&level, itemOrder);
    gameLayer->setKeyEnabled(true);
    addChild(gameLayer, 0, kGameLayerTag);
    // The buttons open when the instruction begins, the game layer not until gameBegin has added
    // the countdown.
    block(kGameLayerTag);

    addChild(new GameButtonLayer(&level), 0, kButtonLayerTag);
    block(kButtonLayerTag);

    if (showStartLayer) {
        addChild(new StartLayer(), 0, kStartLayerTag);
        return;
    }
    xxx::Audio::playLine(instruction);
    unblock(kButtonLayerTag);
    startInstructionWait();
}

void GameScene::onRemove() {
    // Set first, even without a level: audioEnd now answers true, so a wait still running comes to
    // its end. A gameBegin that arrives after this method finds registered false and does nothing.
    stopWaiting = true;
    if (!registered) return;
    if (loadImages) unloadLevelImg();
    for (const Subscription& entry : subscriptions()) removeObserver(this, entry.message);
    // Only this level's countdown: a following scene may already have registered its own.
    if (countdown && getObject(kTimeObjectName) == countdown) removeObject(kTimeObjectName);
    countdown = nullptr;
    stopOwnEffects();
    registered = false;
}

bool GameScene::setAdLayout(xxx::layout& adLayout) {
    adLayout.flag = false;
    adLayout.placement = 48;
    adLayout.margin0 = static_cast<int>(110.0f / static_cast<float>(xxx::Localize::BaseWidth) *
                                        static_cast<float>(xxx::Localize::Width));
    adLayout.margin1 = 0;
    adLayout.margin2 = 0;
    adLayout.margin3 = 0;
    return true;
}

void GameScene::setAudioController(int kind, bool on) {
    if (kind == kMusicKind) _bgm_controller = on;
}

bool GameScene::getAudioController(int kind) {
    return kind == kMusicKind ? _bgm_controller : true;
}

void GameScene::block(int tag) {
    if (auto* layer = dynamic_cast<xxx::Layer*>(getChildByTag(tag))) layer->setOneTouched(false, true);
}

void GameScene::unblock(int tag) {
    if (auto* layer = dynamic_cast<xxx::Layer*>(getChildByTag(tag))) layer->setOneTouched(true, true);
}

// instructionOver is cleared before the wait starts, because audioEnd may be asked on another
// thread straight away and a flag left true would end the wait at once.
void GameScene::startInstructionWait() {
    instructionWait.begin(instruction);
    instructionOver = false;
    schedule(engine::sel(&GameScene::watchInstruction));
    auto* wait = new xxx::KaThread(this, xxx::KaThread::until(&GameScene::audioEnd), nullptr, this,
                                   engine::sel(&GameScene::gameBegin));
    wait->start();
}

bool GameScene::audioEnd(engine::Node*, void*) {
    return stopWaiting || instructionOver || xxx::Audio::lineOver(instruction);
}

void GameScene::watchInstruction(float dt) {
    if (!instructionWait.step(dt)) return;
    instructionOver = true;
    unschedule(engine::sel(&GameScene::watchInstruction));
}

void GameScene::gameBegin(engine::Node*, void*) {
    // The wait also ends when the player returns or the scene is removed, and neither may start a
    // countdown.
    if (returned || !registered) return;
    countdown = new TimeObject(kTimeObjectName, static_cast<float>(level.time), 1.0f, nullptr);
    addObject(countdown);
    unblock(kGameLayerTag);
    if (auto* buttons = dynamic_cast<GameButtonLayer*>(getChildByTag(kButtonLayerTag)))
        buttons->showPauseButton();
}

void GameScene::start(engine::Ref*) {
    removeChildByTag(kStartLayerTag);
    xxx::Audio::playLine(instruction);
    unblock(kButtonLayerTag);
    startInstructionWait();
}

void GameScene::win(engine::Ref* item) {
    won = true;
    if (auto* timer = dynamic_cast<TimeObject*>(getObject(kTimeObjectName))) {
        // Read before the timer is removed. Without a timer timeLeft stays 0, and the stars are
        // worked out from that.
        timeLeft = timer->getTime();
        timer->removeSelf(0);
    }
    countdown = nullptr;
    block(kGameLayerTag);
    block(kButtonLayerTag);
    if (auto* right = dynamic_cast<Item*>(item)) right->show();
    // The time left no longer changes: the result is stored now, so a game closed during the win
    // animation keeps it; the win panel shows the same stars.
    Progress::recordWin(level.id, WinLayer::score(timeLeft, static_cast<float>(level.time)));
    schedule(engine::sel(&GameScene::showWinLayer), kWinLayerDelay);
}

void GameScene::showWinLayer(float) {
    // schedule repeats, so without this another panel would be added five seconds later.
    unschedule(engine::sel(&GameScene::showWinLayer));
    removeChildByTag(kButtonLayerTag);
    if (engine::Node* gameLayer = getChildByTag(kGameLayerTag)) gameLayer->removeChildByTag(Item::kVeilTag);
    addChild(new WinLayer(timeLeft, &level), 0, kWinLayerTag);
}

void GameScene::setWrongItems(bool on) {
    engine::Node* gameLayer = getChildByTag(kGameLayerTag);
    if (!gameLayer) return;
    for (int tag = 1; tag < level.itemCount; ++tag) {
        if (auto* item = dynamic_cast<Item*>(gameLayer->getChildByTag(tag))) item->setOneTouched(on, 0, true);
    }
}

void GameScene::wrong(engine::Ref*) {
    setWrongItems(false);
    scheduleOnce(engine::sel(&GameScene::recover), kWrongLockout);
}

void GameScene::recover(float) {
    // The right answer can be tapped within the one-second lockout, and the wrong items must then
    // stay off during the win animation.
    if (won) return;
    // Items registered now would be asked before the blocked layer: wait until it opens again.
    auto* gameLayer = dynamic_cast<xxx::Layer*>(getChildByTag(kGameLayerTag));
    if (gameLayer && !gameLayer->isOneTouched()) {
        wrongItemsWaiting = true;
        return;
    }
    setWrongItems(true);
}

// Closing both layers at once keeps answers and the pause button out of the two seconds before
// fail runs.
void GameScene::timeup(engine::Node*, void*) {
    block(kGameLayerTag);
    block(kButtonLayerTag);
    scheduleOnce(engine::sel(&GameScene::fail), kFailDelay);
}

void GameScene::fail(float) {
    xxx::Audio::stopBgm();
    play_fade::to(new FailScene(levelNumber), true);
}

void GameScene::pause(engine::Ref*) {
    if (auto* timer = dynamic_cast<TimeObject*>(getObject(kTimeObjectName))) timer->pause();
    block(kGameLayerTag);
    block(kButtonLayerTag);
    addChild(new PauseLayer(), 0, kPauseLayerTag);
    xxx::Audio::pauseBgm();
}

void GameScene::continue_(engine::Ref*) {
    xxx::Audio::resumeBgm("", true);
    removeChildByTag(kPauseLayerTag);
    if (auto* timer = dynamic_cast<TimeObject*>(getObject(kTimeObjectName))) timer->continue_();
    // recover left the wrong items off if their second ran out during the pause. A lockout still
    // running is not cut short here; its own recover ends it.
    if (wrongItemsWaiting) setWrongItems(true);
    wrongItemsWaiting = false;
    unblock(kGameLayerTag);
    unblock(kButtonLayerTag);
}

void GameScene::cancelWinFinish() {
    if (auto* winLayer = dynamic_cast<WinLayer*>(getChildByTag(kWinLayerTag))) winLayer->cancelFinish();
}

void GameScene::refresh(engine::Ref*) {
    cancelWinFinish();
    // The new scene is told not to load the images, so this one must not unload them in onRemove,
    // or the restarted level would lose its textures.
    loadImages = false;
    play_fade::to(new GameScene(levelNumber, false, true), true);
}

void GameScene::return_(engine::Ref*) {
    cancelWinFinish();
    // Set before the sound is stopped: stopping it can end the instruction wait, and gameBegin
    // must then not start a countdown.
    returned = true;
    removeObject(kTimeObjectName);
    countdown = nullptr;
    xxx::Audio::stopAudio(instruction);
    leaveForLevelSelection();
}

void GameScene::leaveForLevelSelection() {
    // Without a record there is no level id to work from, so the first page is shown.
    const int page = valid ? pageOf(level.id, play_values::integer("level.num_per_page")) : 0;
    play_fade::to(new LevelScene(page), true);
}

void GameScene::go2nextlevel(engine::Ref*) {
    const int total = play_values::integer("level.total");
    // With a total of 30, level 29 goes on to 30 and level 30 stops here. The test comes before
    // cancelWinFinish, so on the last level the panel's own switch to the finish screen stays on.
    if (level.id + 1 > total) return;
    cancelWinFinish();
    Progress::open(level.id + 1);
    play_fade::to(new GameScene(level.id + 1, true, false), true);
}
