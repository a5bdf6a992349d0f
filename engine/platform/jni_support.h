#pragma once
#include <jni.h>

#include <string>

namespace engine {

// A static Java method found by class path, name and signature. The caller deletes the local
// class reference (env->DeleteLocalRef(classID)) after the call.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The engine's bridge to a Java VM. Without a VM (the desktop host, most tests) every lookup fails
// and callers fall back to the host services.
class JniSupport {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching a native thread when needed; null without a VM.
    static JNIEnv* getEnv();
    // False (and any pending exception cleared) when the VM, class or method is missing.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature);
    // Java string → native text held by an autoreleased engine string: valid until the pool drains.
    // Null for a null string.
    static const char* jstringToCharsAutoreleased(JNIEnv* env, jstring text);
    // Clears a pending Java exception; true if there was one.
    static bool clearException(JNIEnv* env);

    // The app's package name (engine/platform/package_name.h): from the engine's Java side under a
    // VM, else the build setting.
    static std::string getPackageName();
    static void setPackageName(const std::string& name);
};

}  // namespace engine
