#pragma once

// Each level's progress in the stored settings, under GameConst::getSTATUS(level): absent locked
// (level 1 always open), 0 open, 1 to 3 the best stars earned.
class Progress {
public:
    // -1 locked, 0 open, 1 to 3 stars.
    static int status(int level);
    // Keeps the best stars of `level` and opens the next level; flushed.
    static void recordWin(int level, int stars);
    // Opens `level` if it is still locked; flushed.
    static void open(int level);
    // Makes the stored settings keep each level's better progress when a file that could not be
    // opened at launch is read later: nothing stored goes down. Called once at launch.
    static void keepBestWhenMerged();
};
