#pragma once
#include <string>

namespace engine {

// The face file a text label's family name ("Arial") stands for, and the index of the face inside
// it; "" (and one log line) when there is none. On the desktop an installed face chosen by
// fontconfig; in the browser a face shipped in the asset pack.
std::string findFaceForFamily(const std::string& family, int& faceIndex);

}  // namespace engine
