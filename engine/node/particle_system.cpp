#include "engine/node/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/platform/random.h"
#include "engine/res/dictionary.h"
#include "engine/res/file_utils.h"
#include "engine/res/texture_cache.h"

namespace engine {
namespace {

// A value ± variance from the engine's generator.
float vary(float value, float variance) {
    return value + variance * Random::range(-1, 1);
}

Color4F readColor(Dictionary* d, const std::string& prefix) {
    return Color4F(d->floatForKey(prefix + "Red"), d->floatForKey(prefix + "Green"),
                   d->floatForKey(prefix + "Blue"), d->floatForKey(prefix + "Alpha"));
}

float unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// More particles than any effect of the game needs; a larger count in a file is a mistake.
constexpr int kMostParticles = 10000;

}  // namespace

ParticleSystem::ParticleSystem(const std::string& plistFile) {
    Dictionary* dictionary = Dictionary::createWithContentsOfFile(plistFile);
    if (dictionary) {
        load(dictionary, plistFile);
        dictionary->release();
    } else {
        active_ = false;
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Scheduled only while on stage, so a system never added to a scene is not kept alive.
    scheduleUpdate();
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

void ParticleSystem::load(Dictionary* d, const std::string& plistFile) {
    Settings& s = settings_;
    s.maxParticles = std::max(0, d->intForKey("maxParticles"));
    if (s.maxParticles > kMostParticles) {
        log("ParticleSystem: \"%s\" asks for %d particles, using %d", plistFile.c_str(), s.maxParticles,
            kMostParticles);
        s.maxParticles = kMostParticles;
    }
    s.life = d->floatForKey("life");
    s.lifeVariance = d->floatForKey("lifeVariance");
    s.emissionRate = d->floatForKey("emissionRate");
    if (s.emissionRate <= 0 && s.life > 0) s.emissionRate = static_cast<float>(s.maxParticles) / s.life;
    s.angle = d->floatForKey("angle");
    s.angleVariance = d->floatForKey("angleVariance");
    s.speed = d->floatForKey("speed");
    s.speedVariance = d->floatForKey("speedVariance");
    s.gravity = Point(d->floatForKey("gravityX"), d->floatForKey("gravityY"));
    s.positionVariance = Point(d->floatForKey("positionVarianceX"), d->floatForKey("positionVarianceY"));
    s.startSize = d->floatForKey("startSize");
    s.startSizeVariance = d->floatForKey("startSizeVariance");
    s.endSize = d->floatForKey("endSize");
    s.endSizeVariance = d->floatForKey("endSizeVariance");
    s.startColor = readColor(d, "startColor");
    s.startColorVariance = readColor(d, "startColorVariance");
    s.endColor = readColor(d, "endColor");
    s.endColorVariance = readColor(d, "endColorVariance");
    s.rotationStart = d->floatForKey("rotationStart");
    s.rotationStartVariance = d->floatForKey("rotationStartVariance");
    s.rotationEnd = d->floatForKey("rotationEnd");
    s.rotationEndVariance = d->floatForKey("rotationEndVariance");
    s.additive = d->boolForKey("blendAdditive");
    duration_ = d->floatForKey("duration");

    std::string textureFile = d->stringForKey("textureFileName");
    if (!textureFile.empty()) {
        // A scrambled particle file goes with the scrambled twin of its texture.
        if (FileUtils::isScrambledName(plistFile) && !FileUtils::isScrambledName(textureFile))
            textureFile += "x";
        texture_ = TextureCache::shared()->addImage(textureFile);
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
    active_ = loaded_;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::emitOne() {
    const Settings& s = settings_;
    Particle p;
    p.life = std::max(0.0f, vary(s.life, s.lifeVariance));
    if (p.life <= 0) return;
    p.position = Point(vary(0, s.positionVariance.x), vary(0, s.positionVariance.y));
    float radians = vary(s.angle, s.angleVariance) * static_cast<float>(M_PI) / 180.0f;
    float speed = vary(s.speed, s.speedVariance);
    p.velocity = Point(std::cos(radians) * speed, std::sin(radians) * speed);

    Color4F start(unit(vary(s.startColor.r, s.startColorVariance.r)),
                  unit(vary(s.startColor.g, s.startColorVariance.g)),
                  unit(vary(s.startColor.b, s.startColorVariance.b)),
                  unit(vary(s.startColor.a, s.startColorVariance.a)));
    Color4F end(
        unit(vary(s.endColor.r, s.endColorVariance.r)), unit(vary(s.endColor.g, s.endColorVariance.g)),
        unit(vary(s.endColor.b, s.endColorVariance.b)), unit(vary(s.endColor.a, s.endColorVariance.a)));
    p.color = start;
    p.colorDelta = Color4F((end.r - start.r) / p.life, (end.g - start.g) / p.life, (end.b - start.b) / p.life,
                           (end.a - start.a) / p.life);

    p.size = std::max(0.0f, vary(s.startSize, s.startSizeVariance));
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
            float interval = 1.0f / settings_.emissionRate;
            emitCounter_ += dt;
            while (emitCounter_ >= interval &&
                   particles_.size() < static_cast<size_t>(settings_.maxParticles)) {
                emitOne();
                emitCounter_ -= interval;
            }
            // A full system does not save up emissions for later.
            if (emitCounter_ > interval) emitCounter_ = interval;
        }
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = p.velocity + settings_.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                          p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent_) {
        unscheduleUpdate();
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer* renderer) {
    if (!renderer || !texture_ || particles_.empty()) return;
    Affine world = nodeToWorldTransform();
    float opacity = static_cast<float>(opacity_) / 255.0f;
    quads_.clear();
    quads_.reserve(particles_.size() * 4);
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    for (const Particle& p : particles_) {
        float half = p.size / 2;
        // Spin is clockwise, like a node's rotation.
        float radians = -p.rotation * static_cast<float>(M_PI) / 180.0f;
        float c = std::cos(radians), s = std::sin(radians);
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
