// Start-up on the real pack and the real clock: from the process's start (fork and exec of a child)
// to its first frame drawn, and to the start screen on stage (after the logo, the welcome screen's
// six seconds and the loading screen, with every load the launch makes). A smoke run is the same.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/application.h"
#include "engine/render/sdl_renderer.h"
#include "figure.h"
#include "game/start/start_scene.h"
#include "launched_game.h"
#include "process_stats.h"

namespace {

constexpr double kFirstFrameGoalSeconds = 0.25;
constexpr double kMaxSeconds = 30;

// The child: the launch, then the app loop on the real clock until the start screen is on stage.
// Prints the moments on the monotonic clock, which parent and child share.
int child() {
    bench::LaunchedGame game;
    if (!game.ok()) return 1;
    std::printf("launched %.6f\n", bench::monotonicSeconds());
    int frames = 0;
    double begin = bench::monotonicSeconds();
    bool reached = false;
    engine::Application::runLoop([&] {
        if (++frames == 2) {
            if (engine::SdlRenderer* renderer = engine::SdlRenderer::active()) renderer->finish();
            std::printf("first-frame %.6f\n", bench::monotonicSeconds());
        }
        engine::Director* director = engine::Director::shared();
        if (!director->isTransitionRunning() && dynamic_cast<StartScene*>(director->getRunningScene())) {
            std::printf("start-screen %.6f\n", bench::monotonicSeconds());
            reached = true;
            return false;
        }
        return bench::monotonicSeconds() - begin < kMaxSeconds;
    });
    std::fflush(stdout);
    return reached ? 0 : 1;
}

struct Moments {
    double launched = -1, firstFrame = -1, startScreen = -1;
};

Moments readMoments(FILE* from) {
    Moments moments;
    char word[32];
    double at = 0;
    while (std::fscanf(from, "%31s %lf", word, &at) == 2) {
        if (std::strcmp(word, "launched") == 0) moments.launched = at;
        if (std::strcmp(word, "first-frame") == 0) moments.firstFrame = at;
        if (std::strcmp(word, "start-screen") == 0) moments.startScreen = at;
    }
    return moments;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return child();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 1;
    double start = bench::monotonicSeconds();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl("/proc/self/exe", argv[0], "--child", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    FILE* from = fdopen(pipeEnds[0], "r");
    Moments moments = readMoments(from);
    std::fclose(from);
    int status = 0;
    waitpid(pid, &status, 0);

    if (moments.firstFrame < 0) {
        bench::reportMissing("start-up: first frame drawn", "the child drew no frame");
        return 1;
    }
    bench::report("start-up: launch done (shell's first surface creation)", moments.launched - start, "s");
    bench::reportBelow("start-up: first frame drawn", moments.firstFrame - start, "s",
                       kFirstFrameGoalSeconds);
    if (moments.startScreen < 0) {
        bench::reportMissing("start-up: start screen", "not reached within 30 s");
        return 1;
    }
    bench::report("start-up: start screen on stage (welcome holds 6 s)", moments.startScreen - start, "s");
    return 0;
}
