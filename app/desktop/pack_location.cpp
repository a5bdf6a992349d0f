#include "app/desktop/pack_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/res/file_utils.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/res/res_loader.h"

#ifndef GAME_INSTALLED_PACK
#error "GAME_INSTALLED_PACK (the installed pack, relative to the executable's folder) must be defined"
#endif

namespace desktop {
namespace {

// The default manifest the launch reads first: a folder without it (an empty aInfo/, a pack
// half copied) would leave the game on its first screen for ever.
std::string manifestPath() {
    return xxx::Localize::getLoader(xxx::ResLoader::DEFAULT_RES);
}

bool holdsPack(const std::string& folder) {
    struct stat info {};
    return stat((folder + "/" + manifestPath()).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_size > 0;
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
    // The engine's own choice is a pack found beside the executable or a folder above it (a build
    // tree), else "pack" in the working folder, which only counts after the installed one.
    const std::string engineRoot = engine::FileUtils::shared()->getAssetRoot();
    const std::string installed = executableFolder() + "/" + GAME_INSTALLED_PACK;
    if (!engineRoot.empty() && engineRoot[0] == '/') return {engineRoot, installed};
    return {installed, engineRoot};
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
        "Host: no asset pack (a folder holding %s) in %s; build it (cmake --build) or install the game",
        manifestPath().c_str(), looked.c_str());
    return false;
}

}  // namespace desktop
