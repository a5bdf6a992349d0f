/*
 * Gives a test a scratch folder with a unique name, lists its entries by prefix and deletes the
 * whole tree when the object dies. The path is the single piece of state: it stays empty when the
 * folder could not be made, and clean-up then does nothing. Copying is off because two owners
 * would both delete the same folder.
 */
#pragma once
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

// A fresh folder under the temporary folder, removed with its files at the end of the test.
class TempFolder {
public:
    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/engine-runtime-XXXXXX";
        // mkdtemp() writes the final name over the X's, so it needs a writable buffer with its own
        // terminator.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) path_ = buffer.data();
    }
    ~TempFolder() { removeTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        if (DIR* dir = opendir(path_.c_str())) {
            while (dirent* entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
            }
            closedir(dir);
        }
        return names;
    }

private:
    static void removeTree(const std::string& path) {
        if (path.empty()) return;
        if (DIR* dir = opendir(path.c_str())) {
            while (dirent* entry = readdir(dir)) {
                std::string name = entry->d_name;
                // Following ".." would climb out of the folder and delete its neighbours.
                if (name == "." || name == "..") continue;
                std::string child = path + "/" + name;
                if (entry->d_type == DT_DIR) {
                    removeTree(child);
                } else {
                    unlink(child.c_str());
                }
            }
            closedir(dir);
        }
        // rmdir() takes only an empty folder, so the entries go first.
        rmdir(path.c_str());
    }

    std::string path_;
};
