#pragma once
#include <string>
#include <vector>

// A fresh folder under the temporary folder ($TMPDIR, else /tmp), removed with everything in it
// at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes `contents` to the relative path, creating folders; returns the full path.
    std::string write(const std::string& relative, const std::string& contents) const;
    // Names of the entries directly in the folder that start with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const;

private:
    std::string path_;
};
