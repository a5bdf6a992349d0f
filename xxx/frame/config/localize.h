#pragma once
#include <string>

namespace xxx {

// The language the game runs in, and the mapping of logical asset names to the files read: the
// language's own file when there is one, else the default one; configuration files from one folder;
// in release mode the scrambled twin (suffix "x") of each file. Set up once at launch, before any
// worker thread exists; read from any thread afterwards.
class Localize {
public:
    static std::string Platform;
    static std::string SoundSuffix;
    static std::string LOAD_FOLDER;
    static std::string DEFAULT;
    static std::string EncodeSuffix;
    static bool DebugMode;
    // Language folder: "zh", "ja" or "default".
    static std::string Nation;
    // Country code from the Java side, "default" when unknown.
    static std::string Country;
    // Language of variants: "zh", "zhT", "ja" or "en".
    static std::string Lang;
    // Drawing surface in device pixels.
    static int Width;
    static int Height;
    // Layout base size in design units.
    static int BaseWidth;
    static int BaseHeight;

    static void setDebugMode(bool debug);
    // Nation, Lang and Country from the device language and the Java side's country.
    static void initNation();
    // BaseWidth and BaseHeight from the values "BaseWidth" and "BaseHeight".
    static void initOther();

    // Image or sprite-sheet property list: zhT/ (traditional Chinese only), then Nation/, then
    // default/.
    static std::string getLocalImage(const std::string& name);
    // Sound for the engine's simple sound player: Nation/ or default/, plain NAME.ogg.
    static std::string getLocalSound(const std::string& name);
    // Ogg file for the OpenAL player: Nation/ or default/ NAME.ogg (scrambled in release mode).
    static std::string getLocalAudio(const std::string& name);
    // Value file, manifest and animation file: aInfo/NAME (scrambled in release mode).
    static std::string getLocalValue(const std::string& name);
    static std::string getLoader(const std::string& name);
    static std::string getAnim(const std::string& name);

    // The whole file, unscrambled when its name ends in "x", followed by one zero byte; null for an
    // empty or unreadable path. The caller releases it with delete[]. `size` (optional) receives
    // the length without the zero byte.
    static unsigned char* getFileData(const std::string& path, unsigned long* size = nullptr);

private:
    static std::string withSuffix(const std::string& path);
    static bool exists(const std::string& path);
};

}  // namespace xxx
