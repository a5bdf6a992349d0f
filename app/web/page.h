#pragma once
#include <string>

// What the web host asks of the page around it (app/web/shell/page.js) and tells it.
namespace web::page {

// The locale the page chose for the game from the browser's language ("zh-TW", or the "lang" of
// the address), the one its language pack was picked by.
std::string locale();
// The script of the script mode ("script" in the address, or handed over by JS); "" to play.
std::string scriptText();
// The surface size of a script run ("size=WxH" in the address); "" for the default.
std::string scriptSize();
// Whether stored progress is kept for a script run ("keep" in the address); else it starts empty.
bool keepProgress();
// The canvas's size in CSS pixels and the device pixel ratio.
void canvasCssSize(double& width, double& height, double& ratio);
// Sets the canvas's drawing buffer size in pixels (its CSS size stays the window's).
void setCanvasPixels(int width, int height);

// Mounts the writable folder on IndexedDB and loads it; the page calls web_progress_loaded() when
// it is there. A script run without "keep" empties it first.
void loadProgress(const std::string& folder, bool empty);
// Whether the page covers the game with its picture that asks for landscape.
bool covered();
// Whether the canvas's WebGL context is lost now (the page keeps it restorable).
bool contextLost();
// Whether the context came back since the last question: the surface must be made again.
bool takeContextRestored();
// Whether the child tapped the play symbol (or a script run needs none).
bool startWanted();
// The game shows its first frame: the page takes its play symbol away.
void gameStarted();
// A screenshot of the script mode, saved at `path`, handed to the page as PNG bytes under `file`.
void publishScreenshot(const std::string& file, const std::string& path);
// The end of a script run: the page exposes it to its caller.
void scriptEnded(bool passed, const std::string& failure);
// The host drew an engine frame (the page counts them for tests and tools).
void frameDrawn();
// Resumes the page's audio contexts (after the first touch).
void resumeAudio();
// Whether the page's pack stages that a manifest's screen needs are mounted under the pack root.
bool manifestReady(const std::string& manifest);

}  // namespace web::page
