/*
 * Checks the OpenAL buffers made from Ogg and WAV files. Most tests write a file, load it through
 * AudioManager as kind 0 and read the finished buffer's properties back from OpenAL by way of the
 * source that holds it; the last one calls WavBuffer directly. A buffer id of 0 marks a file that
 * gave no sound, and the tests of bad files also look for the log line and a silent mix.
 */
#include <AL/al.h>

#include "audio_fixture.h"
#include "engine/res/file_utils.h"
#include "sound_files.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/audio_source.h"
#include "xxx/frame/audio/ogg_buffer.h"
#include "xxx/frame/audio/wav_buffer.h"
#include "xxx/frame/config/localize.h"

using xxx::AudioManager;

namespace {

struct BufferInfo {
    ALint id = 0;
    ALint channels = 0;
    ALint bits = 0;
    ALint size = 0;
    ALint frequency = 0;
};

// Finds the buffer through the source it is attached to. The result stays all zeros when the name
// has no AudioSource of kind 0 or the source has no buffer, so callers test the id before they
// trust the other fields.
BufferInfo bufferOf(const std::string& name) {
    BufferInfo info;
    auto* source = dynamic_cast<xxx::AudioSource*>(AudioManager::getInstance()->getSource(name, 0));
    if (!source) return info;
    alGetSourcei(source->sourceId, AL_BUFFER, &info.id);
    if (info.id == 0) return info;
    auto buffer = static_cast<ALuint>(info.id);
    alGetBufferi(buffer, AL_CHANNELS, &info.channels);
    alGetBufferi(buffer, AL_BITS, &info.bits);
    alGetBufferi(buffer, AL_SIZE, &info.size);
    alGetBufferi(buffer, AL_FREQUENCY, &info.frequency);
    return info;
}

std::vector<unsigned char> pcm(size_t bytes) {
    std::vector<unsigned char> data(bytes);
    // The cast wraps at 256, which gives a fixed pattern that changes from byte to byte: 0, 37, 74
    // and so on, with index 7 holding 259 - 256 = 3.
    for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<unsigned char>(i * 37);
    return data;
}

}  // namespace

class BufferTest : public AudioTest {};

// Mono files become two equal channels, so that they enter the stereo mix at their own level.
TEST_F(BufferTest, OggBuffersAreStereoSixteenBit) {
    struct Case {
        int channels;
        int rate;
        float seconds;
        // What OpenAL reports as AL_CHANNELS. For the three-channel file this differs from the
        // samples stored per frame, so the two are listed apart.
        ALint alChannels;
        int bufferChannels;  // interleaved samples a frame in the buffer
    };
    for (const Case& c :
         {Case{1, 22050, 0.5f, 2, 2}, Case{2, 44100, 0.5f, 2, 2}, Case{3, 22050, 0.4f, 2, 3}}) {
        std::string name = "default/tone" + std::to_string(c.channels) + ".ogg";
        makeOgg(name, c.seconds, c.channels, c.rate);
        ASSERT_EQ(AudioManager::getInstance()->load(name, 0, 0, false, "ogg"), 1);
        BufferInfo info = bufferOf(name);
        // load answers 1 even for a file that yields no buffer, so the id is what shows that
        // decoding worked.
        ASSERT_NE(info.id, 0) << name;
        EXPECT_EQ(info.channels, c.alChannels) << name;
        EXPECT_EQ(info.bits, 16) << name;
        EXPECT_EQ(info.frequency, c.rate) << name;
        // every decoded frame, 16 bits a sample
        EXPECT_EQ(info.size, static_cast<ALint>(c.seconds * c.rate) * c.bufferChannels * 2) << name;
    }
}

TEST_F(BufferTest, LocalizedNamesFindTheLanguageFileAndItsScrambledTwin) {
    makeOgg("default/Sounds/hello.ogg", 0.25f);
    // With true as the fourth argument the name is a localized one: the nation folder and the
    // extension are added, so this reads default/Sounds/hello.ogg. The other tests here pass false
    // and a full relative name.
    ASSERT_EQ(AudioManager::getInstance()->load("Sounds/hello", 0, 0, true, "ogg"), 1);
    EXPECT_NE(bufferOf("Sounds/hello").id, 0);

    xxx::Localize::setDebugMode(false);  // release mode reads "NAME.oggx", scrambled
    std::vector<unsigned char> bytes = sound_files::readBytes(assetPath("default/Sounds/hello.ogg"));
    engine::FileUtils::unscramble(bytes);  // the scrambling is its own inverse
    sound_files::writeBytes(assetPath("default/Sounds/bye.oggx"), bytes);
    ASSERT_EQ(AudioManager::getInstance()->load("Sounds/bye", 0, 0, true, "ogg"), 1);
    // Both names hold the same sound, so equal sizes show that the scrambled twin was decoded in
    // full.
    EXPECT_EQ(bufferOf("Sounds/bye").size, bufferOf("Sounds/hello").size);
    xxx::Localize::setDebugMode(true);
}

TEST_F(BufferTest, WavBuffersFollowTheHeader) {
    struct Case {
        int channels;
        int bits;
        size_t bytes;
        size_t bufferBytes;  // mono samples are doubled into two channels
    };
    // 1000 bytes of 8-bit mono become 2000 and 4000 bytes of 16-bit mono become 8000, while the
    // stereo files keep their size.
    for (const Case& c :
         {Case{1, 8, 1000, 2000}, Case{2, 8, 2000, 2000}, Case{1, 16, 4000, 8000}, Case{2, 16, 8000, 8000}}) {
        std::string name = "default/w" + std::to_string(c.channels) + "_" + std::to_string(c.bits) + ".wav";
        sound_files::writeWav(assetPath(name), c.channels, c.bits, 11025, pcm(c.bytes));
        ASSERT_EQ(AudioManager::getInstance()->load(name, 0, 0, false, "wav"), 1);
        BufferInfo info = bufferOf(name);
        ASSERT_NE(info.id, 0) << name;
        EXPECT_EQ(info.channels, 2) << name;
        EXPECT_EQ(info.bits, c.bits) << name;
        EXPECT_EQ(info.size, static_cast<ALint>(c.bufferBytes)) << name;
        EXPECT_EQ(info.frequency, 11025) << name;
    }
}

TEST_F(BufferTest, UnusableFilesGiveNoBufferAndOneLogLine) {
    sound_files::writeWav(assetPath("default/deep.wav"), 2, 24, 22050, pcm(600));
    // 30 bytes are fewer than the 44 of a plain WAV header.
    sound_files::writeBytes(assetPath("default/short.wav"), pcm(30));
    // The header announces 5000 data bytes, but only 100 follow.
    sound_files::writeWav(assetPath("default/cut.wav"), 1, 16, 22050, pcm(100), 5000);
    sound_files::writeBytes(assetPath("default/text.ogg"), {'n', 'o', 't', ' ', 'o', 'g', 'g'});
    makeOgg("default/whole.ogg", 1.0f);
    std::vector<unsigned char> corrupt = sound_files::readBytes(assetPath("default/whole.ogg"));
    // Bytes 10 to 59 are altered and the length is kept. The first bytes stay intact, so the file
    // still begins with the Ogg page mark and must be refused for what comes after it.
    for (size_t i = 10; i < 60; ++i) corrupt[i] ^= 0x5a;  // the stream's headers
    sound_files::writeBytes(assetPath("default/corrupt.ogg"), corrupt);
    makeOgg("default/long.ogg", 8.0f);  // cut in half it opens, but yields no sound
    std::vector<unsigned char> cut = sound_files::readBytes(assetPath("default/long.ogg"));
    cut.resize(cut.size() / 2);
    sound_files::writeBytes(assetPath("default/cut.ogg"), cut);

    struct Case {
        const char* name;
        const char* ext;
        const char* line;
    };
    for (const Case& c : {Case{"default/deep.wav", "wav", "WavBuffer: unsupported sample size of 24 bits"},
                          Case{"default/short.wav", "wav", "WavBuffer: shorter than a WAV header"},
                          Case{"default/cut.wav", "wav", "WavBuffer: data runs past the end"},
                          Case{"default/missing.wav", "wav", "default/missing.wav"},
                          Case{"default/missing.ogg", "ogg", "default/missing.ogg"},
                          Case{"default/text.ogg", "ogg", "OggBuffer: not an Ogg Vorbis file"},
                          Case{"default/corrupt.ogg", "ogg", "OggBuffer: not an Ogg Vorbis file"},
                          Case{"default/cut.ogg", "ogg", "OggBuffer: no sound in \"default/cut.ogg\""}}) {
        // A bad file does not make load fail. The failure shows in the absent buffer and the log
        // line, and playing the name afterwards must simply stay silent.
        ASSERT_EQ(AudioManager::getInstance()->load(c.name, 0, 0, false, c.ext), 1) << c.name;
        EXPECT_EQ(bufferOf(c.name).id, 0) << c.name;
        EXPECT_TRUE(logged(c.line)) << c.name << " " << lastLine();
        // Clears the counters of the previous case, so that loudFrames() speaks for this file
        // alone.
        resetOutput();
        AudioManager::getInstance()->play(c.name);
        render(0.1f);
        EXPECT_EQ(loudFrames(), 0) << c.name;
    }
}

TEST_F(BufferTest, ReadWavHandsBackTheHeaderFields) {
    sound_files::writeWav(assetPath("default/w.wav"), 2, 16, 32000, pcm(64));
    xxx::WavBuffer buffer("default/w.wav", true);
    xxx::BasicWAVEHeader header;
    unsigned char* data = buffer.readWAV("default/w.wav", &header);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(header.channels, 2);
    EXPECT_EQ(header.bitsPerSample, 16);
    EXPECT_EQ(header.samplesPerSec, 32000u);
    EXPECT_EQ(header.dataSize, 64u);
    ALuint id = buffer.createBufferFromWave(data, header);
    EXPECT_NE(id, 0u);
    // The buffer id and the sample array were both handed to the caller, so the test frees them
    // itself.
    alDeleteBuffers(1, &id);
    delete[] data;
    EXPECT_EQ(buffer.readWAV("", &header), nullptr);
}
