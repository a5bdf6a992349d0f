#include "app/desktop/pack_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/res/file_utils.h"

#ifndef GAME_INSTALLED_PACK
#error "GAME_INSTALLED_PACK (the installed pack, relative to the executable's folder) must be defined"
#endif

namespace desktop {
namespace {

bool holdsPack(const std::string& folder) {
    struct stat info {};
    return stat((folder + "/aInfo").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string executableFolder() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    path[length] = 0;
    std::string exe(path);
    size_t slash = exe.find_last_of('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace

std::vector<std::string> packCandidates() {
    return {engine::FileUtils::shared()->getAssetRoot(), executableFolder() + "/" + GAME_INSTALLED_PACK};
}

bool locatePack() {
    std::vector<std::string> candidates = packCandidates();
    for (const std::string& folder : candidates) {
        if (!holdsPack(folder)) continue;
        engine::FileUtils::shared()->setAssetRoot(folder);
        return true;
    }
    std::string looked;
    for (const std::string& folder : candidates) looked += (looked.empty() ? "\"" : ", \"") + folder + "\"";
    engine::log(
        "Host: no asset pack (a folder holding aInfo/) in %s; build it (cmake --build) or install the game",
        looked.c_str());
    return false;
}

}  // namespace desktop
