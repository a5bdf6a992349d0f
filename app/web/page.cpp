/*
 * Carries the host's questions and notices to the page's JavaScript over a plain C interface. Most
 * questions go by name through page_text and page_flag and simple notices through page_call, so
 * each name must match one the JavaScript side knows. Calls that carry arguments have a function
 * of their own, and booleans cross as ints with zero for false.
 */
#include "app/web/page.h"

#include <cstdlib>

// Implemented by page_library.js.
extern "C" {
// The caller owns the returned memory and must free it; takeText does so.
char* page_text(const char* name);
int page_flag(const char* name);
void page_call(const char* name);
void page_canvas_size(double* width, double* height, double* ratio);
void page_set_canvas_pixels(int width, int height);
void page_load_progress(const char* folder, int empty);
void page_publish_screenshot(const char* file, const char* path);
void page_script_ended(int passed, const char* failure);
int page_manifest_ready(const char* manifest);
}

namespace {

// Text from the page, in memory given up here.
std::string takeText(char* text) {
    // Copied before the free below; a null from the page reads as empty text.
    std::string result(text ? text : "");
    std::free(text);
    return result;
}

}  // namespace

namespace web::page {

std::string locale() {
    return takeText(page_text("locale"));
}
std::string scriptText() {
    return takeText(page_text("script"));
}
std::string scriptSize() {
    return takeText(page_text("size"));
}
bool keepProgress() {
    return page_flag("keep") != 0;
}
void canvasCssSize(double& width, double& height, double& ratio) {
    page_canvas_size(&width, &height, &ratio);
}
void setCanvasPixels(int width, int height) {
    page_set_canvas_pixels(width, height);
}
void loadProgress(const std::string& folder, bool empty) {
    // The pointer is good only during this call, as `folder` may be a temporary, while the loading
    // can finish later: the page must copy the text before it returns.
    page_load_progress(folder.c_str(), empty ? 1 : 0);
}
bool covered() {
    return page_flag("covered") != 0;
}
bool contextLost() {
    return page_flag("contextLost") != 0;
}
bool takeContextRestored() {
    // Asking uses the answer up, so a caller must act on true at once.
    return page_flag("takeContextRestored") != 0;
}
void frameDrawn() {
    page_call("frameDrawn");
}
bool startWanted() {
    return page_flag("startWanted") != 0;
}
void gameStarted() {
    page_call("gameStarted");
}
void publishScreenshot(const std::string& file, const std::string& path) {
    page_publish_screenshot(file.c_str(), path.c_str());
}
void scriptEnded(bool passed, const std::string& failure) {
    page_script_ended(passed ? 1 : 0, failure.c_str());
}
void resumeAudio() {
    page_call("resumeAudio");
}
bool manifestReady(const std::string& manifest) {
    return page_manifest_ready(manifest.c_str()) != 0;
}

}  // namespace web::page
