// Run with an OpenAL driver list that cannot open a device, as on a machine without a sound card.
#include "audio_fixture.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"

using xxx::AudioManager;

class FallbackTest : public AudioTest {};

TEST_F(FallbackTest, WithoutADefaultDeviceTheLoopbackDevicePlaysAndSoundsStillFinish) {
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Default);
    makeOgg("default/Sounds/click.ogg", 0.3f);
    ASSERT_EQ(AudioManager::getInstance()->load("Sounds/click", 1, 0, true, "ogg"), 1);
    EXPECT_TRUE(xxx::AudioDevice::isLoopback());
    EXPECT_TRUE(logged("AudioManager: no sound device; sounds are mixed and discarded"));
    AudioManager::getInstance()->play("Sounds/click", 1);
    EXPECT_TRUE(AudioManager::getInstance()->isPlaying("Sounds/click"));
    render(0.5f);
    EXPECT_GT(loudFrames(), 0.25 * 22050);
    EXPECT_TRUE(AudioManager::getInstance()->isStopped("Sounds/click"));
}
