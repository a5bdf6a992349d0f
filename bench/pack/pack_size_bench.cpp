// Size of the built asset pack: what a device of each language reads (the shared files, the
// default set and its own folder), and the whole pack. Apparent file sizes in MB (2^20 bytes).
#include <filesystem>
#include <string>

#include "figure.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMb = 1024.0 * 1024.0;

// A folder that is missing or cannot be opened gives an empty walk here, so it counts as 0 MB.
double folderMb(const fs::path& folder) {
    double bytes = 0;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) bytes += static_cast<double>(entry.file_size(error));
    }
    return bytes / kMb;
}

bool isLanguageFolder(const std::string& name) {
    return name == "default" || name == "zh" || name == "zhT" || name == "ja";
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument names the pack to measure unless it is --smoke, in which case the
    // built-in path stands.
    fs::path pack =
        argc > 1 && std::string(argv[1]) != "--smoke" ? fs::path(argv[1]) : fs::path(GAME_PACK_DIR);
    if (!fs::is_directory(pack / "aInfo")) {
        bench::reportMissing("pack size", "no built pack at " + pack.string());
        return 1;
    }
    double shared = 0;
    for (const auto& entry : fs::directory_iterator(pack)) {
        std::string name = entry.path().filename().string();
        // Only directories are left out. A plain file whose name matches a language still counts
        // as shared.
        if (entry.is_directory() && isLanguageFolder(name)) continue;
        shared +=
            entry.is_directory() ? folderMb(entry.path()) : static_cast<double>(entry.file_size()) / kMb;
    }
    double defaults = folderMb(pack / "default");
    bench::report("pack: shared files (aInfo, fonts, particles)", shared, "MB");
    bench::report("pack: English (shared + default)", shared + defaults, "MB");
    for (const char* language : {"zh", "zhT", "ja"}) {
        // Each sum keeps the default set beside the language's own folder. With 30 MB shared, 10
        // MB default and 5 MB in ja, the ja line shows 45 MB.
        bench::report(std::string("pack: ") + language + " (shared + default + " + language + ")",
                      shared + defaults + folderMb(pack / language), "MB");
    }
    // Walks the whole pack afresh, since adding the lines above would count the shared files and
    // the default set several times.
    bench::report("pack: all languages", folderMb(pack), "MB");
    return 0;
}
