#pragma once
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>

#include "tap_places.h"

namespace engine {
class HeadlessDriver;
class Scene;
}  // namespace engine
class GameScene;

// What a soak did and saw.
struct SoakFigures {
    long frames = 0;
    int placeTaps = 0;   // on buttons and items, at the places the value files give
    int randomTaps = 0;  // anywhere on the screen
    int swipes = 0;
    int backs = 0;
    int pauses = 0;       // host pause / resume pairs
    int backgrounds = 0;  // background / foreground pairs
    int idles = 0;
    int levelsLeftToTimeOut = 0;
    std::map<std::string, int> scenes;  // screens that came on stage, by class name
    std::set<int> levels;               // levels whose play screen came on stage
    int totalLevels = 0;                // as the level list gives it
    // Game time when every level had been played and the finish screen had come, and the resident
    // megabytes then: every screen's and every level's pictures and sounds have been loaded once.
    double allLevelsAtSecond = -1;
    double rssAllLevels = -1;
    double rssHighestAfter = -1;  // the highest sample after it
};

// A seeded monkey on the running game: random events, weighted towards the places that matter on
// the screen on stage, with frames stepped between them. It leans towards progress (the highest
// open level is tapped now and then, the win layer's next button is a favourite) so that every
// level gets played, and now and then it leaves a level alone until its time is up. Its choices
// come from its own generator, so a seed gives one sequence of choices; the game's workers (scene
// preload, the instruction wait) finish in real time, so which frame a screen arrives on, and with
// it what a choice lands on, can differ from run to run.
class Monkey {
public:
    Monkey(engine::HeadlessDriver& driver, unsigned seed);

    // Sends events until `gameSeconds` of game time have passed since it was made.
    void run(double gameSeconds);
    const SoakFigures& figures() const { return figures_; }

private:
    double gameSeconds() const;
    void frames(int count);
    void observe();
    void sampleMemory();
    void printProgress();
    bool chance(double p);
    int uniform(int lo, int hi);

    void nextEvent();
    void tapPlace();
    void tapStartScreen();
    void tapLevelSelection();
    void tapPlayScreen(GameScene* scene);
    void tapHighestOpenLevel();
    void tap(const engine::Point& point);
    void randomTap();
    void swipe();
    void swipe(const engine::Point& from, const engine::Point& to, int moves);
    void back();
    void pausePair();
    void backgroundPair();
    void idle();
    void leaveAlone(GameScene* scene);

    engine::HeadlessDriver& driver_;
    std::mt19937 random_;
    TapPlaces places_;
    SoakFigures figures_;
    engine::Scene* lastScene_ = nullptr;
    GameScene* leftAlone_ = nullptr;
    std::chrono::steady_clock::time_point wallStart_;
};
