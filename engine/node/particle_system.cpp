/*
 * Simulates short-lived textured squares and draws them as one batch of quads. The constructor
 * reads the settings from a file, onEnter schedules update, and an update first emits new
 * particles, then ages and moves the living ones, and last removes a finished system from its
 * parent. emitOne fixes a particle's start values and its rates of change, so that update only has
 * to add rate times dt. draw turns the particles left by the last update into vertices in world
 * space. active_ governs emission alone: particles already born live on after it turns false.
 */
#include "engine/node/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/platform/random.h"
#include "engine/res/dictionary.h"
#include "engine/res/file_utils.h"
#include "engine/res/texture_cache.h"

namespace engine {
namespace {

float unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// More particles than any effect of the game needs; a larger count in a file is a mistake.
constexpr int kMostParticles = 10000;
// Enough to fill the largest system within one 60-Hz frame; a higher rate changes nothing on screen.
constexpr float kMostEmissionRate = kMostParticles * 60.0f;

// A number of the file; a non-finite one (or one past the float range) reads as a missing key, 0.
float readFloat(Dictionary* d, const std::string& key, const std::string& plistFile) {
    double value = d->doubleForKey(key);
    // Tested as a double, before the cast: converting a value outside the float range is undefined
    // behaviour.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        log("ParticleSystem: \"%s\" has no usable number for \"%s\", using 0", plistFile.c_str(),
            key.c_str());
        return 0;
    }
    return static_cast<float>(value);
}

Color4F readColor(Dictionary* d, const std::string& prefix, const std::string& plistFile) {
    return Color4F(readFloat(d, prefix + "Red", plistFile), readFloat(d, prefix + "Green", plistFile),
                   readFloat(d, prefix + "Blue", plistFile), readFloat(d, prefix + "Alpha", plistFile));
}

}  // namespace

ParticleSystem::ParticleSystem(const std::string& plistFile) : random_(Random::stream()) {
    Dictionary* dictionary = Dictionary::createWithContentsOfFile(plistFile);
    if (dictionary) {
        load(dictionary, plistFile);
        dictionary->release();
    } else {
        // With emission off and no particles, the first update on stage finds the system finished
        // and, by default, removes it.
        active_ = false;
    }
}

void ParticleSystem::onEnter() {
    // The base call comes first because it sets running_; scheduleUpdate would otherwise register
    // the update as paused.
    Node::onEnter();
    // Scheduled only while on stage, so a system never added to a scene is not kept alive.
    scheduleUpdate();
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

void ParticleSystem::load(Dictionary* d, const std::string& plistFile) {
    Settings& s = settings_;
    // A negative count becomes 0, since it is later cast to size_t, where it would turn into a
    // huge number.
    s.maxParticles = std::max(0, d->intForKey("maxParticles"));
    if (s.maxParticles > kMostParticles) {
        log("ParticleSystem: \"%s\" asks for %d particles, using %d", plistFile.c_str(), s.maxParticles,
            kMostParticles);
        s.maxParticles = kMostParticles;
    }
    auto number = [&](const char* key) { return readFloat(d, key, plistFile); };
    s.life = number("life");
    s.lifeVariance = number("lifeVariance");
    s.emissionRate = number("emissionRate");
    // Without a rate of its own the system gets the one that keeps it about full: 100 particles
    // living 2 seconds give 50 a second.
    if (s.emissionRate <= 0 && s.life > 0) s.emissionRate = static_cast<float>(s.maxParticles) / s.life;
    if (s.emissionRate > kMostEmissionRate) {
        log("ParticleSystem: \"%s\" asks for %g particles a second, using %g", plistFile.c_str(),
            static_cast<double>(s.emissionRate), static_cast<double>(kMostEmissionRate));
        s.emissionRate = kMostEmissionRate;
    }
    s.angle = number("angle");
    s.angleVariance = number("angleVariance");
    s.speed = number("speed");
    s.speedVariance = number("speedVariance");
    s.gravity = Point(number("gravityX"), number("gravityY"));
    s.positionVariance = Point(number("positionVarianceX"), number("positionVarianceY"));
    s.startSize = number("startSize");
    s.startSizeVariance = number("startSizeVariance");
    s.endSize = number("endSize");
    s.endSizeVariance = number("endSizeVariance");
    s.startColor = readColor(d, "startColor", plistFile);
    s.startColorVariance = readColor(d, "startColorVariance", plistFile);
    s.endColor = readColor(d, "endColor", plistFile);
    s.endColorVariance = readColor(d, "endColorVariance", plistFile);
    s.rotationStart = number("rotationStart");
    s.rotationStartVariance = number("rotationStartVariance");
    s.rotationEnd = number("rotationEnd");
    s.rotationEndVariance = number("rotationEndVariance");
    s.additive = d->boolForKey("blendAdditive");
    duration_ = number("duration");

    std::string textureFile = d->stringForKey("textureFileName");
    if (!textureFile.empty()) {
        // A scrambled particle file goes with the scrambled twin of its texture.
        if (FileUtils::isScrambledName(plistFile) && !FileUtils::isScrambledName(textureFile))
            textureFile += "x";
        texture_ = TextureCache::shared()->addImage(textureFile);
        // The system's own reference, given back in the destructor. Without a texture the
        // particles are still simulated, but draw returns early.
        if (texture_) texture_->retain();
    }
    particles_.reserve(static_cast<size_t>(s.maxParticles));
    loaded_ = true;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    // A system whose file was not read stays inactive, as it has no settings to emit with.
    active_ = loaded_;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Uniform spread: 10 with variance 3 gives values from 7 to 13. A number is drawn even when the
// variance is 0, so a zero variance does not shift the later draws of the stream.
float ParticleSystem::vary(float value, float variance) {
    return value + variance * random_.range(-1, 1);
}

void ParticleSystem::emitOne() {
    const Settings& s = settings_;
    Particle p;
    p.life = std::max(0.0f, vary(s.life, s.lifeVariance));
    // Such a particle is dropped here, before the rates below divide by its life.
    if (p.life <= 0) return;
    // Every draw in a statement of its own: the order of a call's arguments is the compiler's
    // choice, and the same seed must give the same particles from every compiler.
    float x = vary(0, s.positionVariance.x);
    float y = vary(0, s.positionVariance.y);
    p.position = Point(x, y);
    float radians = vary(s.angle, s.angleVariance) * static_cast<float>(M_PI) / 180.0f;
    float speed = vary(s.speed, s.speedVariance);
    p.velocity = Point(std::cos(radians) * speed, std::sin(radians) * speed);

    auto varyColor = [this](const Color4F& colour, const Color4F& variance) {
        float r = unit(vary(colour.r, variance.r));
        float g = unit(vary(colour.g, variance.g));
        float b = unit(vary(colour.b, variance.b));
        float a = unit(vary(colour.a, variance.a));
        return Color4F(r, g, b, a);
    };
    Color4F start = varyColor(s.startColor, s.startColorVariance);
    Color4F end = varyColor(s.endColor, s.endColorVariance);
    p.color = start;
    // Change per second, so the end colour is reached as life runs out: red from 1 to 0 over 2
    // seconds gives −0.5.
    p.colorDelta = Color4F((end.r - start.r) / p.life, (end.g - start.g) / p.life, (end.b - start.b) / p.life,
                           (end.a - start.a) / p.life);

    p.size = std::max(0.0f, vary(s.startSize, s.startSizeVariance));
    // An end size of exactly −1 means the particle keeps its start size; the end variance is then
    // not drawn.
    if (s.endSize == -1) {
        p.sizeDelta = 0;
    } else {
        float endSize = std::max(0.0f, vary(s.endSize, s.endSizeVariance));
        p.sizeDelta = (endSize - p.size) / p.life;
    }
    p.rotation = vary(s.rotationStart, s.rotationStartVariance);
    p.rotationDelta = (vary(s.rotationEnd, s.rotationEndVariance) - p.rotation) / p.life;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_) {
        elapsed_ += dt;
        if (settings_.emissionRate > 0) {
            // Seconds between two births. At 50 a second the interval is 0.02; an update of 0.05
            // emits two particles and leaves 0.01 in the counter for the next one.
            float interval = 1.0f / settings_.emissionRate;
            emitCounter_ += dt;
            // One update tries at most as many emissions as there are free slots (a particle born
            // without life takes no slot), and stops when the counter no longer counts down.
            size_t attempts = static_cast<size_t>(settings_.maxParticles) - particles_.size();
            while (attempts > 0 && emitCounter_ >= interval &&
                   particles_.size() < static_cast<size_t>(settings_.maxParticles)) {
                emitOne();
                --attempts;
                float before = emitCounter_;
                emitCounter_ -= interval;
                if (!(emitCounter_ < before)) break;
            }
            // A full system does not save up emissions for later.
            if (emitCounter_ > interval) emitCounter_ = interval;
        }
        // Checked after emitting, so a system with duration 0 still gets one update's worth of
        // particles. A negative duration never ends.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put, so the moved particle gets its own step in this
            // update.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity already counts in the first step: from
        // rest, gravity −100 and dt 0.1 give velocity −10 and a move of −1. Particles born in this
        // update take the step too.
        p.velocity = p.velocity + settings_.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                          p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }

    // Must stay the last step of update: removal releases the parent's reference and may destroy
    // this object. A system without a parent is left alone.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent_) {
        unscheduleUpdate();
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer* renderer) {
    if (!renderer || !texture_ || particles_.empty()) return;
    Affine world = nodeToWorldTransform();
    float opacity = static_cast<float>(opacity_) / 255.0f;
    // Clearing keeps the vector's memory, so the buffer is reused from frame to frame.
    quads_.clear();
    quads_.reserve(particles_.size() * 4);
    // Texture corners in the order of the corners array below: bottom left, bottom right, top
    // right, top left. The lower edge takes v = 1 and the upper edge v = 0.
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    for (const Particle& p : particles_) {
        float half = p.size / 2;
        // Spin is clockwise, like a node's rotation.
        float radians = -p.rotation * static_cast<float>(M_PI) / 180.0f;
        float c = std::cos(radians), s = std::sin(radians);
        // Clamped before the cast because stepping can carry a channel slightly outside 0 to 1,
        // which would not fit a byte. The cast cuts off the fraction: 0.5 gives 127.
        Color4B color(static_cast<uint8_t>(unit(p.color.r) * 255),
                      static_cast<uint8_t>(unit(p.color.g) * 255),
                      static_cast<uint8_t>(unit(p.color.b) * 255),
                      static_cast<uint8_t>(unit(p.color.a) * opacity * 255));
        const Point corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        for (int k = 0; k < 4; ++k) {
            RenderVertex vertex;
            Point local(p.position.x + corners[k].x * c - corners[k].y * s,
                        p.position.y + corners[k].x * s + corners[k].y * c);
            vertex.position = world.apply(local);
            vertex.color = color;
            vertex.u = us[k];
            vertex.v = vs[k];
            quads_.push_back(vertex);
        }
    }
    renderer->drawQuads(texture_, quads_.data(), quads_.size() / 4,
                        settings_.additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
