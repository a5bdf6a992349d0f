// The shared library as the Java VM meets it: loaded with dlopen, entered only through its exported
// natives.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The library stays loaded from one test to the next, so state it builds up in one test is still
// there in a later one of the same process.
class SharedLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves the library's functions while loading, so an unresolved one fails here
        // and not in the middle of a call. RTLD_LOCAL keeps its symbols out of the lookup for
        // libraries loaded later.
        handle_ = dlopen(GAME_SHELL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    template <class F>
    F entry(const char* name) {
        // The cast checks nothing: F must match the native's real signature. A missing name gives
        // null, which the caller has to test before calling.
        return reinterpret_cast<F>(dlsym(handle_, name));
    }
    void* handle_ = nullptr;
};

TEST_F(SharedLibraryTest, ExportsTheJavaEntryPointsAndNothingOfItsInsides) {
    const char* const natives[] = {
        "JNI_OnLoad",
        "Java_org_quorvel_engine_GameRenderer_nativeInit",
        "Java_org_quorvel_engine_GameRenderer_nativeRender",
        "Java_org_quorvel_engine_GameRenderer_nativeOnPause",
        "Java_org_quorvel_engine_GameRenderer_nativeOnResume",
        "Java_com_tavomi_jni_CallNative_GamePause",
        "Java_com_tavomi_jni_CallNative_GameResume",
        "Java_com_tavomi_jni_CallNative_GameExit",
    };
    for (const char* name : natives) EXPECT_NE(dlsym(handle_, name), nullptr) << name;
    // These are the mangled names of engine::Director::shared() and GamePause(), C++ functions
    // that must stay hidden.
    EXPECT_EQ(dlsym(handle_, "_ZN6engine8Director6sharedEv"), nullptr);
    EXPECT_EQ(dlsym(handle_, "_Z9GamePausev"), nullptr);
}

// The whole life through the natives: load, surface, frames, background, the Java part's calls.
// The library writes its log to stderr, which is caught in a file here.
TEST_F(SharedLibraryTest, LaunchesAndRunsThroughItsNatives) {
    using OnLoad = jint (*)(JavaVM*, void*);
    using Init = void (*)(JNIEnv*, jclass, jint, jint);
    using Call = void (*)(JNIEnv*, jclass);
    auto onLoad = entry<OnLoad>("JNI_OnLoad");
    auto init = entry<Init>("Java_org_quorvel_engine_GameRenderer_nativeInit");
    auto render = entry<Call>("Java_org_quorvel_engine_GameRenderer_nativeRender");
    auto onPause = entry<Call>("Java_org_quorvel_engine_GameRenderer_nativeOnPause");
    auto onResume = entry<Call>("Java_org_quorvel_engine_GameRenderer_nativeOnResume");
    auto gamePause = entry<Call>("Java_com_tavomi_jni_CallNative_GamePause");
    auto gameResume = entry<Call>("Java_com_tavomi_jni_CallNative_GameResume");
    auto gameExit = entry<Call>("Java_com_tavomi_jni_CallNative_GameExit");
    // Stops before stderr is redirected and before any pointer is called.
    ASSERT_TRUE(onLoad && init && render && onPause && onResume && gamePause && gameResume && gameExit);

    // An array and not a pointer to a literal, because mkstemp writes the final name into it.
    char logPath[] = "/tmp/shell_library_log_XXXXXX";
    int logFile = mkstemp(logPath);
    ASSERT_GE(logFile, 0);
    // Flushed before each switch of descriptor 2, so that buffered text ends up at the target it
    // was written for.
    std::fflush(stderr);
    // Keeps the original stderr for the way back. Between here and the restore there is no
    // assertion, since one that returned early would leave the whole test program writing into the
    // file.
    int savedStderr = dup(2);
    dup2(logFile, 2);

    // No Java VM here: the Java-side calls fall back to doing nothing.
    jint version = onLoad(nullptr, nullptr);
    init(nullptr, nullptr, 800, 480);
    for (int frame = 0; frame < 5; ++frame) render(nullptr, nullptr);
    onPause(nullptr, nullptr);
    gamePause(nullptr, nullptr);
    // A frame is drawn while both pauses are in force, as a renderer may still ask for one.
    render(nullptr, nullptr);
    onResume(nullptr, nullptr);
    gameResume(nullptr, nullptr);
    init(nullptr, nullptr, 800, 480);  // the surface made again
    render(nullptr, nullptr);
    gameExit(nullptr, nullptr);

    std::fflush(stderr);
    dup2(savedStderr, 2);
    close(savedStderr);
    close(logFile);
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(logPath);
    std::string log = text.str();

    // This is the value of JNI_VERSION_1_4, the version the library reports to the VM.
    EXPECT_EQ(version, 0x00010004);
    EXPECT_NE(log.find("GameApplication: launch step 9, first scene"), std::string::npos) << log;
    // The first and the last occurrence are at the same place only if the line appears no more
    // than once, so the second init did not launch again.
    EXPECT_EQ(log.find("launch step 1,"), log.rfind("launch step 1,")) << "launched twice:\n" << log;
}

}  // namespace
