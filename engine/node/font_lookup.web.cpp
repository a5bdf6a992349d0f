#include "engine/node/font_lookup.h"

#include <map>

#include "engine/base/log.h"
#include "engine/res/file_utils.h"

namespace engine {
namespace {

// The browser has no installed fonts to search: the faces ship in the asset pack, subset to the
// pack's texts, the Latin one in the common files and each CJK one in its language's files.
const char* const kLatinFace = "fonts/web/LiberationSans-Regular.ttf";

const std::map<std::string, std::string>& faceFiles() {
    static const std::map<std::string, std::string> files = {
        {"Arial", kLatinFace},
        {"Liberation Sans", kLatinFace},
        {"sans-serif", kLatinFace},
        {"Noto Sans CJK SC", "fonts/web/NotoSansCJK-SC.otf"},
        {"Noto Sans CJK TC", "fonts/web/NotoSansCJK-TC.otf"},
        {"Noto Sans CJK JP", "fonts/web/NotoSansCJK-JP.otf"},
    };
    return files;
}

}  // namespace

// A family the table does not know is drawn with the Latin face, as a font search would pick a
// default face. A style after the family ("Arial:bold") is drawn with the family's one shipped face.
std::string findFaceForFamily(const std::string& name, int& faceIndex) {
    faceIndex = 0;
    const std::string family = name.substr(0, name.find(':'));
    auto found = faceFiles().find(family);
    std::string file = found != faceFiles().end() ? found->second : kLatinFace;
    if (found == faceFiles().end())
        log("LabelTTF: no face for \"%s\" in the pack; the Latin face stands in", family.c_str());
    if (!FileUtils::shared()->isFileExist(file)) {
        log("LabelTTF: the face \"%s\" for \"%s\" is not in the pack", file.c_str(), family.c_str());
        return "";
    }
    return file;
}

}  // namespace engine
