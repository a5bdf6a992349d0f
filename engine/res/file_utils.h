#pragma once
#include <string>
#include <vector>

namespace engine {

// Finds and reads the app's files. A path starting with "/" is a file of the file system; any
// other path is under the asset root (the built asset pack). Files whose name ends in "x" are
// stored scrambled and are unscrambled while read. Thread-safe after the root is set.
class FileUtils {
public:
    static FileUtils* shared();

    // The asset root defaults to a folder "pack" (holding "aInfo") beside the executable or the
    // library, or beside one of their parent folders. A host may set another.
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return assetRoot_; }

    std::string fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    // Whole file, unscrambled when its name ends in "x". False (and one log line) when unreadable.
    bool getFileData(const std::string& path, std::vector<unsigned char>& out) const;

    static bool isScrambledName(const std::string& path);
    static void unscramble(std::vector<unsigned char>& data);
    static unsigned char scrambleKey();

private:
    FileUtils();
    std::string assetRoot_;
};

}  // namespace engine
