/*
 * Gives the resource tests one shared asset folder and short helpers that write XML into it or ask
 * the value store, the audio manager and the image caches what is registered. SetUp must have run
 * before assets() or writeInfo() is called, because both go through the static folder pointer,
 * which is null before SetUp and after TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/res/animation_cache.h"
#include "engine/res/sprite_frame_cache.h"
#include "resource_files.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"

namespace resources_test {

// One asset folder per process, in debug mode (plain files), sounds on the loopback device.
class AssetEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        xxx::Localize::Nation = "default";
        xxx::Localize::Lang = "en";
        xxx::Localize::setDebugMode(true);
        xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
        folder = new AssetFolder();
    }
    void TearDown() override {
        delete folder;
        folder = nullptr;
    }
    static AssetFolder* folder;
};
inline AssetFolder* AssetEnvironment::folder = nullptr;

inline AssetFolder& assets() {
    return *AssetEnvironment::folder;
}
inline void writeInfo(const std::string& name, const std::string& xml) {
    assets().write("aInfo/" + name, xml);
}

// The cast is unchecked: T must match the type the XML element declared, int for an int element.
// Null means the store holds no such name.
template <class T>
const T* value(const std::string& name) {
    return static_cast<const T*>(xxx::Value::get(name));
}
inline bool hasEffect(const std::string& name) {
    return xxx::AudioManager::getInstance()->getSource(name, 1) != nullptr;
}
inline bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::shared()->spriteFrameByName(name) != nullptr;
}
inline engine::Animation* animation(const std::string& name) {
    return engine::AnimationCache::shared()->animationByName(name);
}

}  // namespace resources_test
