/*
 * Resolves names against the SD card or the app's writable directory and works on the files with C
 * stdio. Copying an asset loads it whole into memory and then uses the byte copy, which replaces
 * an existing target.
 */
#include "xxx/frame/util/file_util.h"

#include <cstdio>
#include <vector>

#include "app/bridge/java_calls.h"
#include "engine/platform/platform.h"
#include "engine/res/file_utils.h"

namespace xxx {

std::string FileUtil::getWriteablePath(bool sdcard) {
    if (sdcard) {
        const char* path = getSDCardPathJNI();
        // A null or empty card path falls through to the app's directory, so isExistSDCard() then
        // looks there too.
        if (path && *path) return path;
    }
    return engine::Platform::writablePath();
}

bool FileUtil::isExist(const std::string& path) {
    // Existence here means that the file can be opened for reading.
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    fclose(file);
    return true;
}

bool FileUtil::rm(const std::string& path) {
    if (!isExist(path)) return false;
    return std::remove(path.c_str()) == 0;
}

bool FileUtil::copy(const unsigned char* data, unsigned length, const std::string& name, bool sdcard) {
    // No separator is added, so the directory must end with one or the name begin with one.
    std::string target = getWriteablePath(sdcard) + name;
    rm(target);
    FILE* file = fopen(target.c_str(), "wb");
    if (!file) return false;
    // Length 0 skips the write, so data may be null then, and an empty file is still created.
    bool written = length == 0 || fwrite(data, 1, length, file) == length;
    // Closing flushes buffered bytes, so a write error may show only here; it runs even after a
    // failed write, to free the handle.
    bool closed = fclose(file) == 0;
    return written && closed;
}

bool FileUtil::copy(const std::string& asset, const std::string& name, bool sdcard) {
    std::vector<unsigned char> bytes;
    if (!engine::FileUtils::shared()->getFileData(asset, bytes)) return false;
    return copy(bytes.data(), static_cast<unsigned>(bytes.size()), name, sdcard);
}

bool FileUtil::isExistSDCard(const std::string& name) {
    return isExist(getWriteablePath(true) + name);
}

bool FileUtil::isExistApp(const std::string& name) {
    return isExist(getWriteablePath(false) + name);
}

}  // namespace xxx
