// A screen's resources loaded from a copy of the built pack with one file missing or cut short:
// the damage is reported in one log line naming the file, everything else of the screen loads,
// and frames go on.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/res/animation_cache.h"
#include "engine/res/file_utils.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "engine/testing/headless_driver.h"
#include "log_capture.h"
#include "pack_copy.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/res/res_loader.h"

namespace fs = std::filesystem;

namespace {

const char* const kManifest = "GameScene/Load.xml";
const int kAllSections =
    xxx::ResLoader::kValues | xxx::ResLoader::kSounds | xxx::ResLoader::kImages | xxx::ResLoader::kAnimations;

enum class Damage { Missing, Truncated };

// What the screen still has afterwards: a value, a frame, an effect and an animation from files
// of the manifest that no case damages.
const char* const kValue = "winlayer.time_pos";
const char* const kFrame = "GameScene/layer.plist/win.png";
const char* const kEffect = "Sounds/right";
const char* const kAnimation = "panda_win";

struct Fault {
    const char* file;  // pack path of the damaged file
    Damage damage;
};

std::string describe(const Fault& fault) {
    return std::string(fault.damage == Damage::Missing ? "missing " : "truncated ") + fault.file;
}

class PackFault : public ::testing::TestWithParam<Fault> {
protected:
    static void SetUpTestSuite() {
        pack = new reliability::PackCopy();
        xxx::Localize::Nation = "default";
        xxx::Localize::Lang = "en";
        xxx::Localize::setDebugMode(true);
        xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
    }
    static void TearDownTestSuite() {
        delete pack;
        pack = nullptr;
    }

    void SetUp() override {
        original_ = (fs::path(pack->root()) / GetParam().file).string();
        ASSERT_TRUE(fs::exists(original_)) << "the pack has no " << GetParam().file;
        saved_ = original_ + ".saved";
        fs::copy_file(original_, saved_, fs::copy_options::overwrite_existing);
        engine::FileUtils::shared()->setAssetRoot(pack->root());
        driver_ = std::make_unique<engine::HeadlessDriver>();
        ASSERT_TRUE(driver_->openSurface(800, 480));
        engine::setLogToStderr(false);
        log_ = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        log_.reset();
        engine::setLogToStderr(true);
        xxx::ResLoader::unload(kManifest, kAllSections);
        engine::TextureCache::shared()->removeAllTextures();
        xxx::AudioManager::release();
        driver_.reset();
        fs::rename(saved_, original_);
    }

    void damage() {
        if (GetParam().damage == Damage::Missing) {
            fs::remove(original_);
        } else {
            fs::resize_file(original_, fs::file_size(original_) / 3);
        }
    }
    std::vector<std::string> linesNaming(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& line : log_->lines())
            if (line.find(name) != std::string::npos) found.push_back(line);
        return found;
    }
    std::string allLines() {
        std::string all;
        for (const std::string& line : log_->lines()) all += "  " + line + "\n";
        return all;
    }

    static reliability::PackCopy* pack;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::string original_;
    std::string saved_;
    std::unique_ptr<LogCapture> log_;
};
reliability::PackCopy* PackFault::pack = nullptr;

TEST_P(PackFault, OneLineNamesTheFileAndTheRestOfTheScreenLoads) {
    const Fault& fault = GetParam();
    damage();
    xxx::ResLoader::load(kManifest, xxx::ResLoader::kValues | xxx::ResLoader::kSounds |
                                        xxx::ResLoader::kImages | xxx::ResLoader::kAnimations);
    driver_->step(30);

    std::string name = fs::path(fault.file).filename().string();
    EXPECT_EQ(linesNaming(name).size(), 1u) << describe(fault) << "; the log:\n" << allLines();
    EXPECT_NE(xxx::Value::get(kValue), nullptr) << describe(fault);
    EXPECT_NE(engine::SpriteFrameCache::shared()->spriteFrameByName(kFrame), nullptr) << describe(fault);
    EXPECT_NE(xxx::AudioManager::getInstance()->getSource(kEffect, 1), nullptr) << describe(fault);
    EXPECT_NE(engine::AnimationCache::shared()->animationByName(kAnimation), nullptr) << describe(fault);
}

// Each damaged file of the play screen, with things of other files that must still be there.
const Fault kFaults[] = {
    {"default/GameScene/bg.png", Damage::Missing},
    {"default/GameScene/bg.png", Damage::Truncated},
    {"default/GameScene/timebar.png", Damage::Missing},
    {"default/Sounds/click.ogg", Damage::Missing},
    {"default/Sounds/click.ogg", Damage::Truncated},
    {"aInfo/GameScene/gamelayer.xml", Damage::Missing},
    {"aInfo/GameScene/gamelayer.xml", Damage::Truncated},
    {"aInfo/GameScene/timebar_anim.xml", Damage::Missing},
    {"aInfo/GameScene/timebar_anim.xml", Damage::Truncated},
};

std::string caseName(const ::testing::TestParamInfo<Fault>& info) {
    std::string name = describe(info.param);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(PlayScreen, PackFault, ::testing::ValuesIn(kFaults), caseName);

// A sheet that cannot be read is reported by the sheet reader (a missing one also by the frame
// look-up for each frame asked of it; a damaged one only once a run); the rest of the screen loads
// all the same.
using SheetFault = PackFault;

TEST_P(SheetFault, TheSheetIsReportedAndTheRestOfTheScreenLoads) {
    const Fault& fault = GetParam();
    damage();
    xxx::ResLoader::load(kManifest, kAllSections);
    driver_->step(30);

    std::string name = fs::path(fault.file).filename().string();
    EXPECT_GE(linesNaming(name).size(), 1u) << describe(fault) << "; the log:\n" << allLines();
    EXPECT_NE(xxx::Value::get(kValue), nullptr) << describe(fault);
    EXPECT_NE(engine::SpriteFrameCache::shared()->spriteFrameByName(kFrame), nullptr) << describe(fault);
    EXPECT_NE(xxx::AudioManager::getInstance()->getSource(kEffect, 1), nullptr) << describe(fault);
    EXPECT_NE(engine::AnimationCache::shared()->animationByName(kAnimation), nullptr) << describe(fault);
}

const Fault kSheetFaults[] = {
    {"default/GameScene/timebar.plist", Damage::Missing},
    {"default/GameScene/timebar.plist", Damage::Truncated},
};

INSTANTIATE_TEST_SUITE_P(PlayScreenSheets, SheetFault, ::testing::ValuesIn(kSheetFaults), caseName);

}  // namespace
