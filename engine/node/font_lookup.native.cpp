/*
 * Asks fontconfig for the installed font closest to a family name and returns its file path,
 * passing the face index back through faceIndex.
 */
#include "engine/node/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include "engine/base/log.h"

namespace engine {

// The installed face fontconfig picks for a family name.
std::string findFaceForFamily(const std::string& family, int& faceIndex) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return file;
    // Both substitutions must precede FcFontMatch, which expects a pattern with configured aliases
    // and defaults filled in.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* path = nullptr;
        // The path belongs to match, so it is copied before match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) faceIndex = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (file.empty()) log("LabelTTF: no installed font for \"%s\"", family.c_str());
    return file;
}

}  // namespace engine
