#include "fuzz_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/res/file_utils.h"
#include "xxx/frame/config/localize.h"

namespace fuzz {

FuzzFolder& FuzzFolder::shared() {
    static FuzzFolder folder;
    return folder;
}

FuzzFolder::FuzzFolder() {
    // The CI runs name a folder of their own, the same on every run: the paths the readers see,
    // and so the code they reach, must not change from run to run.
    const char* fixed = std::getenv("FUZZ_ASSET_ROOT");
    if (fixed && fixed[0]) {
        root_ = fixed;
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        std::filesystem::create_directories(root_);
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_pack_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        root_ = pattern;
    }
    std::filesystem::create_directories(root_ + "/aInfo");
    std::filesystem::create_directories(root_ + "/default");
    engine::FileUtils::shared()->setAssetRoot(root_);
    xxx::Localize::setDebugMode(true);
    xxx::Localize::Nation = "default";
    engine::setLogToStderr(false);
}

FuzzFolder::~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

const std::string& FuzzFolder::write(const std::string& relative, const uint8_t* data, size_t size) {
    std::filesystem::path path = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    lastName_ = relative;
    return lastName_;
}

}  // namespace fuzz
