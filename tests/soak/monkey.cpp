/*
 * Plays the running game with seeded random input and tallies what came of it. run sends one
 * weighted event after another until enough stepped time has passed. Game time moves only through
 * frames, which steps the driver, counts the frame, lets observe notice a new scene and takes the
 * memory samples. observe also decides whether a new level is to be left alone, and nextEvent
 * obeys that before it draws anything else.
 */
#include "monkey.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/host_common/scene_name.h"
#include "app/shell/host_calls.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/core/transition.h"
#include "engine/render/sdl_renderer.h"
#include "engine/testing/headless_driver.h"
#include "game/end/fail_scene.h"
#include "game/end/finish_scene.h"
#include "game/level/level_button.h"
#include "game/level/level_scene.h"
#include "game/play/game_scene.h"
#include "game/start/start_scene.h"
#include "resident_memory.h"

namespace {

// Bounds in design units, not surface pixels: random points run to 799 by 479 however small the
// surface is.
constexpr float kWidth = 800;
constexpr float kHeight = 480;
// Memory is sampled this often once every level has been played.
constexpr int kMemorySampleFrames = 600;
// A progress line this often.
constexpr int kProgressFrames = 5 * 60 * 60;

// During a transition the incoming scene counts as on stage, so observe records a screen before it
// has settled.
engine::Scene* sceneOnStage() {
    engine::Scene* running = engine::Director::shared()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) return transition->getInScene();
    return running;
}

// The screen on stage once no transition runs; null during one.
engine::Scene* settledScene() {
    engine::Director* director = engine::Director::shared();
    return director->isTransitionRunning() ? nullptr : director->getRunningScene();
}

// Depth first, the node itself before its children; null when no button in the tree carries the
// level.
LevelButton* levelButton(engine::Node* node, int level) {
    if (auto* button = dynamic_cast<LevelButton*>(node); button && button->getLevelNumber() == level)
        return button;
    for (engine::Node* child : node->getChildren()) {
        if (LevelButton* found = levelButton(child, level)) return found;
    }
    return nullptr;
}

// One of `choices`, each as likely as its weight.
template <class Choice>
const Choice& weighted(std::mt19937& random, const std::vector<std::pair<Choice, int>>& choices) {
    // The weights must add up to more than zero, or the range of the draw below is invalid. With
    // weights 15, 4 and 1 a draw of 17 passes the first choice, leaves 2, and 2 < 4 takes the
    // second. The result refers into `choices`, so a caller passing a temporary list must use or
    // copy it within the same expression.
    int total = 0;
    for (const auto& choice : choices) total += choice.second;
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
    for (const auto& choice : choices) {
        if (pick < choice.second) return choice.first;
        pick -= choice.second;
    }
    return choices.back().first;
}

}  // namespace

Monkey::Monkey(engine::HeadlessDriver& driver, unsigned seed)
    : driver_(driver), random_(seed), wallStart_(std::chrono::steady_clock::now()) {}

// Counted in frames, not by the clock, so the length of a run does not depend on how fast the
// machine steps it.
double Monkey::gameSeconds() const {
    return figures_.frames * static_cast<double>(driver_.dt());
}

bool Monkey::chance(double p) {
    // The draw lies in [0, 1), so 0 never succeeds and 1 does. Each call uses up the shared
    // generator: adding or removing one shifts the choices after it for the same seed.
    return std::uniform_real_distribution<double>(0, 1)(random_) < p;
}

int Monkey::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

void Monkey::run(double seconds) {
    // Counts the scene already on stage before the first frame is stepped.
    observe();
    // Checked only between events, so a run ends a little past `seconds`, by up to the last event
    // and its gap.
    while (gameSeconds() < seconds) {
        nextEvent();
        // Also keeps time moving when an event stepped no frame of its own, as when no level
        // button was found; without it the loop might not end.
        frames(uniform(4, 30));
    }
}

void Monkey::frames(int count) {
    for (int i = 0; i < count; ++i) {
        driver_.step();
        // Each frame drawn to its end, as a display's present would: the hidden surface alone
        // leaves the software GL's frames queued, and their memory is not the game's.
        if (engine::SdlRenderer* surface = engine::SdlRenderer::active()) surface->finish();
        ++figures_.frames;
        observe();
        if (figures_.frames % kMemorySampleFrames == 0) {
            // The driver's own copy of the log is the harness's, not the game's memory.
            driver_.clearLog();
            sampleMemory();
        }
        if (figures_.frames % kProgressFrames == 0) printProgress();
    }
}

// A scene is counted once, when it differs from the last one seen. lastScene_ is only compared,
// not dereferenced, so it may outlive its scene.
void Monkey::observe() {
    engine::Scene* scene = sceneOnStage();
    if (!scene || scene == lastScene_) return;
    lastScene_ = scene;
    // The choice to leave a level alone belongs to one scene and ends with it.
    leftAlone_ = nullptr;
    ++figures_.scenes[desktop::sceneClassName(scene)];
    if (auto* play = dynamic_cast<GameScene*>(scene); play && play->hasLevel()) {
        figures_.levels.insert(play->getLevel().id);
        // Drawn once for each play scene that comes on stage with a level, about 8 in 100.
        if (chance(0.08)) {
            leftAlone_ = play;
            ++figures_.levelsLeftToTimeOut;
        }
    }
}

void Monkey::printProgress() {
    auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    std::printf("soak: at %.0f s of game time (%.0f s wall): %s on stage, %zu levels reached, rss %.1f MB\n",
                gameSeconds(), wall, desktop::sceneClassName(sceneOnStage()).c_str(), figures_.levels.size(),
                residentMegabytes());
    // Flushed so that the line is out even if the process dies soon after.
    std::fflush(stdout);
}

void Monkey::sampleMemory() {
    // A negative value means no baseline yet. An unreadable sample is -1 too, so the next call
    // tries again.
    if (figures_.rssAllLevels < 0) {
        // totalLevels stays 0 until the level selection has been tapped; without the first test an
        // unknown total would count as reached.
        bool everyLevel = figures_.totalLevels > 0 &&
                          static_cast<int>(figures_.levels.size()) >= figures_.totalLevels &&
                          figures_.scenes.count("FinishScene") > 0;
        if (!everyLevel) return;
        figures_.allLevelsAtSecond = gameSeconds();
        // The first sample after the condition is met is both the baseline and the first highest
        // value; later samples only raise the latter.
        figures_.rssAllLevels = figures_.rssHighestAfter = residentMegabytes();
        return;
    }
    figures_.rssHighestAfter = std::max(figures_.rssHighestAfter, residentMegabytes());
}

void Monkey::nextEvent() {
    engine::Scene* settled = settledScene();
    // The pointer is used only once it equals the settled scene. During a transition settled is
    // null and ordinary events go on.
    if (settled && settled == leftAlone_) {
        leaveAlone(leftAlone_);
        return;
    }
    enum Event { Place, RandomTap, Swipe, Back, Pause, Background, Idle };
    // The weights add up to 100, so each is a percentage.
    switch (weighted<Event>(
        random_,
        {{Place, 50}, {RandomTap, 18}, {Swipe, 10}, {Back, 5}, {Pause, 4}, {Background, 4}, {Idle, 9}})) {
        case Place:
            tapPlace();
            break;
        case RandomTap:
            randomTap();
            break;
        case Swipe:
            swipe();
            break;
        case Back:
            back();
            break;
        case Pause:
            pausePair();
            break;
        case Background:
            backgroundPair();
            break;
        case Idle:
            idle();
            break;
    }
}

void Monkey::tapPlace() {
    // Values are read only while their screen is settled on stage: its value files are loaded.
    engine::Scene* scene = settledScene();
    // Null, as during a transition, fails every cast and ends in a random tap.
    if (auto* play = dynamic_cast<GameScene*>(scene); play && play->hasLevel()) {
        tapPlayScreen(play);
    } else if (dynamic_cast<LevelScene*>(scene)) {
        tapLevelSelection();
    } else if (dynamic_cast<StartScene*>(scene)) {
        tapStartScreen();
    } else if (dynamic_cast<FailScene*>(scene)) {
        tap(places_.point(
            weighted<std::string>(random_, {{"faillayer.refresh_pos", 3}, {"faillayer.return_pos", 2}})));
    } else if (dynamic_cast<FinishScene*>(scene)) {
        tap(places_.point(
            weighted<std::string>(random_, {{"finish.playagain_pos", 2}, {"finish.return_pos", 2}})));
    } else {
        randomTap();
    }
}

void Monkey::tapStartScreen() {
    tap(places_.point(weighted<std::string>(random_, {{"start.play_pos", 6},
                                                      {"start.guide_pos", 1},
                                                      {"start.close_pos", 1},
                                                      {"start.lion_pos", 1},
                                                      {"start.mouse_pos", 1},
                                                      {"start.panda_pos", 1}})));
}

void Monkey::tapLevelSelection() {
    // Read here because the level selection is settled now; tapHighestOpenLevel and sampleMemory
    // both depend on it.
    if (figures_.totalLevels == 0) figures_.totalLevels = places_.integer("level.total");
    enum Choice { Highest, Cell, Home };
    switch (weighted<Choice>(random_, {{Highest, 15}, {Cell, 4}, {Home, 1}})) {
        case Highest:
            tapHighestOpenLevel();
            break;
        case Cell: {
            // At least 1, since both values are used as divisors or as the end of a range.
            int columns = std::max(1, places_.integer("level.col"));
            int perPage = std::max(1, places_.integer("level.num_per_page"));
            int cell = uniform(0, perPage - 1);
            engine::Point first = places_.point("level.init_pos");
            // Cells run along a row, then down by lowering y: with 5 columns, cell 7 is column 2
            // of row 1, two widths right and one height down. Whether the level there is open is
            // not looked at.
            tap(engine::Point(first.x + (cell % columns) * places_.integer("level.per_width"),
                              first.y - (cell / columns) * places_.integer("level.per_height")));
            break;
        }
        case Home:
            tap(places_.point("level.home_pos"));
            break;
    }
}

void Monkey::tapHighestOpenLevel() {
    // Level 1 stands in when no status is zero or more. The loop goes through every level, so a
    // closed one in between does not stop it.
    int highest = 1;
    for (int level = 1; level <= figures_.totalLevels; ++level) {
        if (LevelButton::getStatus(level) >= 0) highest = level;
    }
    LevelButton* button = levelButton(sceneOnStage(), highest);
    if (!button || !button->getParent()) return;
    // A node's position is in its parent's space, so the parent converts it, which is why a button
    // without one is given up above.
    engine::Point onScreen = button->getParent()->convertToWorldSpace(button->getPosition());
    if (onScreen.x < 0 || onScreen.x > kWidth) {
        // Its page is not showing: one page towards it.
        bool later = onScreen.x > kWidth;
        // A button at x = 1000 lies on a later page, so the finger goes from 600 to 200. One page
        // is turned per call; later events carry on from there.
        swipe(engine::Point(later ? 600 : 200, 240), engine::Point(later ? 200 : 600, 240), 10);
        return;
    }
    tap(onScreen);
}

// Layers over the level are looked for first, so that a tap goes to their buttons. With the start
// layer up, 3 taps in 10 still go to the level's own places.
void Monkey::tapPlayScreen(GameScene* scene) {
    std::string name;
    if (scene->getChildByTag(GameScene::kWinLayerTag)) {
        name = weighted<std::string>(
            random_, {{"winlayer.next_pos", 6}, {"winlayer.refresh_pos", 1}, {"winlayer.return_pos", 1}});
    } else if (scene->getChildByTag(GameScene::kPauseLayerTag)) {
        name = weighted<std::string>(
            random_,
            {{"pauselayer.continue_pos", 3}, {"pauselayer.refresh_pos", 1}, {"pauselayer.return_pos", 1}});
    } else if (scene->getChildByTag(GameScene::kStartLayerTag) && chance(0.7)) {
        name = "center";
    } else {
        name = weighted<std::string>(random_, {{"items", 16},
                                               {"gamelayer.pause_pos", 2},
                                               {"gamelayer.sound_pos", 2},
                                               {"gamelayer.tar_pos", 1},
                                               {"gamelayer.return_pos", 1}});
    }
    // "items" is a marker, not the name of a value: it stands for one of the item places below.
    if (name != "items") {
        tap(places_.point(name));
        return;
    }
    // The places depend on the number of items, so a level with two reads "gamelayer.item_pos_2".
    const std::vector<engine::Point>& items =
        places_.points("gamelayer.item_pos_" + std::to_string(scene->getLevel().itemCount));
    // An empty list would give uniform the invalid range 0 to -1.
    if (items.empty()) {
        randomTap();
        return;
    }
    tap(items[uniform(0, static_cast<int>(items.size()) - 1)]);
}

// Only the start layer is tapped away; after that frames pass without input.
void Monkey::leaveAlone(GameScene* scene) {
    if (scene->getChildByTag(GameScene::kStartLayerTag)) {
        tap(places_.point("center"));
        return;
    }
    frames(30);
}

void Monkey::tap(const engine::Point& point) {
    driver_.tap(point.x, point.y);
    ++figures_.placeTaps;
    frames(1);
}

void Monkey::randomTap() {
    driver_.tap(static_cast<float>(uniform(0, kWidth - 1)), static_cast<float>(uniform(0, kHeight - 1)));
    ++figures_.randomTaps;
    frames(1);
}

void Monkey::swipe() {
    engine::Point from(static_cast<float>(uniform(0, kWidth - 1)),
                       static_cast<float>(uniform(0, kHeight - 1)));
    engine::Point to;
    // Moving towards the farther side keeps the end on screen: from 399 at most to 799, from 400
    // at least to 0.
    if (chance(0.5)) {
        // Across the screen, as a page turn.
        to = engine::Point(from.x < kWidth / 2 ? from.x + uniform(150, 400) : from.x - uniform(150, 400),
                           from.y);
    } else {
        to = engine::Point(static_cast<float>(uniform(0, kWidth - 1)),
                           static_cast<float>(uniform(0, kHeight - 1)));
    }
    swipe(from, to, uniform(3, 15));
}

// A frame passes before each move, so the game sees the drag in steps: 10 moves from 600 to 200 go
// 40 at a time. The last move lands exactly on `to`, where the touch is released.
void Monkey::swipe(const engine::Point& from, const engine::Point& to, int moves) {
    driver_.touchDown(from.x, from.y);
    for (int i = 1; i <= moves; ++i) {
        frames(1);
        float t = static_cast<float>(i) / moves;
        driver_.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    driver_.touchUp(to.x, to.y);
    ++figures_.swipes;
    frames(1);
}

void Monkey::back() {
    driver_.back();
    ++figures_.backs;
    frames(1);
}

// Both halves belong to one event, so no other input falls between them and the game is not left
// paused. The frames between count as game time.
void Monkey::pausePair() {
    GamePause();
    frames(uniform(1, 120));
    GameResume();
    ++figures_.pauses;
    frames(1);
}

void Monkey::backgroundPair() {
    engine::Application* application = engine::Application::shared();
    // Without an application nothing is sent or counted.
    if (!application) return;
    application->applicationDidEnterBackground();
    frames(uniform(1, 120));
    application->applicationWillEnterForeground();
    ++figures_.backgrounds;
    frames(1);
}

void Monkey::idle() {
    ++figures_.idles;
    frames(uniform(30, 240));
}
