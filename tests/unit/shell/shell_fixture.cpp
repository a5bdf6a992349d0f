/*
 * Builds the files a launch reads, in a temporary folder. The launch pack goes through the
 * scrambling writer, while tones are assembled byte by byte and pictures are saved by SDL as plain
 * files. The integer helpers append the low byte first, the order WAV requires whatever the host's
 * own order.
 */
#include "shell_fixture.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/res/file_utils.h"

namespace shell_test {
namespace {

void put16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void put32(std::string& out, unsigned value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

}  // namespace

void AssetFolder::writeScrambled(const std::string& relative, const std::string& contents) const {
    std::string scrambled = contents;
    // XOR with one key byte is its own inverse, so the same operation restores the text.
    for (char& byte : scrambled) byte = static_cast<char>(byte ^ engine::FileUtils::scrambleKey());
    write(relative + "x", scrambled);
}

std::string AssetFolder::writeTone(const std::string& relative, float seconds) const {
    const unsigned rate = 22050;
    const unsigned frames = static_cast<unsigned>(seconds * rate);
    std::string wav = "RIFF";
    // The 36 counts "WAVE" (4), the format chunk (8 + 16) and the data header (8). Half a second
    // gives 11025 frames, so 22050 data bytes and 22086 here.
    put32(wav, 36 + frames * 2);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, rate);
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, frames * 2);
    for (unsigned i = 0; i < frames; ++i) {
        double sample = 0.4 * std::sin(2 * M_PI * 441.0 * i / rate);
        put16(wav, static_cast<unsigned>(static_cast<int>(sample * 32767)) & 0xffff);
    }
    return write(relative, wav);
}

std::string AssetFolder::writePicture(const std::string& relative) const {
    // The empty write is made for the full path it returns, and SDL then writes the picture over
    // that file.
    std::string full = write(relative, "");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 60, 30, 255));
    SDL_SaveBMP(surface, full.c_str());
    SDL_FreeSurface(surface);
    return full;
}

void writeLaunchPack(const AssetFolder& folder) {
    folder.writeScrambled("aInfo/DefaultLoad.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Load>
  <Values>DefaultValue.xml</Values>
</Load>)");
    folder.writeScrambled("aInfo/DefaultValue.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Values>
  <Value>
    <int name="BaseWidth">812</int>
    <int name="BaseHeight">486</int>
    <string name="greeting">hello</string>
    <Level name="first_level">1,cat|2,1,30</Level>
  </Value>
  <Value-zh>
    <string name="greeting">ni hao</string>
  </Value-zh>
</Values>)");
}

std::optional<std::string> Host::getCountry() {
    engine::log("Host: country asked");
    return country;
}

}  // namespace shell_test
