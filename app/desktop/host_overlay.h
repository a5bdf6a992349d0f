#pragma once
#include <functional>
#include <string>

#include "app/desktop/host_pictures.h"
#include "app/desktop/host_texts.h"
#include "app/desktop/on_demand_node.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/math/geometry.h"
#include "engine/render/renderer.h"

namespace engine {
class Node;
class LayerColor;
}  // namespace engine

namespace desktop {

// What the host itself draws over the game and answers before the game sees any input: the pause
// sign (the host paused the game) and the quit question. A child mashing keys and buttons cannot
// quit by chance: only holding the house button for kHoldSeconds does; every key that answers
// answers Stay. While either is shown the game is paused. Points are design units (800 × 480,
// origin bottom left). Each sign is built when it is first shown and released, with the pictures
// it loaded, when it is hidden.
class HostOverlay {
public:
    enum class Shown { Nothing, PauseSign, QuitQuestion };
    // Called with true when the overlay starts hiding the game, false when the game goes on.
    using PauseGame = std::function<void(bool paused)>;
    // Seconds on the host's clock (real time in a window, stepped time headless).
    using Clock = std::function<double()>;

    static constexpr double kHoldSeconds = 2.0;

    HostOverlay(const HostTexts& texts, PauseGame pauseGame, Clock clock);
    ~HostOverlay();
    HostOverlay(const HostOverlay&) = delete;
    HostOverlay& operator=(const HostOverlay&) = delete;

    Shown shown() const { return shown_; }
    bool active() const { return shown_ != Shown::Nothing; }
    // P: shows the pause sign, or takes it away.
    void togglePause();
    // The game asked whether to quit.
    void showQuitQuestion();
    // Escape, Return, Back while something is shown: Stay, or go on after a pause.
    void dismiss();
    // A touch; true when the overlay took it (everything while it is shown).
    bool touch(engine::TouchPhase phase, const engine::Point& point);
    // Holding long enough chose to quit.
    bool quitChosen() const { return quitChosen_; }
    // Share of the hold done, 0 to 1.
    double holdProgress() const;

    // Draws what is shown; the hold is measured here too, so it ends on the frame it is complete.
    void draw(engine::Renderer* renderer);

    static engine::Point stayButton();
    static engine::Point quitButton();

private:
    void show(Shown next);
    void updateHold();
    void layoutHoldBar();
    engine::Node* buildPauseSign();
    engine::Node* buildQuestion();
    static void add(engine::Node* parent, engine::Node* child, float x, float y);
    void addLabel(engine::Node* parent, const std::string& text, float size, const engine::Color3B& color,
                  float x, float y);
    void addPicture(engine::Node* parent, const char* sheet, const char* name, float scale, float x, float y);

    const HostTexts& texts_;
    PauseGame pauseGame_;
    Clock clock_;
    Shown shown_ = Shown::Nothing;
    Shown beforeQuestion_ = Shown::Nothing;
    bool holding_ = false;
    bool touchTaken_ = false;
    double holdStart_ = 0;
    double holdDone_ = 0;
    bool quitChosen_ = false;

    // Declared before the signs: released after them.
    HostPictures pictures_;
    OnDemandNode pauseSign_;
    OnDemandNode question_;
    engine::LayerColor* holdFill_ = nullptr;
};

// What both hosts do when the overlay hides or shows the game: the app's Java part's pause and
// resume (GamePause / GameResume), logged.
void pauseGameForOverlay(bool paused);

}  // namespace desktop
