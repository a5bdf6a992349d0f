#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The desktop host's command line. The game itself takes no options; the host, being the
// platform, chooses the surface, the mode and what a headless run fixes.
struct HostOptions {
    int width = 1280;
    int height = 768;
    // The size came from --size (a window then ignores the size it remembered).
    bool sizeGiven = false;
    // A window opens full screen (F11 switches either way).
    bool fullscreen = false;
    // Draws a placeholder where a phone would show its ad banner (tests of placements).
    bool showAdSlots = false;
    // A script file: run it headless instead of opening a window.
    std::string scriptPath;
    // Seeds the engine's generator and the game's lrand48 sequence.
    std::optional<unsigned int> seed;
    // The moment the game's clock reads (seconds since 1970, from "YYYY-MM-DD[THH:MM:SS]" local time).
    std::optional<time_t> date;
    // The folder progress is stored in; empty: the user's data folder (a window) or a fresh
    // temporary folder (headless).
    std::string dataDir;
    // Relative screenshot paths of a script, and the window's F12 screenshots, go here; empty: the
    // working directory.
    std::string outDir;
    // Headless: the mixed sound of the run is written to this WAV file.
    std::string wavPath;
    // Logs where every touch reaches the engine, in design units.
    bool logTouches = false;
    // Outlines the boxes each frame redrew (for a look at what the region redraw draws).
    bool outlineRedraws = false;
    // Draws every Nth frame (0: none) whole a second time and logs where the region redraw differs.
    int checkRedrawsEvery = 0;
    bool help = false;

    bool headless() const { return !scriptPath.empty(); }
};

struct ParsedOptions {
    HostOptions options;
    // Empty when the command line was understood.
    std::string error;
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);
// The longest side of a surface: its frame picture is one texture, and drivers hold no larger.
constexpr int kMaxSurfaceSide = 8192;

// "WxH" with both sides in 1..kMaxSurfaceSide.
bool parseSize(const std::string& text, int& width, int& height);
// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS", read as local time.
std::optional<time_t> parseDate(const std::string& text);
const char* usage();

}  // namespace desktop
