/*
 * Checks the engine's platform services: locale lookup, the writable folder, notifications and
 * random numbers. They keep process-wide state, so the tests set the state they rely on first, and
 * the notification test also removes its observers at the end. Locale and folder follow one
 * pattern: a value set by the host wins, and setting an empty string hands the choice back to the
 * environment.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>

#include "engine/platform/jni_support.h"
#include "engine/platform/notification_center.h"
#include "engine/platform/random.h"
#include "environment_variable.h"
#include "temp_folder.h"

using namespace engine;

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    // The mode is looked at only if stat succeeded, so a missing path counts as no folder.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

TEST(Platform, LanguageAndCountryComeFromTheLangString) {
    EnvironmentVariable lang("LANG");
    // A host string left in place would win over LANG and hide the cases below.
    Platform::setLocaleString("");
    struct Case {
        const char* lang;
        const char* language;
        const char* country;
    };
    // Encoding and modifier are cut off, a hyphen separates as well as an underscore, and the
    // country comes out in upper case: "pt-br" gives "pt" and "BR". The C and POSIX locales, an
    // empty string and a malformed language fall back to "en" without a country.
    for (const Case& c :
         {Case{"zh_TW.UTF-8", "zh", "TW"}, Case{"zh_CN.UTF-8", "zh", "CN"}, Case{"ja_JP.eucJP", "ja", "JP"},
          Case{"en_US", "en", "US"}, Case{"de", "de", ""}, Case{"sr_RS@latin", "sr", "RS"},
          Case{"pt-br", "pt", "BR"}, Case{"C", "en", ""}, Case{"C.UTF-8", "en", ""}, Case{"POSIX", "en", ""},
          Case{"", "en", ""}, Case{"../etc_XX", "en", ""}}) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Platform::currentLanguage(), c.language) << c.lang;
        EXPECT_EQ(Platform::currentCountry(), c.country) << c.lang;
    }
    // An unset variable is a different case from the empty one in the table: getenv then returns
    // null.
    unsetenv("LANG");
    EXPECT_EQ(Platform::currentLanguage(), "en");

    setenv("LANG", "en_GB.UTF-8", 1);
    Platform::setLocaleString("ja_JP.UTF-8");
    EXPECT_EQ(Platform::currentLanguage(), "ja") << "the host's string wins over LANG";
    EXPECT_EQ(Platform::currentCountry(), "JP");
    Platform::setLocaleString("");
    EXPECT_EQ(Platform::currentCountry(), "GB");
}

TEST(Platform, TheWritableFolderIsCreatedAndEndsWithASlash) {
    TempFolder folder;
    // Neither "a" nor "b" exists yet in the temporary folder, so both levels must be created.
    Platform::setWritablePath(folder.path() + "/a/b");
    EXPECT_EQ(Platform::writablePath(), folder.path() + "/a/b/");
    EXPECT_TRUE(isFolder(folder.path() + "/a/b"));

    EnvironmentVariable xdg("XDG_DATA_HOME");
    // Drops the path set above. The variable is set only after this call, so the default must not
    // be fixed here already.
    Platform::setWritablePath("");
    setenv("XDG_DATA_HOME", (folder.path() + "/share").c_str(), 1);
    std::string expected = folder.path() + "/share/" + JniSupport::getPackageName() + "/";
    EXPECT_EQ(Platform::writablePath(), expected);
    EXPECT_TRUE(isFolder(expected));
}

TEST(EngineNotifications, ObserversHearTheirNameAndMayRemoveObserversMeanwhile) {
    EngineNotificationCenter* center = EngineNotificationCenter::shared();
    Ref a, b, c;
    std::vector<std::string> heard;
    // Registered before b, so it runs first and removes b while the notification is still being
    // delivered; b must then stay silent.
    center->addObserver(&a, "event_come_to_foreground", [&](Ref* object) {
        heard.push_back(object ? "a+object" : "a");
        center->removeObserver(&b, "event_come_to_foreground");
    });
    center->addObserver(&b, "event_come_to_foreground", [&](Ref*) { heard.push_back("b"); });
    center->addObserver(&c, "other", [&](Ref*) { heard.push_back("c"); });
    center->postNotification("event_come_to_foreground");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));

    center->addObserver(&a, "event_come_to_foreground", [&](Ref*) { heard.push_back("a again"); });
    // Passing an object would make the replaced call-back record "a+object", so its absence shows
    // that the old one is gone.
    center->postNotification("event_come_to_foreground", &c);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a again"})) << "adding again replaces the call-back";

    // The centre is shared and the call-backs refer to locals of this test, so they must be gone
    // before it returns.
    center->removeAllObservers(&a);
    center->removeAllObservers(&c);
    EXPECT_EQ(center->observerCount(), 0u);
}

TEST(EngineRandom, SeededSequencesRepeatAndStayInRangeWithoutTouchingTheCLibrary) {
    // Notes the first number after seed 42, then seeds again. If the engine drew from lrand48 in
    // between, the last check would get a later number.
    srand48(42);
    long expectedGame = lrand48();
    srand48(42);

    Random::seed(7);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::next01());
    Random::seed(7);
    std::set<float> distinct;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Random::next01(), first[i]);
        distinct.insert(first[i]);
        EXPECT_GE(first[i], 0.0f);
        EXPECT_LT(first[i], 1.0f);
    }
    // Leaves room for a few equal floats among the 100, but not for a stuck or short-cycled
    // generator.
    EXPECT_GT(distinct.size(), 95u);
    for (int i = 0; i < 1000; ++i) {
        float value = Random::range(-3, 5);
        EXPECT_GE(value, -3.0f);
        EXPECT_LT(value, 5.0f);
    }
    EXPECT_EQ(lrand48(), expectedGame) << "the game's sequence is its own";
}
