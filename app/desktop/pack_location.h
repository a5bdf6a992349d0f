#pragma once
#include <string>
#include <vector>

namespace desktop {

// Makes sure the engine reads a pack: the one it found beside the executable or a build folder,
// else the installed one (the data folder beside the executable's bin folder). False, with one log
// line naming every folder looked in, when there is none.
bool locatePack();

// The folders a pack is looked for in, in order (each must hold "aInfo").
std::vector<std::string> packCandidates();

}  // namespace desktop
