// The rest of the engine renderer's natives (org.quorvel.engine.GameRenderer): touches, the device
// keys and the package name. Each forwards to the engine's own entry points, as a desktop host does.
#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/keypad_dispatcher.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/platform/jni_support.h"

namespace {

// Android's key codes, which the engine's Java side passes on unchanged.
constexpr jint kKeyBack = 4;
constexpr jint kKeyMenu = 82;

std::vector<engine::TouchPoint> oneTouch(jint id, jfloat x, jfloat y) {
    return {engine::TouchPoint{static_cast<int>(id), static_cast<float>(x), static_cast<float>(y)}};
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_quorvel_engine_GameRenderer_nativeSetPackageName(JNIEnv* env, jclass,
                                                                                 jstring name) {
    const char* chars = name ? env->GetStringUTFChars(name, nullptr) : nullptr;
    if (!chars) {
        engine::JniSupport::clearException(env);
        engine::log("GameRenderer: no package name given");
        return;
    }
    engine::JniSupport::setPackageName(chars);
    env->ReleaseStringUTFChars(name, chars);
}

JNIEXPORT void JNICALL Java_org_quorvel_engine_GameRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                               jfloat x, jfloat y) {
    engine::TouchDispatcher::shared()->touchesBegan(oneTouch(id, x, y));
}

JNIEXPORT void JNICALL Java_org_quorvel_engine_GameRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                              jfloat x, jfloat y) {
    engine::TouchDispatcher::shared()->touchesMoved(oneTouch(id, x, y));
}

JNIEXPORT void JNICALL Java_org_quorvel_engine_GameRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                             jfloat x, jfloat y) {
    engine::TouchDispatcher::shared()->touchesEnded(oneTouch(id, x, y));
}

JNIEXPORT void JNICALL Java_org_quorvel_engine_GameRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                                jfloat x, jfloat y) {
    engine::TouchDispatcher::shared()->touchesCancelled(oneTouch(id, x, y));
}

// True when the key is one the game takes (Back, Menu); other keys stay with the activity.
JNIEXPORT jboolean JNICALL Java_org_quorvel_engine_GameRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    if (keyCode == kKeyBack) {
        engine::KeypadDispatcher::shared()->dispatchBack();
        return JNI_TRUE;
    }
    if (keyCode == kKeyMenu) {
        engine::KeypadDispatcher::shared()->dispatchMenu();
        return JNI_TRUE;
    }
    return JNI_FALSE;
}

}  // extern "C"
