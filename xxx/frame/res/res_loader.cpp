/*
 * Loads and unloads the values, effects, images and animations that a manifest names, and records
 * in loadedRes which manifests are in. load does everything in one call. preload waits for the
 * files to arrive, then hands images and scene to Texture. The background calls split the
 * remaining work: begin lists the pieces, continue does one per call, and finishLoad registers
 * what is left and sets the loaded mark. Wherever both are loaded, images come before animations,
 * because applying an animation looks up its sprite frames.
 */
#include "xxx/frame/res/res_loader.h"

#include "engine/base/log.h"
#include "engine/core/scheduler.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/res/manifest.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/scene/director.h"

namespace xxx {
namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    // Both ends are inclusive, hence the + 1: for " a.xml\n" the first and last positions are 1
    // and 5, so 5 characters are kept.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Unreadable manifests are reported by the file reader; a malformed one is reported here.
bool usable(const Manifest& manifest, const std::string& name) {
    if (manifest.status == Manifest::Status::Malformed) {
        engine::log("ResLoader: \"%s\" is not a manifest: %s", name.c_str(), manifest.error.c_str());
    }
    return manifest.status == Manifest::Status::Read;
}

void loadValues(const Manifest& manifest) {
    for (const std::string& file : manifest.values) Value::load(file);
}
void loadEffects(const Manifest& manifest) {
    for (const std::string& effect : manifest.effects) Audio::loadEffect(effect, true);
}
void loadImages(const std::vector<std::string>& images) {
    for (const std::string& image : images) Texture::addImage(image, "");
}
void loadAnimations(const Manifest& manifest) {
    for (const std::string& file : manifest.animations) Animate::load(file);
}

// Asks the host each frame whether the manifest's files came, then preloads; the scene's
// reference goes with the preload.
void waitForArrival(const std::string& manifest, engine::Scene* scene) {
    engine::log("ResLoader: \"%s\" waits for its files to arrive", manifest.c_str());
    // The hook must remove itself, but its id is known only once addHook has returned. The lambda
    // therefore shares this int, which is filled in by the assignment.
    auto hook = std::make_shared<int>(0);
    *hook = engine::Scheduler::shared()->addHook([manifest, scene, hook](float) {
        if (!ResLoader::arrived(manifest)) return;
        engine::Scheduler::shared()->removeHook(*hook);
        engine::log("ResLoader: the files of \"%s\" arrived", manifest.c_str());
        ResLoader::preload(manifest, scene);
    });
}

}  // namespace

const std::string ResLoader::DEFAULT_RES = "DefaultLoad.xml";
const std::string ResLoader::NODE_VALUES = "Values";
const std::string ResLoader::NODE_VALUE = "Value";
const std::string ResLoader::NODE_SOUNDS = "Sounds";
const std::string ResLoader::NODE_SOUND_EFFECT = "Effect";
const std::string ResLoader::NODE_SOUND = "Sound";
const std::string ResLoader::NODE_SOUND_AUDIO = "Audio";
const std::string ResLoader::NODE_IMAGES = "Images";
const std::string ResLoader::NODE_IMAGE = "Image";
const std::string ResLoader::NODE_ANIMATIONS = "Animations";
const std::string ResLoader::NODE_ANIMATION = "Animation";
// Manifests count as loaded by name, whatever flags were used. The default manifest is never
// entered here, so isLoaded is false for it even after loadDefaultRes.
std::set<std::string> ResLoader::loadedRes;
ResLoader::Arrival ResLoader::arrival;

void ResLoader::loadDefaultRes() {
    Manifest manifest = Manifest::read(DEFAULT_RES);
    if (!usable(manifest, DEFAULT_RES)) return;
    if (manifest.hasValuesSection) {
        std::string file = trimmed(manifest.valuesText);
        if (file.empty()) {
            engine::log("ResLoader: \"%s\" names no value file; \"%s\" is used", DEFAULT_RES.c_str(),
                        Value::DEFAULT_XML_FILE.c_str());
        } else {
            // The name has to be set before Value::init below. Blank text in the section keeps the
            // current default name, and init still runs.
            Value::DEFAULT_XML_FILE = file;
        }
        Value::init();
    }
    loadEffects(manifest);
    loadImages(manifest.images);
    loadAnimations(manifest);
}

void ResLoader::load(const std::string& manifest, int flags) {
    if (manifest == DEFAULT_RES || loadedRes.count(manifest)) return;
    Manifest entries = Manifest::read(manifest);
    // A manifest that could not be read is not marked as loaded, so a later call tries again.
    if (!usable(entries, manifest)) return;
    if (flags & kValues) loadValues(entries);
    if (flags & kSounds) loadEffects(entries);
    if (flags & kImages) loadImages(entries.images);
    if (flags & kAnimations) loadAnimations(entries);
    loadedRes.insert(manifest);
}

void ResLoader::unload(const std::string& manifest, int flags) {
    if (manifest == DEFAULT_RES || !loadedRes.count(manifest)) return;
    // What to drop is taken from the manifest as it reads now. If it cannot be read, nothing is
    // unloaded and the loaded mark stays.
    Manifest entries = Manifest::read(manifest);
    if (!usable(entries, manifest)) return;
    // Reverse of the loading order: animations go before the images whose frames they use.
    if (flags & kAnimations) {
        for (const std::string& file : entries.animations) Animate::unload(file);
    }
    if (flags & kImages) {
        for (const std::string& image : entries.images) Texture::removeImage(image);
    }
    if (flags & kSounds) {
        for (const std::string& effect : entries.effects) Audio::unloadEffect(effect);
    }
    if (flags & kValues) {
        for (const std::string& file : entries.values) Value::unload(file);
    }
    loadedRes.erase(manifest);
}

void ResLoader::unloadAll() {
    Value::unloadAll();
    Texture::unloadAll();
}

void ResLoader::setArrival(Arrival given) {
    arrival = std::move(given);
}

bool ResLoader::arrived(const std::string& manifest) {
    // With no arrival check set, every manifest counts as arrived and preload never waits.
    return manifest == DEFAULT_RES || !arrival || arrival(manifest);
}

// Takes over one reference to `scene`, and each way out passes it on or gives it up: to the wait,
// which calls preload again, to the director, to release, or to Texture::preload. A new early
// return must do the same.
void ResLoader::preload(const std::string& manifest, engine::Scene* scene) {
    if (!arrived(manifest)) {
        waitForArrival(manifest, scene);
        return;
    }
    // The default manifest is loaded at launch: like a loaded one, it switches at once (a scene
    // left waiting would never be shown nor freed).
    if (manifest == DEFAULT_RES || loadedRes.count(manifest)) {
        if (scene) Director::replaceScene(scene, false, true);
        return;
    }
    Manifest entries = Manifest::read(manifest);
    // Tests the status itself instead of calling usable, so that one log line covers both failures
    // and also says that the scene is dropped.
    if (entries.status != Manifest::Status::Read) {
        engine::log("ResLoader: cannot preload \"%s\"%s%s; the scene is not shown", manifest.c_str(),
                    entries.error.empty() ? "" : ": ", entries.error.c_str());
        // The reference the preload took: the scene is dropped, the running one stays.
        if (scene) scene->release();
        return;
    }
    Texture::preload(entries.images, manifest, scene);
}

bool ResLoader::isLoaded(const std::string& manifest) {
    return loadedRes.count(manifest) != 0;
}

// Does all the pieces in the calling thread before it returns. Images are only listed in the
// result, and animations only parsed, until finishLoad gets it.
std::unique_ptr<ResLoader::BackgroundLoad> ResLoader::loadInBackground(const std::string& manifest,
                                                                       int flags) {
    std::unique_ptr<BackgroundLoad> load = beginBackgroundLoad(manifest, flags);
    while (!continueBackgroundLoad(*load)) {
    }
    return load;
}

// Never returns null. For the default manifest or an unusable one, `read` stays false and there
// are no pieces, so continueBackgroundLoad reports the end at once and finishLoad does nothing.
std::unique_ptr<ResLoader::BackgroundLoad> ResLoader::beginBackgroundLoad(const std::string& manifest,
                                                                          int flags) {
    auto load = std::make_unique<BackgroundLoad>();
    load->manifest = manifest;
    load->flags = flags;
    if (manifest == DEFAULT_RES) return load;
    Manifest entries = Manifest::read(manifest);
    if (!usable(entries, manifest)) return load;
    load->read = true;
    using Kind = BackgroundLoad::Kind;
    if (flags & kValues)
        for (const std::string& file : entries.values) load->pieces.push_back({Kind::Value, file});
    if (flags & kSounds)
        for (const std::string& effect : entries.effects) load->pieces.push_back({Kind::Effect, effect});
    // Images are not made pieces; finishLoad loads them.
    if (flags & kImages) load->images = entries.images;
    if (flags & kAnimations)
        for (const std::string& file : entries.animations) load->pieces.push_back({Kind::Animation, file});
    return load;
}

bool ResLoader::continueBackgroundLoad(BackgroundLoad& load) {
    if (load.done == load.pieces.size()) return true;
    // The index advances before the work, so a piece that fails is not tried again. With three
    // pieces the calls return false, false, true, and a further call returns true without doing
    // anything.
    const BackgroundLoad::Piece& piece = load.pieces[load.done++];
    switch (piece.kind) {
        case BackgroundLoad::Kind::Value:
            Value::load(piece.name);
            break;
        case BackgroundLoad::Kind::Effect:
            Audio::loadEffect(piece.name, true);
            break;
        case BackgroundLoad::Kind::Animation:
            // Only parsed here, since apply belongs to the rendering thread. Entries from all
            // files collect in load.animations, and a file that fails adds none.
            Animate::read(piece.name, load.animations);
            break;
    }
    return load.done == load.pieces.size();
}

void ResLoader::finishLoad(BackgroundLoad& load) {
    // The manifest may have been loaded by another path since the background load began; then its
    // images and animations are not registered a second time.
    if (!load.read || loadedRes.count(load.manifest)) return;
    loadImages(load.images);
    Animate::apply(load.animations);
    loadedRes.insert(load.manifest);
}

}  // namespace xxx
