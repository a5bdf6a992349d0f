#include "xxx/frame/res/res_async.h"

#include <cstdio>

#include "engine/res/texture_cache.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/res/ka_thread.h"
#include "xxx/frame/res/texture.h"
#include "xxx/frame/scene/director.h"

namespace xxx {

const char* const ResAsync::TAG = "_xxx_mvc_ResAsync_%d_";
const char* const ResAsync::_MSG_LOAD_END_ = "_msg_xxx_mvc_ResAsync_load_end_";
int ResAsync::k = 0;

ResAsync::ResAsync(const std::vector<std::string>& images, const std::string& manifest, engine::Scene* scene)
    : Object(getTAG(), nullptr),
      images(images),
      remaining(static_cast<int>(images.size())),
      scene(scene),
      manifest(manifest) {}

ResAsync::~ResAsync() {
    // A preload cut short (its object removed before the end step) still gives its scene back.
    if (scene) scene->release();
}

std::string ResAsync::getTAG() {
    char name[64];
    std::snprintf(name, sizeof name, TAG, k++);
    return name;
}

void ResAsync::addImage(engine::Ref*) {
    if (remaining < 0) return;
    --remaining;
    if (remaining != 0) return;
    remaining = -1;
    addImage_();
}

void ResAsync::addImage_() {
    for (const std::string& image : images) {
        Texture::addImageWithTexture(
            image, engine::TextureCache::shared()->textureForKey(Texture::getImageFile(image)));
    }
    addOther();
}

void ResAsync::addOther() {
    remaining = -1;
    // The stores the worker fills are made here if they do not exist yet, so that their per-frame
    // work and their device belong to the rendering thread.
    Value::getInstance();
    AudioManager::getInstance();
    auto* worker = new KaThread(this, engine::sel(&ResAsync::preloadOther), nullptr, this,
                                engine::sel(&ResAsync::loadEnd));
    worker->start();
}

void ResAsync::preloadOther(engine::Node*, void*) {
    prepared_ = ResLoader::loadInBackground(manifest,
                                            ResLoader::kValues | ResLoader::kSounds | ResLoader::kAnimations);
}

void ResAsync::loadEnd(engine::Node*, void*) {
    if (prepared_) ResLoader::finishLoad(*prepared_);
    prepared_.reset();
    if (scene) {
        engine::Scene* target = scene;
        scene = nullptr;
        Director::replaceScene(target, false, true);
    }
    postNotificationND(_MSG_LOAD_END_, this, &manifest);
    removeSelf();
}

}  // namespace xxx
