/*
 * Carries one preload from its images to the scene switch. `addImage` counts finished textures
 * down, the last one registers all frames and starts the remaining stage, and `loadEnd` applies
 * what that stage left in `prepared_`.
 */
#include "xxx/frame/res/res_async.h"

#include <cstdio>

#include "engine/core/step_budget.h"
#include "engine/res/texture_cache.h"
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

// With three images the count goes 3, 2, 1, 0 and is then set to -1, so a further call returns at
// once. An empty list starts at 0, and a call then cannot start the next stage.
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

void ResAsync::preloadOther(engine::Node*, void*) {
    // Images are left out of the flags because `addImage_` has already registered their frames.
    prepared_ = ResLoader::loadInBackground(manifest,
                                            ResLoader::kValues | ResLoader::kSounds | ResLoader::kAnimations);
}

bool ResAsync::preloadPieces(engine::Node*, void*) {
    if (!prepared_)
        prepared_ = ResLoader::beginBackgroundLoad(
            manifest, ResLoader::kValues | ResLoader::kSounds | ResLoader::kAnimations);
    engine::StepBudget budget;
    // A piece is loaded before the budget is asked, so even a frame with no time left makes
    // progress.
    while (!ResLoader::continueBackgroundLoad(*prepared_)) {
        if (budget.spent()) return false;
    }
    return true;
}

void ResAsync::loadEnd(engine::Node*, void*) {
    if (prepared_) ResLoader::finishLoad(*prepared_);
    prepared_.reset();
    if (scene) {
        engine::Scene* target = scene;
        // Cleared before the switch, which takes over the reference; otherwise the destructor
        // would release it a second time.
        scene = nullptr;
        Director::replaceScene(target, false, true);
    }
    // Posted before leaving the registry, because the message carries pointers to this object and
    // its member.
    postNotificationND(_MSG_LOAD_END_, this, &manifest);
    removeSelf();
}

}  // namespace xxx
