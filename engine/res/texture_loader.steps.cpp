#include "engine/res/texture_loader.h"

#include <deque>

#include "engine/core/step_budget.h"
#include "engine/res/image_decoder.h"

namespace engine {
namespace {

// Decodes queued files when the finished loads are collected, one after the other until the
// frame's step budget is spent (at least one file a frame).
class SteppedTextureLoader : public TextureLoader {
public:
    void request(TextureLoad load) override {
        requests_.push_back(std::move(load));
        stopped_ = false;
    }

    std::vector<TextureLoad> takeFinished() override {
        std::vector<TextureLoad> done;
        if (stopped_) return done;
        StepBudget budget;
        while (!requests_.empty() && (done.empty() || !budget.spent())) {
            TextureLoad load = std::move(requests_.front());
            requests_.pop_front();
            load.surface = decodeImageFile(load.path);
            done.push_back(std::move(load));
        }
        return done;
    }

    void stop() override { stopped_ = true; }

private:
    std::deque<TextureLoad> requests_;
    bool stopped_ = false;
};

}  // namespace

std::unique_ptr<TextureLoader> TextureLoader::create() {
    return std::make_unique<SteppedTextureLoader>();
}

}  // namespace engine
