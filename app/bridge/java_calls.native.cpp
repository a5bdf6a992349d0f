/*
 * Forwards the game's ad, country, quit dialog and storage path requests to static Java methods
 * or, without a VM, to the registered host services. Each exported function first goes through
 * callVoid or callText, which look the method up, call it, clear a pending exception and free the
 * local references. The fallback depends on whether a VM is there, not on whether the call worked,
 * so a failure in Java does not reach the host services.
 */
#include "app/bridge/java_calls.h"

#include <string>

#include "engine/base/ref_string.h"
#include "engine/platform/host_services.h"
#include "engine/platform/jni_support.h"

namespace {

const char* const kAdClass = "com/tavomi/jni/AdJni";
const char* const kSystemClass = "com/tavomi/jni/SystemJni";

// The returned pointer leads into the holder, so the holder has to outlive this call: autorelease
// hands the reference from new to the pool, which drops it later. The caller must not free the
// pointer.
const char* autoreleased(const std::string& text) {
    auto* holder = new engine::RefString(text);
    holder->autorelease();
    return holder->c_str();
}

// Runs a static void method; true when a Java VM is attached (whether or not the method exists).
template <class... Args>
bool callVoid(const char* classPath, const char* method, const char* signature, Args... args) {
    if (!engine::JniSupport::getJavaVM()) return false;
    engine::JniMethodInfo info;
    if (engine::JniSupport::getStaticMethodInfo(info, classPath, method, signature)) {
        // The arguments pass through C varargs unchecked, so their number and types must match the
        // signature; that is why addAdJNI casts its seven values to jint for "(IIIIIII)V".
        info.env->CallStaticVoidMethod(info.classID, info.methodID, args...);
        engine::JniSupport::clearException(info.env);
        info.env->DeleteLocalRef(info.classID);
    }
    return true;
}

// Runs a static method returning a Java string. `attached` tells whether a VM was there.
const char* callText(const char* classPath, const char* method, bool& attached) {
    attached = engine::JniSupport::getJavaVM() != nullptr;
    if (!attached) return nullptr;
    engine::JniMethodInfo info;
    if (!engine::JniSupport::getStaticMethodInfo(info, classPath, method, "()Ljava/lang/String;"))
        return nullptr;
    auto text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    const char* result = nullptr;
    // The exception is cleared before the string is converted, because JNI permits few calls while
    // one is pending. After an exception the result stays null.
    if (!engine::JniSupport::clearException(info.env) && text) {
        result = engine::JniSupport::jstringToCharsAutoreleased(info.env, text);
    }
    if (text) info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
    return result;
}

}  // namespace

extern "C" {

void addAdJNI(int setting, int flag, int placement, int margin0, int margin1, int margin2, int margin3) {
    if (callVoid(kAdClass, "addAd", "(IIIIIII)V", static_cast<jint>(setting), static_cast<jint>(flag),
                 static_cast<jint>(placement), static_cast<jint>(margin0), static_cast<jint>(margin1),
                 static_cast<jint>(margin2), static_cast<jint>(margin3))) {
        return;
    }
    if (engine::HostServices* host = engine::hostServices()) {
        host->addAd(setting, flag, placement, margin0, margin1, margin2, margin3);
    }
}

void destroyAdJNI() {
    if (callVoid(kAdClass, "destroyAd", "()V")) return;
    if (engine::HostServices* host = engine::hostServices()) host->destroyAd();
}

const char* getCountryJNI() {
    bool attached = false;
    const char* country = callText(kSystemClass, "getCountry", attached);
    // Testing attached instead of country lets a null from Java stand as the answer.
    if (attached) return country;
    engine::HostServices* host = engine::hostServices();
    if (!host) return nullptr;
    std::optional<std::string> answer = host->getCountry();
    return answer ? autoreleased(*answer) : nullptr;
}

void showIsQuitDialogJNI() {
    if (callVoid(kSystemClass, "showIsQuitDialog", "()V")) return;
    if (engine::HostServices* host = engine::hostServices()) host->showIsQuitDialog();
}

const char* getSDCardPathJNI() {
    bool attached = false;
    const char* path = callText(kSystemClass, "getSDCardPath", attached);
    if (attached) return path;
    engine::HostServices* host = engine::hostServices();
    return host ? autoreleased(host->getSDCardPath()) : nullptr;
}
}
