#pragma once
#include <functional>

#include "app/desktop/host_texts.h"
#include "app/desktop/on_demand_node.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

namespace desktop {

// A line the host draws at the top of the frame for a few seconds, over the game and whatever the
// overlay shows, without pausing the game or taking any input: "the game is already open" when a
// second copy was refused and raised this one's window. Built when shown, released when its time
// is over.
class HostNotice {
public:
    // Seconds on the host's clock.
    using Clock = std::function<double()>;
    static constexpr double kShownSeconds = 5.0;

    HostNotice(const HostTexts& texts, Clock clock);
    HostNotice(const HostNotice&) = delete;
    HostNotice& operator=(const HostNotice&) = delete;

    // Shows "already open" for kShownSeconds from now.
    void showAlreadyOpen();
    bool shown() const;
    void draw(engine::Renderer* renderer);

private:
    engine::Node* build() const;

    const HostTexts& texts_;
    Clock clock_;
    double until_ = -1;
    OnDemandNode node_;
};

}  // namespace desktop
