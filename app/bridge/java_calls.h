#pragma once

// Calls into the app's Java part: static methods of com/tavomi/jni/AdJni and SystemJni. Under a Java
// VM a method that cannot be found makes its call do nothing (a text call gives null). Without a VM
// the registered host services answer; with none registered the calls do nothing and give null.
// A text result stays valid until the engine's autorelease pool drains after the current frame: copy
// it at once. Rendering thread only (the text goes to that thread's autorelease pool).
extern "C" {

// The ad setting, then the scene's ad placement record field by field.
void addAdJNI(int setting, int flag, int placement, int margin0, int margin1, int margin2, int margin3);
void destroyAdJNI();
// The device's country code, or null when it cannot be learned.
const char* getCountryJNI();
void showIsQuitDialogJNI();
// Root of external storage, "" when there is none, or null.
const char* getSDCardPathJNI();
}
