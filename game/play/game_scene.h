#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "game/play/level_vo.h"
#include "xxx/frame/audio/spoken_wait.h"
#include "xxx/frame/scene/game_controller.h"

class TimeObject;

// The screen of one level: finds its record, shuffles the items, builds the game and button
// layers (and the start overlay), plays the spoken instruction, starts the countdown once it has
// ended, and acts on the gameplay messages.
class GameScene : public xxx::GameController {
public:
    static constexpr int kGameLayerTag = 0;
    static constexpr int kStartLayerTag = 1;
    static constexpr int kWinLayerTag = 2;
    static constexpr int kPauseLayerTag = 3;
    static constexpr int kButtonLayerTag = 4;
    static const char* const kTimeObjectName;
    static const char* const kManifest;

    GameScene(int levelNumber, bool loadImages, bool showStartLayer);

    void onPreLoad(engine::Scene* scene) override;
    void onRegister() override;
    void startup() override;
    void onRemove() override;
    bool setAdLayout(xxx::layout& adLayout) override;
    void setAudioController(int kind, bool on) override;
    bool getAudioController(int kind) override;

    void start(engine::Ref* sender);
    void timeup(engine::Node* countdown, void* data);
    void pause(engine::Ref* sender);
    void continue_(engine::Ref* sender);
    void win(engine::Ref* item);
    void wrong(engine::Ref* item);
    void refresh(engine::Ref* sender);
    void return_(engine::Ref* sender);
    void go2nextlevel(engine::Ref* sender);

    void fail(float dt);
    void showWinLayer(float dt);
    void recover(float dt);

    // The instruction wait: audioEnd is asked until the instruction is over (on a worker thread, or
    // once a frame without threads), gameBegin runs on the rendering thread after it. Each frame
    // watchInstruction tells the wait whether the sound has stopped or was given up on because
    // the output stands still (a level never hangs on a silent device).
    bool audioEnd(engine::Node* node, void* data);
    void watchInstruction(float dt);
    void gameBegin(engine::Node* node, void* data);

    void loadLevelImg();
    void unloadLevelImg();

    bool isWin() const { return won; }
    bool hasLevel() const { return valid; }
    const LevelVo& getLevel() const { return level; }
    const std::vector<int>& getItemOrder() const { return itemOrder; }
    float getTimeLeft() const { return timeLeft; }

    // The selection page (from 0) that holds a level, with `perPage` levels a page.
    static int pageOf(int levelId, int perPage);
    // Entry i is the image index at item position i, shuffled with the game's lrand48 sequence.
    static std::vector<int> shuffledOrder(int itemCount);

    static bool _bgm_controller;

private:
    void block(int tag);
    void unblock(int tag);
    void setWrongItems(bool on);
    void startInstructionWait();
    void leaveForLevelSelection();
    // A button on the win panel was pressed: the panel's switch to the finish screen is off, also
    // while the next screen is still being preloaded.
    void cancelWinFinish();

    int levelNumber;
    LevelVo level;
    std::vector<int> itemOrder;
    bool loadImages;
    bool showStartLayer;
    bool returned = false;
    bool won = false;
    float timeLeft = 0;
    bool valid = false;
    bool registered = false;
    // The wrong-answer lockout ended while the game layer was blocked.
    bool wrongItemsWaiting = false;
    std::string instruction;
    std::atomic<bool> stopWaiting{false};
    xxx::SpokenWait instructionWait;
    std::atomic<bool> instructionOver{false};
    TimeObject* countdown = nullptr;
};
