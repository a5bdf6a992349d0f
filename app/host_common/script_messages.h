#pragma once
#include <string>
#include <vector>

namespace desktop {

// What a script host says when a wait runs out, the same in every host (docs/headless-script.md).
std::string nodeNotThere(const std::vector<int>& tags, int frames);
std::string sceneNotThere(const std::string& scene, int frames, const std::string& onStage);
std::string logLineNotThere(int frames);

// Whether a log line shows `text`; the host's own "Script: " lines, which quote the texts scripts
// wait for, never count.
bool logLineShows(const std::string& line, const std::string& text);

}  // namespace desktop
