#pragma once
#include <set>
#include <string>
#include <vector>

// What the pack's aInfo files ask for, gathered with the same rules the game reads them by.
struct PackRequests {
    std::set<std::string> valueFiles;
    std::set<std::string> effects;
    std::set<std::string> images;  // single images and sheets, logical names
    std::set<std::string> animationFiles;
    std::set<std::string> animationNames;
    std::set<std::string> frames;           // "sheet/key" frame names that animations use
    std::vector<std::string> levelRecords;  // record texts of every LevelArray
    std::vector<std::string> problems;      // files that could not be read or parsed
};

// Reads every manifest (the default one and each file with manifest sections), every value and
// animation file that manifests name, in release mode (scrambled files) through the framework.
PackRequests gatherRequests();

// Every plain file under the pack, relative to it.
std::vector<std::string> listPackFiles(const std::string& root);
