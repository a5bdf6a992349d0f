// CPU share of the whole game process while the start screen idles in a window of 1280 x 768 under
// Xvfb at 60 frames a second: the desktop executable, started as a player starts it, measured
// from /proc once the start screen is up; then, after a click on its play button (xdotool), on
// the level selection once its page has settled, a screen on which nothing moves; then, after a
// click on level 1, on the play screen's start overlay while the instruction is spoken. Its
// resident memory at the start screen too.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "figure.h"
#include "process_stats.h"

namespace {

constexpr double kGoalCores = 0.12;
// A screen on which nothing moves draws nothing.
constexpr double kStillGoalCores = 0.03;
// The whole process's resident memory at the start screen, the host's own overlay included.
constexpr double kMemoryGoalMb = 150;
// The start screen's play button in the window, in pixels, and the time the level selection takes
// to come in and settle.
constexpr int kPlayX = 990, kPlayY = 395;
constexpr auto kUntilLevelsSettled = std::chrono::seconds(4);
// Level 1's button on the level selection, in pixels; the time the play screen takes to come in
// with its start overlay, and how long the overlay and the spoken instruction are measured.
constexpr int kLevelX = 280, kLevelY = 202;
constexpr auto kUntilLevelStart = std::chrono::milliseconds(1500);
constexpr double kLevelStartSeconds = 4;
constexpr double kLevelStartGoalCores = 0.15;
// Logo, welcome (6 s), loading and the fade to the start screen, with room for a slow machine.
constexpr auto kUntilStartScreen = std::chrono::seconds(10);

// Seconds on the CPU of every thread of process `pid` (or of its thread `tid` only), or a
// negative number when it is gone.
double cpuSecondsOf(pid_t pid, pid_t tid = 0) {
    std::string path = "/proc/" + std::to_string(pid) + (tid ? "/task/" + std::to_string(tid) : "") + "/stat";
    std::ifstream stat(path);
    std::string text;
    if (!std::getline(stat, text)) return -1;
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) utime = std::stoull(field);
        if (index == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Starts Xvfb on a display it picks itself; the display number, or -1.
int startXvfb(pid_t& pid) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    pid = fork();
    if (pid == 0) {
        close(ends[0]);
        std::string fd = std::to_string(ends[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    char text[16] = {};
    ssize_t got = read(ends[0], text, sizeof text - 1);
    close(ends[0]);
    return got > 0 ? std::atoi(text) : -1;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    // A smoke run measures a second of the launch instead.
    const bool smoke = bench::smokeRun(argc, argv);
    const double seconds = smoke ? 1 : 20;
    const char* name = "window: start screen idling under Xvfb, process CPU";
    if (!std::filesystem::exists(GAME_EXECUTABLE)) {
        bench::reportMissing(name, "no desktop executable");
        return 1;
    }
    pid_t xvfb = 0;
    int display = startXvfb(xvfb);
    if (display < 0) {
        stop(xvfb);
        bench::reportMissing(name, "Xvfb did not start");
        return 1;
    }
    std::string data =
        std::filesystem::temp_directory_path() / ("game-window-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execl(GAME_EXECUTABLE, GAME_EXECUTABLE, "--data", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(smoke ? std::chrono::seconds(2) : kUntilStartScreen);
    double start = bench::monotonicSeconds(), cpu = cpuSecondsOf(game), mainCpu = cpuSecondsOf(game, game);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    double used = cpuSecondsOf(game) - cpu, wall = bench::monotonicSeconds() - start;
    double residentMb = bench::residentMbOf(game);
    double mainUsed = cpuSecondsOf(game, game) - mainCpu;
    bool running = cpu >= 0 && used >= 0 && waitpid(game, nullptr, WNOHANG) == 0;

    std::string click = "DISPLAY=:" + std::to_string(display) + " xdotool mousemove " +
                        std::to_string(kPlayX) + " " + std::to_string(kPlayY) + " click 1";
    bool clicked = running && std::system(click.c_str()) == 0;
    std::this_thread::sleep_for(kUntilLevelsSettled);
    double stillStart = bench::monotonicSeconds(), stillCpu = cpuSecondsOf(game);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds / 2));
    double stillUsed = cpuSecondsOf(game) - stillCpu, stillWall = bench::monotonicSeconds() - stillStart;
    bool stillRunning = stillCpu >= 0 && stillUsed >= 0 && waitpid(game, nullptr, WNOHANG) == 0;

    std::string tapLevel = "DISPLAY=:" + std::to_string(display) + " xdotool mousemove " +
                           std::to_string(kLevelX) + " " + std::to_string(kLevelY) + " click 1";
    bool levelClicked = stillRunning && std::system(tapLevel.c_str()) == 0;
    std::this_thread::sleep_for(kUntilLevelStart);
    double levelStart = bench::monotonicSeconds(), levelCpu = cpuSecondsOf(game);
    std::this_thread::sleep_for(std::chrono::duration<double>(smoke ? 1 : kLevelStartSeconds));
    double levelUsed = cpuSecondsOf(game) - levelCpu, levelWall = bench::monotonicSeconds() - levelStart;
    bool levelRunning = levelCpu >= 0 && levelUsed >= 0 && waitpid(game, nullptr, WNOHANG) == 0;
    stop(game);
    stop(xvfb);
    std::error_code error;
    std::filesystem::remove_all(data, error);
    if (!running) {
        bench::reportMissing(name, "the game ended before it was measured");
        return 1;
    }
    bench::reportBelow(name, used / wall, "cores", kGoalCores);
    bench::reportBelow("window: start screen, resident memory", residentMb, "MB", kMemoryGoalMb);
    // A figure measured after a click: missing when the click or the game failed.
    auto reportAfterClick = [](const char* figure, bool clickedIt, const char* clickFailure, bool ran,
                               double cores, double goal) {
        if (!clickedIt) {
            bench::reportMissing(figure, clickFailure);
        } else if (!ran) {
            bench::reportMissing(figure, "the game ended before it was measured");
        } else {
            bench::reportBelow(figure, cores, "cores", goal);
        }
    };
    reportAfterClick("window: level selection settled, process CPU", clicked,
                     "xdotool could not click the play button", stillRunning, stillUsed / stillWall,
                     kStillGoalCores);
    reportAfterClick("window: level start overlay and spoken instruction, process CPU", levelClicked,
                     "xdotool could not click level 1", levelRunning, levelUsed / levelWall,
                     kLevelStartGoalCores);
    // The rendering thread runs the game, the engine and the building of GL commands; the rest is
    // mostly the software rasteriser's threads and the sound mixer.
    bench::report("window: of it the rendering thread", mainUsed / wall, "cores");
    return 0;
}
