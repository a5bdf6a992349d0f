/*
 * Calls the bridge functions in a process without a Java VM. With a FakeHost alive they reach it
 * and are logged as text; with no host installed they do nothing, and those that return text give
 * null.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/bridge/java_calls.h"
#include "engine/base/autorelease_pool.h"
#include "engine/platform/jni_support.h"
#include "test_support.h"

using framework_test::FakeHost;

TEST(Bridge, WithoutAJavaVmTheHostServicesAnswer) {
    ASSERT_EQ(engine::JniSupport::getJavaVM(), nullptr);
    FakeHost host;
    addAdJNI(3, 1, 48, 176, 2, 3, 4);
    destroyAdJNI();
    showIsQuitDialogJNI();
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"addAd(3,1,48,176,2,3,4)", "destroyAd", "showIsQuitDialog"}));

    struct TextCase {
        std::optional<std::string> country;
        const char* expected;  // null: no text
    };
    // An empty text and no text are different answers: the first comes back as "", the second as
    // null.
    const TextCase countries[] = {{std::string("TW"), "TW"}, {std::string(""), ""}, {std::nullopt, nullptr}};
    for (const TextCase& c : countries) {
        host.country = c.country;
        const char* country = getCountryJNI();
        if (c.expected) {
            ASSERT_NE(country, nullptr);
            EXPECT_STREQ(country, c.expected);
        } else {
            EXPECT_EQ(country, nullptr);
        }
    }

    host.sdcard = "/media/card/";
    // Taken first, so the check counts just the one object added by the call, whatever was pooled
    // before.
    size_t pooled = engine::AutoreleasePool::shared()->size();
    const char* path = getSDCardPathJNI();
    ASSERT_NE(path, nullptr);
    EXPECT_STREQ(path, "/media/card/");
    // The text lives in the autorelease pool until it drains.
    EXPECT_EQ(engine::AutoreleasePool::shared()->size(), pooled + 1);
    host.sdcard = "";
    EXPECT_STREQ(getSDCardPathJNI(), "");
    // The pointer in path refers to pooled text and must not be read after this.
    engine::AutoreleasePool::shared()->drain();
}

TEST(Bridge, WithNeitherVmNorHostTheCallsDoNothing) {
    ASSERT_EQ(engine::hostServices(), nullptr);
    addAdJNI(0, 0, 0, 0, 0, 0, 0);
    destroyAdJNI();
    showIsQuitDialogJNI();
    EXPECT_EQ(getCountryJNI(), nullptr);
    EXPECT_EQ(getSDCardPathJNI(), nullptr);
}
