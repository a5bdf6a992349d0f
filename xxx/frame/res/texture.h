#pragma once
#include <string>
#include <vector>

#include "engine/node/node.h"
#include "engine/node/sprite_frame.h"
#include "engine/render/texture2d.h"

namespace xxx {

// Images and sprite sheets by logical name, as frames of the engine's sprite-frame cache: a single
// image under its name ("Box/welcome.png"), each frame of a sheet under the sheet's name, "/" and
// the frame's key ("LevelScene/level.plist/lock.png"). Files are found through Localize. Rendering
// thread only.
class Texture {
public:
    // The text after the last "." (the whole name without one) is "plist" or "plist" + "x".
    static bool isPlist(const std::string& name);
    // The part after the last "/".
    static std::string getName(const std::string& path);

    // `second` has no effect.
    static void addImage(const std::string& name, const std::string& second);
    static void removeImage(const std::string& name);
    static void addPlist(const std::string& sheet);
    // Removes the sheet's frames; its texture stays cached.
    static void removePlist(const std::string& sheet);
    static void load(const std::string& name, const std::string& second) { addImage(name, second); }
    static void unload(const std::string& name) { removeImage(name); }
    // Drops every frame nothing uses any more.
    static void unloadAll();

    // The frame, or null with one log line.
    static engine::SpriteFrame* getFrame(const std::string& name);

    // Starts loading the images in the background; the preload ends in the switch to `scene`.
    static void preload(const std::vector<std::string>& images, const std::string& manifest,
                        engine::Scene* scene);

    // The localised file holding an image's pixels: the sheet's ".png" for a sprite sheet.
    static std::string getImageFile(const std::string& name);
    // Registers the frames of an image or sheet whose texture is already loaded. A null texture
    // (a file that could not be loaded, reported by the texture cache) registers nothing.
    static void addImageWithTexture(const std::string& name, engine::Texture2D* texture);

private:
    static std::string sheetTextureName(const std::string& sheet);
};

}  // namespace xxx
