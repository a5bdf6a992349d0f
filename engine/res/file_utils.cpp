/*
 * Resolves file names against an asset root, reads whole files and unscrambles those marked by
 * their name. The root is searched for once, when shared() first builds the object: upwards from
 * the executable, then from the library holding this code, and failing both it is the relative
 * folder "pack". getFileData is the full path through the class: resolve, read, then unscramble in
 * place.
 */
#include "engine/res/file_utils.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/base/log.h"

#ifndef GAME_SCRAMBLE_KEY
#error "GAME_SCRAMBLE_KEY must be defined by the build"
#endif

namespace engine {
namespace {

bool isDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // "/" is its own parent, which is why findPackFrom has to stop there by itself.
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

// Looks in at most six folders, the starting one included. From "/opt/game/bin" it tries
// "/opt/game/bin/pack", then "/opt/game/pack", and so on upwards. An empty result means nothing
// was found.
std::string findPackFrom(std::string folder) {
    for (int depth = 0; depth < 6 && !folder.empty(); ++depth) {
        std::string candidate = folder + "/pack";
        if (isDirectory(candidate + "/aInfo")) return candidate;
        if (folder == "/") break;
        folder = parentOf(folder);
    }
    return "";
}

std::string defaultAssetRoot() {
    char exe[4096];
    // readlink writes no terminating zero, so one byte is held back for it.
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        exe[length] = 0;
        std::string found = findPackFrom(parentOf(exe));
        if (!found.empty()) return found;
    }
    Dl_info info;
    // The address of this very function tells dladdr which loaded module it belongs to, which
    // helps when the engine is a library away from the executable.
    if (dladdr(reinterpret_cast<void*>(&defaultAssetRoot), &info) && info.dli_fname) {
        std::string found = findPackFrom(parentOf(info.dli_fname));
        if (!found.empty()) return found;
    }
    return "pack";
}

}  // namespace

FileUtils* FileUtils::shared() {
    static FileUtils utils;
    return &utils;
}

FileUtils::FileUtils() : assetRoot_(defaultAssetRoot()) {}

void FileUtils::setAssetRoot(const std::string& root) { assetRoot_ = root; }

std::string FileUtils::fullPathForFilename(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return assetRoot_ + "/" + path;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    struct stat info;
    return stat(fullPathForFilename(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::isScrambledName(const std::string& path) { return !path.empty() && path.back() == 'x'; }

unsigned char FileUtils::scrambleKey() { return static_cast<unsigned char>(GAME_SCRAMBLE_KEY); }

void FileUtils::unscramble(std::vector<unsigned char>& data) {
    unsigned char key = scrambleKey();
    // XOR undoes itself, so running this twice on the same data brings back the scrambled bytes.
    for (unsigned char& byte : data) byte ^= key;
}

bool FileUtils::getFileData(const std::string& path, std::vector<unsigned char>& out) const {
    out.clear();
    if (path.empty()) {
        log("FileUtils: cannot read a file without a name");
        return false;
    }
    std::string full = fullPathForFilename(path);
    FILE* file = fopen(full.c_str(), "rb");
    if (!file) {
        log("FileUtils: cannot read \"%s\"", full.c_str());
        return false;
    }
    unsigned char buffer[65536];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0) out.insert(out.end(), buffer, buffer + count);
    // fread returns 0 both at the end and on an error, so the error flag is what tells them apart,
    // and it must be read before fclose. An empty file is a success with no bytes.
    bool failed = ferror(file) != 0;
    fclose(file);
    if (failed) {
        log("FileUtils: cannot read \"%s\"", full.c_str());
        out.clear();
        return false;
    }
    if (isScrambledName(path)) unscramble(out);
    return true;
}

}  // namespace engine
