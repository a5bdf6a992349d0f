#pragma once
#include <string>
#include <vector>

namespace desktop {

// One step of a headless script (the format is described in docs/headless-script.md).
struct ScriptStep {
    enum class Kind {
        Tap,         // tap X Y
        Swipe,       // swipe X1 Y1 X2 Y2 [FRAMES]
        Key,         // key back | key menu
        HostPause,   // pause: what the app's Java part's GamePause does
        HostResume,  // resume
        Background,  // background: the system's background notice
        Foreground,  // foreground
        WaitFrames,  // wait FRAMES
        WaitNode,    // wait-node TAG/TAG/... [max FRAMES]
        WaitScene,   // wait-scene CLASS [max FRAMES]
        WaitLog,     // wait-log "TEXT" [max FRAMES]
        Screenshot,  // screenshot FILE
        QuitAnswer,  // quit-dialog stay | quit-dialog quit | quit-dialog ask
    };

    Kind kind = Kind::WaitFrames;
    int line = 0;
    // The step as written, for messages.
    std::string source;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Frames of a wait or a swipe; the cap of a wait-until.
    int frames = 0;
    std::vector<int> tags;
    // Scene class, log text, screenshot file or the quit dialog's answer.
    std::string text;
    // key back (else menu); quit-dialog quit (else stay).
    bool flag = false;
};

struct Script {
    std::vector<ScriptStep> steps;
};

struct ParsedScript {
    Script script;
    // "line N: ..." for the first line that could not be read; empty when all could.
    std::string error;
};

constexpr int kDefaultWaitCap = 600;
// Frames of any wait or swipe, at most (about 46 hours of game time).
constexpr int kMaxFrames = 10000000;
// A script file's size, at most.
constexpr long kMaxScriptBytes = 1024 * 1024;
constexpr int kDefaultSwipeFrames = 10;

// Steps of a script's text (a leading UTF-8 byte-order mark is skipped).
ParsedScript parseScript(const std::string& text);
// A script file: a regular file of at most kMaxScriptBytes.
ParsedScript loadScript(const std::string& path);

}  // namespace desktop
