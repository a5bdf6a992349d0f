#pragma once
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/node/node.h"
#include "engine/platform/random.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"

namespace engine {

class Dictionary;

// A particle system described by a particle file (docs/particles.md). Particles live in the
// system's own node space, so they move with it. It emits for its duration (−1: for ever), then
// stops; once its last particle has died it removes itself from its parent (unless told not to).
// Its randomness comes from a stream of its own, seeded from the engine's generator (engine::Random)
// when the system is made, so what it draws does not depend on how long other systems ran.
class ParticleSystem : public Node {
public:
    explicit ParticleSystem(const std::string& plistFile);
    ~ParticleSystem() override;

    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    // Whether it still emits.
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // Stops emitting; living particles play out.
    void stopSystem();
    // Starts emitting again from the beginning, with no particles.
    void resetSystem();
    Texture2D* getTexture() const { return texture_; }
    // False when the file could not be read: such a system draws nothing and ends at once.
    bool isLoaded() const { return loaded_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer) override;

private:
    struct Particle {
        Point position;
        Point velocity;
        Color4F color, colorDelta;
        float size = 0, sizeDelta = 0;
        float rotation = 0, rotationDelta = 0;
        float life = 0;
    };
    struct Settings {
        int maxParticles = 0;
        float emissionRate = 0;
        float life = 0, lifeVariance = 0;
        float angle = 0, angleVariance = 0;
        float speed = 0, speedVariance = 0;
        Point gravity;
        Point positionVariance;
        float startSize = 0, startSizeVariance = 0, endSize = 0, endSizeVariance = 0;
        Color4F startColor, startColorVariance, endColor, endColorVariance;
        float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
        bool additive = false;
    };

    void load(Dictionary* dictionary, const std::string& plistFile);
    void emitOne();
    // A value ± variance.
    float vary(float value, float variance);

    RandomStream random_;
    Settings settings_;
    std::vector<Particle> particles_;
    std::vector<RenderVertex> quads_;
    Texture2D* texture_ = nullptr;
    float duration_ = -1;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = true;
    bool loaded_ = false;
};

}  // namespace engine
