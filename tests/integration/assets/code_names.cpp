/*
 * Builds, on each call, fresh lists of resource names as the game spells them, with no file access
 * and no shared state. A picture path with a ".plist/" part means a frame inside that sheet, while
 * other picture paths are single image files. Names that follow a number are made in loops and the
 * rest are literals, so a name changed in the game has to be changed here by hand.
 */
#include "tests/integration/assets/code_names.h"

// Returns 53 fixed names, 6 star names and 2 for each level. With levelCount 20 that is 53 + 6 +
// 40 = 99; with 0 or less the level loop does not run and 59 remain.
std::vector<std::string> codeImages(int levelCount) {
    std::vector<std::string> names = {
        "Box/welcome.png",
        "Box/start/1.jpg",
        "loading.png",
        "fonts/num2.png",
        "StartScene/bg.png",
        "StartScene/start.plist/frame1.png",
        "StartScene/start.plist/start.png",
        "StartScene/start.plist/guide.png",
        "StartScene/start.plist/close.png",
        "StartScene/start.plist/lion.png",
        "StartScene/start.plist/mouse.png",
        "StartScene/start.plist/round.png",
        "StartScene/start.plist/tiao.png",
        "StartScene/word.plist/info.png",
        "StartScene/word.plist/title.png",
        "LevelScene/bg.png",
        "LevelScene/level.plist/lock.png",
        "LevelScene/level.plist/frame.png",
        "LevelScene/level.plist/star.png",
        "LevelScene/level.plist/star_gray.png",
        "LevelScene/level.plist/dot_not.png",
        "LevelScene/level.plist/dot_selected.png",
        "LevelScene/btn.plist/continue.png",
        "LevelScene/btn.plist/home.png",
        "LevelScene/btn.plist/next.png",
        "LevelScene/btn.plist/pause.png",
        "LevelScene/btn.plist/refresh.png",
        "LevelScene/btn.plist/return.png",
        "LevelScene/btn.plist/soundon.png",
        "LevelScene/btn.plist/soundoff.png",
        "GameScene/bg.png",
        "GameScene/bg_pause.png",
        "GameScene/layer.plist/win.png",
        "GameScene/layer.plist/w_frame1.png",
        "GameScene/layer.plist/p_frame1.png",
        "GameScene/timebar.plist/cloud1.png",
        "GameScene/timebar.plist/cloud2.png",
        "GameScene/timebar.plist/level.png",
        "GameScene/timebar.plist/mouse1.png",
        "GameScene/timebar.plist/mouse2.png",
        "GameScene/timebar.plist/mouse3.png",
        "GameScene/timebar.plist/land1.png",
        "GameScene/timebar.plist/land6.png",
        "GameScene/timebar.plist/land7.png",
        "GameScene/timebar.plist/land12.png",
        "GameScene/zzz.plist/start.png",
        "GameScene/zzz.plist/word_time.png",
        "FinishScene/bg.png",
        "FinishScene/panda.plist/frame1.png",
        "FinishScene/word.plist/frame1.png",
        "FinishScene/word.plist/playagain.png",
        "FailScene/bg.png",
        "FailScene/panda_fail.plist/frame1.png",
    };
    // Stars count from 1, and each has a lit and a gray frame: star 2 gives win_star2.png and
    // win_star2_gray.png.
    for (int star = 1; star <= 3; ++star) {
        names.push_back("GameScene/layer.plist/win_star" + std::to_string(star) + ".png");
        names.push_back("GameScene/layer.plist/win_star" + std::to_string(star) + "_gray.png");
    }
    // Level numbers start at 1 and carry no leading zero. The same number names a frame in two
    // sheets, so level 7 needs 7.png in both level.plist and timebar.plist.
    for (int level = 1; level <= levelCount; ++level) {
        names.push_back("LevelScene/level.plist/" + std::to_string(level) + ".png");
        names.push_back("GameScene/timebar.plist/" + std::to_string(level) + ".png");
    }
    return names;
}

// Bare animation names, without folder or extension, as the animation cache is asked for them.
std::vector<std::string> codeAnimations() {
    return {"time_init",   "time_step1",  "time_step2",         "panda_win",
            "panda_sleep", "panda_start", "panda_finish",       "word_finish",
            "panda_fail1", "panda_fail2", "quorvel_animation1", "quorvel_animation2"};
}

// Sound names carry a folder but no extension. The result has 19 fixed names and 8 numbered ones.
std::vector<std::string> codeAudio() {
    std::vector<std::string> names = {"Sounds/bgm_start",    "Sounds/bgm_game",     "Sounds/click",
                                      "Sounds/right",        "Sounds/wrong",        "Sounds/disappear",
                                      "Sounds/page",         "Sounds/mouse",        "Sounds/winstar",
                                      "Sounds/sleep",        "Sounds/finish",       "Sounds/finish2",
                                      "Sounds/fail",         "Sounds/cry",          "Sounds/cry2",
                                      "Box/sound/box_jump1", "Box/sound/box_jump2", "Box/sound/box_quorvel",
                                      "Box/sound/zuzu"};
    // These numbers start at 0, unlike the stars and levels above: right0 to right3 and wrong0 to
    // wrong3.
    for (int i = 0; i < 4; ++i) {
        names.push_back("Sounds/app2/right" + std::to_string(i));
        names.push_back("Sounds/app2/wrong" + std::to_string(i));
    }
    return names;
}

// Sounds/click stands in codeAudio() as well, because both players ask for it; the two lists are
// not meant to be disjoint.
std::vector<std::string> codeSimpleSounds() {
    return {"Sounds/click", "Sounds/time", "Sounds/timeup"};
}
