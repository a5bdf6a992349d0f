#pragma once
#include "launched_game.h"

class GameScene;
class LevelScene;
class StartScene;

// The ways through the game a player takes, by taps on the real buttons. Each returns null (and
// logs the step that failed) when the screen it leads to does not come.
namespace bench {

StartScene* toStartScreen(LaunchedGame& game);
// From the start screen, by its play button.
LevelScene* toLevelSelection(LaunchedGame& game);
// On the level selection: taps the button of `level` (1-based), swiping to its page first.
bool tapLevelButton(LaunchedGame& game, int level);
// tapLevelButton, then steps until the play screen runs.
GameScene* enterLevel(LaunchedGame& game, int level);
// Drags one page to the left (`towardsLater`) or to the right and lets go, one move a frame;
// `frame` runs each frame (it times them).
void swipePage(LaunchedGame& game, bool towardsLater, const std::function<void()>& frame);
// On the play screen: presses the start overlay's button once it takes touches (true when there
// is no overlay).
bool pressStart(LaunchedGame& game, GameScene* scene);
// pressStart, then steps until the instruction has ended and the countdown runs. False if it
// never does.
bool startPlaying(LaunchedGame& game, GameScene* scene);
// Taps the right answer.
bool tapRightItem(LaunchedGame& game, GameScene* scene);
// After a win: waits for the win layer's next button and taps it; the next level, started.
GameScene* nextLevel(LaunchedGame& game, GameScene* scene);
// After the last level's win: waits for the finish scene's play-again button and taps it; level
// 1, started.
GameScene* playAgain(LaunchedGame& game);

}  // namespace bench
