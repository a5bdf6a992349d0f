#pragma once
#include <string>
#include <vector>

// Pictures, frames, animations and sounds that the game's code asks for by name (not through a
// manifest or an animation file).
std::vector<std::string> codeImages(int levelCount);
std::vector<std::string> codeAnimations();
std::vector<std::string> codeAudio();         // OpenAL sounds
std::vector<std::string> codeSimpleSounds();  // the simple sound player's sounds
