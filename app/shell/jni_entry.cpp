// The library's entry points for the Java VM. Each native only forwards to the plain functions the
// desktop host and the tests call as well; docs/java-entry-points.md lists them with their classes.
#include <jni.h>

#include "app/shell/frame_step.h"
#include "app/shell/host_calls.h"
#include "app/shell/surface.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/platform/jni_support.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniSupport::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// org.quorvel.engine.GameRenderer: the engine's renderer, called on its rendering thread.

JNIEXPORT void JNICALL Java_org_quorvel_engine_GameRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                       jint height) {
    // The engine draws with its own renderer; without a host that opened one, it gets a hidden one.
    if (!engine::Renderer::current()) engine::SdlRenderer::open(width, height, false);
    shell::onSurfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_org_quorvel_engine_GameRenderer_nativeRender(JNIEnv*, jclass) {
    shell::stepFrame();
}

JNIEXPORT void JNICALL Java_org_quorvel_engine_GameRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (engine::Application* application = engine::Application::shared()) {
        application->applicationDidEnterBackground();
    }
}

JNIEXPORT void JNICALL Java_org_quorvel_engine_GameRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (engine::Application* application = engine::Application::shared()) {
        application->applicationWillEnterForeground();
    }
}

// com.tavomi.jni.CallNative: the app's Java part, on the engine's rendering thread.

JNIEXPORT void JNICALL Java_com_tavomi_jni_CallNative_GamePause(JNIEnv*, jclass) {
    GamePause();
}

JNIEXPORT void JNICALL Java_com_tavomi_jni_CallNative_GameResume(JNIEnv*, jclass) {
    GameResume();
}

JNIEXPORT void JNICALL Java_com_tavomi_jni_CallNative_GameExit(JNIEnv*, jclass) {
    GameExit();
}

}  // extern "C"
