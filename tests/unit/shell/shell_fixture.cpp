#include "shell_fixture.h"

#include <SDL.h>
#include <ftw.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/res/file_utils.h"

namespace shell_test {
namespace {

void writeBytes(const std::string& path, const void* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

void put16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void put32(std::string& out, unsigned value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

}  // namespace

AssetFolder::AssetFolder() {
    char pattern[] = "/tmp/shell_test_XXXXXX";
    path_ = mkdtemp(pattern);
}

AssetFolder::~AssetFolder() {
    nftw(
        path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

std::string AssetFolder::write(const std::string& relative, const std::string& contents) const {
    std::string full = path_ + "/" + relative;
    engine::Platform::makeDirectories(full.substr(0, full.find_last_of('/')));
    writeBytes(full, contents.data(), contents.size());
    return full;
}

void AssetFolder::writeScrambled(const std::string& relative, const std::string& contents) const {
    std::string scrambled = contents;
    for (char& byte : scrambled) byte = static_cast<char>(byte ^ engine::FileUtils::scrambleKey());
    write(relative + "x", scrambled);
}

std::string AssetFolder::writeTone(const std::string& relative, float seconds) const {
    const unsigned rate = 22050;
    const unsigned frames = static_cast<unsigned>(seconds * rate);
    std::string wav = "RIFF";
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

LogCapture::LogCapture() {
    id_ = engine::addLogListener([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    engine::removeLogListener(id_);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

int LogCapture::indexOf(const std::string& text) const {
    std::vector<std::string> all = lines();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

int LogCapture::count(const std::string& text) const {
    int found = 0;
    for (const std::string& line : lines()) found += line.find(text) != std::string::npos;
    return found;
}

}  // namespace shell_test
