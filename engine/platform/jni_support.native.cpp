/*
 * Finds static Java methods and converts Java strings through one process-wide VM pointer, atomic
 * because several threads may read it. Until setJavaVM has stored a VM, getEnv gives null and each
 * method lookup returns false.
 */
#include "engine/platform/jni_support.h"

#include <atomic>

#include "engine/base/ref_string.h"
#include "engine/platform/package_name.h"

namespace engine {
namespace {

std::atomic<JavaVM*> javaVM{nullptr};

}  // namespace

void JniSupport::setJavaVM(JavaVM* vm) {
    javaVM.store(vm);
}
JavaVM* JniSupport::getJavaVM() {
    return javaVM.load();
}

JNIEnv* JniSupport::getEnv() {
    JavaVM* vm = javaVM.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    // The VM does not know this thread yet; attaching it fills in env.
    if (status == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return env;
}

bool JniSupport::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool JniSupport::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                     const char* signature) {
    // Reset first, so that every failure below leaves all three fields null.
    info = JniMethodInfo{};
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classID = env->FindClass(classPath);
    // The exception check comes first: a missing class leaves one pending, and GetStaticMethodID
    // must not be called until it is cleared.
    if (clearException(env) || !classID) return false;
    jmethodID methodID = env->GetStaticMethodID(classID, method, signature);
    if (clearException(env) || !methodID) {
        // On failure info stays empty, so the caller has no reference to delete.
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

const char* JniSupport::jstringToCharsAutoreleased(JNIEnv* env, jstring text) {
    if (!env || !text) return nullptr;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (clearException(env) || !chars) return nullptr;
    auto* holder = new RefString(chars);
    env->ReleaseStringUTFChars(text, chars);
    holder->autorelease();
    return holder->c_str();
}

std::string JniSupport::getPackageName() {
    return packageName();
}

void JniSupport::setPackageName(const std::string& name) {
    // Unqualified, the name would find this member and recurse endlessly.
    engine::setPackageName(name);
}

}  // namespace engine
