/*
 * Builds the messages for waits that ran out, with one shared ending so their wording stays alike,
 * and tests log lines for a wanted text.
 */
#include "app/host_common/script_messages.h"

namespace desktop {
namespace {

const char* const kScriptPrefix = "Script: ";

std::string notWithin(int frames) {
    return "not there within " + std::to_string(frames) + " frames";
}

}  // namespace

std::string nodeNotThere(const std::vector<int>& tags, int frames) {
    std::string path;
    // Tags 3 and 12 become "3/12", the form a wait-node step is written in.
    for (int tag : tags) path += (path.empty() ? "" : "/") + std::to_string(tag);
    return "node " + path + " " + notWithin(frames);
}

std::string sceneNotThere(const std::string& scene, int frames, const std::string& onStage) {
    return "scene " + scene + " " + notWithin(frames) +
           " (on stage: " + (onStage.empty() ? "none" : onStage) + ")";
}

std::string logLineNotThere(int frames) {
    return "log line " + notWithin(frames);
}

bool logLineShows(const std::string& line, const std::string& text) {
    // rfind from position 0 can match only at the line's start, so a line with the prefix further
    // in still counts.
    return line.rfind(kScriptPrefix, 0) != 0 && line.find(text) != std::string::npos;
}

}  // namespace desktop
