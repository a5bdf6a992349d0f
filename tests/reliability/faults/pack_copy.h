#pragma once
#include <filesystem>
#include <string>

#include "engine/res/file_utils.h"
#include "temp_folder.h"

namespace reliability {

// The plain files of the built pack copied into a fresh folder, removed again at the end.
class PackCopy {
public:
    PackCopy() : root_(folder_.path()) {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::recursive_directory_iterator(GAME_PACK_DIR)) {
            if (!entry.is_regular_file() || engine::FileUtils::isScrambledName(entry.path().string()))
                continue;
            fs::path target = fs::path(root_) / fs::relative(entry.path(), GAME_PACK_DIR);
            fs::create_directories(target.parent_path());
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
        }
    }
    const std::string& root() const { return root_; }

private:
    TempFolder folder_;
    std::string root_;
};

}  // namespace reliability
