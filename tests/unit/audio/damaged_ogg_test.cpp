// Ogg files cut short (a broken copy) open and decode up to the cut without an error from the
// decoder: the sound manager plays what there is and names the file in one log line.
#include "audio_fixture.h"
#include "log_capture.h"
#include "sound_files.h"
#include "xxx/frame/audio/audio_manager.h"

using xxx::AudioManager;

namespace {

// Two seconds of noise: it compresses badly, so the file is many Ogg pages and half of it plays.
std::vector<short> noise(float seconds) {
    std::vector<short> samples(static_cast<size_t>(seconds * 22050));
    unsigned int state = 12345;
    for (short& sample : samples) {
        state = state * 1103515245u + 12345u;
        sample = static_cast<short>(static_cast<int>((state >> 16) & 0x7fff) - 0x4000);
    }
    return samples;
}

}  // namespace

class DamagedOggTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        sound_files::writeOgg(assetPath("default/Sounds/whole.ogg"), 1, 22050, noise(2.0f));
        std::vector<unsigned char> bytes = sound_files::readBytes(assetPath("default/Sounds/whole.ogg"));
        bytes.resize(bytes.size() / 2);
        sound_files::writeBytes(assetPath("default/Sounds/half.ogg"), bytes);
    }
    LogCapture log;
};

TEST_F(DamagedOggTest, AHalfFilePlaysWhatThereIsWithOneLineNamingItInEveryKind) {
    struct Case {
        int kind;
        const char* line;
    };
    for (const Case& c : {Case{0, "OggBuffer: cut-off Ogg Vorbis file \"default/Sounds/half.ogg\""},
                          Case{1, "OggBuffer: cut-off Ogg Vorbis file \"default/Sounds/half.ogg\""},
                          Case{2, "StreamSource: cut-off Ogg Vorbis file \"default/Sounds/half.ogg\""}}) {
        SCOPED_TRACE(c.kind);
        log.clear();
        for (const char* name : {"Sounds/whole", "Sounds/half"}) {
            ASSERT_EQ(AudioManager::getInstance()->load(name, c.kind, 1, true, "ogg"), 1);
            resetOutput();
            AudioManager::getInstance()->play(name, c.kind);
            EXPECT_TRUE(pumpUntil([this] { return loudFrames() > 0; })) << name << " plays";
            AudioManager::getInstance()->stop(name, c.kind);
            AudioManager::getInstance()->unload(name, c.kind);
        }
        EXPECT_EQ(log.count("cut-off"), 1u);
        EXPECT_EQ(log.count(c.line), 1u) << (log.lines().empty() ? "" : log.lines().back());
    }
}

TEST_F(DamagedOggTest, AMissingMusicFileIsSaidToBeMissing) {
    ASSERT_EQ(AudioManager::getInstance()->load("Sounds/absent", 2, -1, true, "ogg"), 1);
    AudioManager::getInstance()->play("Sounds/absent", 2);
    pumpFor(0.2f);
    EXPECT_EQ(log.count("StreamSource: missing music file \"default/Sounds/absent.ogg\""), 1u);
    EXPECT_FALSE(log.contains("not an Ogg Vorbis file"));
}
