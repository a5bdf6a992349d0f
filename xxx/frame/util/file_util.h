#pragma once
#include <string>

namespace xxx {

// Files in the app's writable folder or on external storage. A name is appended to a folder path
// as is: folder paths end with "/".
class FileUtil {
public:
    // sdcard: the external storage root the Java side reports, or the app's writable folder when
    // there is none.
    static std::string getWriteablePath(bool sdcard);
    // The file can be opened for reading.
    static bool isExist(const std::string& path);
    // Deletes the file; false when there was none.
    static bool rm(const std::string& path);
    // Writes `data` as the file `name` of the folder, replacing an earlier one.
    static bool copy(const unsigned char* data, unsigned length, const std::string& name, bool sdcard);
    // Copies a packaged asset (unscrambled when its name ends in "x").
    static bool copy(const std::string& asset, const std::string& name, bool sdcard);
    static bool isExistSDCard(const std::string& name);
    static bool isExistApp(const std::string& name);
};

}  // namespace xxx
