#pragma once
#include <functional>

namespace engine {

// The game's application object: exactly one exists; the engine calls it at launch and when the
// app goes to the background and comes back.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* shared();

    // Builds the game and runs its first scene; false ends the app.
    virtual bool applicationDidFinishLaunching() = 0;
    // The default pauses / resumes the director.
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

    // Launches once (later calls do nothing); 0 when launching succeeded, 1 when it failed.
    // Where the platform draws the frames (the Java renderer), the host then calls frame(dt).
    int run();
    bool hasLaunched() const { return launched_; }

    // One turn of the app loop: one director frame of dt seconds.
    static void frame(float dt);
    // The app loop on the real clock: frames at the director's animation interval until
    // `keepRunning` (called before each frame, e.g. to poll window events) returns false.
    static void runLoop(const std::function<bool()>& keepRunning);

private:
    bool launched_ = false;
    int launchResult_ = 0;
};

}  // namespace engine
