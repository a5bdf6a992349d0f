// Natives of the JVM test's probe (jnitest.JniProbe), built into a copy of the app's library: a
// framework scene that asks for an ad with a placement the test chose and a layer that takes the
// Back key and records the touches it gets.
#include <cxxabi.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "app/bridge/java_calls.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/transition.h"
#include "engine/input/touch.h"
#include "engine/node/node.h"
#include "engine/platform/jni_support.h"
#include "engine/store/user_default.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/scene/game_controller.h"
#include "xxx/frame/ui/layer.h"

namespace {

// Grows by one entry per touch event, such as "began 120,40;ended 120,40;", until enterAdScene
// empties it. Reading it through touches() leaves it as it is.
std::string touchRecord;
// Filled by enterAdScene before it creates the scene; setAdLayout copies it out when the scene is
// asked for its ad placement.
xxx::layout probeLayout;

// Coordinates are rounded to whole numbers, so 12.6 is written as 13. snprintf cuts an entry that
// would not fit the buffer instead of writing past it.
void record(const char* phase, engine::Touch* touch) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.0f,%.0f;", phase, touch->getLocation().x, touch->getLocation().y);
    touchRecord += text;
}

class ProbeLayer : public xxx::Layer {
public:
    ProbeLayer() {
        setKeyEnabled(true);
        setOneTouched(false, true);
    }
    // Answers true wherever the touch lands, so this layer turns none down.
    bool touchBegan(engine::Touch* touch) override {
        record("began", touch);
        return true;
    }
    void touchMoved(engine::Touch* touch) override { record("moved", touch); }
    void touchEnded(engine::Touch* touch) override { record("ended", touch); }
    void touchCancelled(engine::Touch* touch) override { record("cancelled", touch); }
};

class ProbeScene : public xxx::GameController {
public:
    // The answer goes out through the reference, and true is returned for every layout, even one
    // whose values are all zero.
    bool setAdLayout(xxx::layout& adLayout) override {
        adLayout = probeLayout;
        return true;
    }
    void startup() override { addChild(new ProbeLayer()); }
};

// Leaves setAdLayout as the base class has it, so entering this scene takes ProbeScene and its ad
// placement off the stage.
class PlainScene : public xxx::GameController {
public:
    void startup() override {}
};

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_jnitest_JniProbe_enterAdScene(JNIEnv*, jclass, jint setting, jboolean flag,
                                                          jint placement, jint left, jint top, jint right,
                                                          jint bottom) {
    // The setting is kept per language: with Lang "en" the key is "game_ad_en". Lang must
    // therefore already hold the language the game will look up.
    std::string key = "game_ad_" + xxx::Localize::Lang;
    engine::UserDefault::shared()->setIntegerForKey(key.c_str(), setting);
    probeLayout.flag = flag == JNI_TRUE;
    probeLayout.placement = placement;
    probeLayout.margin0 = left;
    probeLayout.margin1 = top;
    probeLayout.margin2 = right;
    probeLayout.margin3 = bottom;
    // Layout, setting and empty record are all in place before the new scene exists, so it cannot
    // pick up values from an earlier call.
    touchRecord.clear();
    engine::Director::shared()->replaceScene(new ProbeScene());
}

JNIEXPORT void JNICALL Java_jnitest_JniProbe_leaveAdScene(JNIEnv*, jclass) {
    engine::Director::shared()->replaceScene(new PlainScene());
}

JNIEXPORT jstring JNICALL Java_jnitest_JniProbe_touches(JNIEnv* env, jclass) {
    return env->NewStringUTF(touchRecord.c_str());
}

JNIEXPORT jstring JNICALL Java_jnitest_JniProbe_packageName(JNIEnv* env, jclass) {
    return env->NewStringUTF(engine::JniSupport::getPackageName().c_str());
}

// The class of the scene on stage (the incoming one during a transition), "" for none.
JNIEXPORT jstring JNICALL Java_jnitest_JniProbe_sceneName(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    std::string name;
    if (scene) {
        int status = 0;
        // typeid on the dereferenced pointer gives the object's real class, not engine::Scene. The
        // demangled text, such as "(anonymous namespace)::ProbeScene", is in a malloc'd buffer
        // that must go to free; on failure the pointer is null, which free accepts, and the raw
        // name is used.
        char* readable = abi::__cxa_demangle(typeid(*scene).name(), nullptr, nullptr, &status);
        name = status == 0 && readable ? readable : typeid(*scene).name();
        std::free(readable);
    }
    return env->NewStringUTF(name.c_str());
}

JNIEXPORT jstring JNICALL Java_jnitest_JniProbe_bridgeCalls(JNIEnv* env, jclass) {
    std::string report;
    addAdJNI(1, 1, 53, 0, 0, 0, 0);
    report += "addAd ";
    destroyAdJNI();
    report += "destroyAd ";
    showIsQuitDialogJNI();
    report += "showIsQuitDialog ";
    const char* country = getCountryJNI();
    const char* sdcard = getSDCardPathJNI();
    // A std::string cannot be built from a null pointer, so a missing answer is written as the
    // word "null".
    report += std::string("country=") + (country ? country : "null");
    report += std::string(" sdcard=") + (sdcard ? sdcard : "null");
    report += std::string(" pending=") + (env->ExceptionCheck() ? "true" : "false");
    return env->NewStringUTF(report.c_str());
}

JNIEXPORT jlong JNICALL Java_jnitest_JniProbe_frames(JNIEnv*, jclass) {
    return static_cast<jlong>(engine::Director::shared()->getTotalFrames());
}

}  // extern "C"
