/*
 * Runs the daily ad request against a local HTTP server and checks what ends up in the settings
 * store. A fetch begins when an AdObject joins the GameModel registry and is over when the object
 * has left it; in between, driver.step runs frames while a worker waits for the answer. Asset
 * root, settings file, clock and language are process-wide, so the fixture sets them for each test
 * and resets them afterwards. useHost has to come before a fetch that should reach a server. The
 * last test follows a stored value on to addAd.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/director.h"
#include "engine/platform/host_services.h"
#include "engine/platform/jni_support.h"
#include "engine/res/file_utils.h"
#include "engine/store/user_default.h"
#include "engine/testing/headless_driver.h"
#include "game/ads/ad_object.h"
#include "game/ads/box_const.h"
#include "log_capture.h"
#include "temp_folder.h"
#include "tests/unit/net/test_server.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/net/http.h"
#include "xxx/frame/scene/game_controller.h"
#include "xxx/frame/scene/game_model.h"

namespace {

using xxx::Localize;

// The fetch reads this clock: 2024-01-31 around noon in every time zone but the extreme ones.
constexpr int kNow = 1706702400;
int fixedClock() {
    return kNow;
}

// Works in the machine's own time zone, like the date in the request. Eight digits and the closing
// zero fit easily into 16 bytes.
std::string localDate(int seconds) {
    time_t t = seconds;
    tm date{};
    localtime_r(&t, &date);
    char text[16];
    strftime(text, sizeof text, "%Y%m%d", &date);
    return text;
}

const char* const kPackage = "com.example.match";

class AdFetch : public ::testing::Test {
protected:
    // Writing DefaultValue.xml also makes the aInfo folder, which useHost relies on, as an
    // ofstream creates no directories. The settings file lies in the test's own temporary folder,
    // so one test does not see what another stored.
    void SetUp() override {
        temp.write("aInfo/DefaultValue.xml", "<Values><Value/></Values>");
        assetRoot = engine::FileUtils::shared()->getAssetRoot();
        engine::FileUtils::shared()->setAssetRoot(folder.string());
        Localize::setDebugMode(true);
        setLanguage("default", "default", "en");
        engine::UserDefault::shared()->setFilePath((folder / "settings.sqlite").string());
        engine::JniSupport::setPackageName(kPackage);
        AdObject::setClock(&fixedClock);
    }
    // Runs before the members are destroyed, so the settings and the asset root point elsewhere by
    // the time the temporary folder goes. box.xml is unloaded only when useHost has loaded it.
    void TearDown() override {
        server.stop();
        if (hostLoaded) xxx::Value::unload("box.xml");
        BoxConst::HOST = "";
        AdObject::setClock(nullptr);
        xxx::Http::setTimeouts(10000, 30000);
        engine::UserDefault::shared()->setFilePath("");
        engine::FileUtils::shared()->setAssetRoot(assetRoot);
        Localize::setDebugMode(false);
        setLanguage("default", "default", "en");
    }

    static void setLanguage(const char* nation, const char* country, const char* lang) {
        Localize::Nation = nation;
        Localize::Country = country;
        Localize::Lang = lang;
    }

    // "box.host" as the pack has it, pointing at the test server: the language tag is a path part.
    void useHost(const std::string& host) {
        // Calls may repeat, as in the loop over languages, so the values of the last box.xml go
        // before the new ones are loaded.
        if (hostLoaded) xxx::Value::unload("box.xml");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete when load reads it.
        std::ofstream(folder / "aInfo" / "box.xml")
            << "<Values namespace=\"box\"><Value><string name=\"host\">" << host
            << "</string></Value></Values>";
        xxx::Value::load("box.xml");
        hostLoaded = true;
        // init puts the language into the address, so setLanguage has to come before useHost.
        BoxConst::init();
    }
    void serve(const std::string& answer) {
        server.on("/en/api/checkad.php", answer);
        server.start();
        useHost(server.base() + "/#language#");
    }

    static xxx::GameModel* registry() { return xxx::GameModel::getInstance(); }
    // The object leaves the registry when its work is done, with or without a request, so its
    // presence tells whether the fetch is still under way.
    static bool fetching() { return registry()->getObject(AdObject::NAME) != nullptr; }

    void startFetch() { registry()->addObject(new AdObject()); }
    // Frames run while the worker talks to the server; a short real pause between them lets it.
    bool stepUntilFetched(int maxFrames = 5000) {
        // With a pause of at least 1 ms a frame, 5000 frames allow some five seconds before the
        // wait is given up.
        for (int i = 0; i < maxFrames && fetching(); ++i) {
            driver.step();
            if (fetching()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !fetching();
    }
    void fetch() {
        startFetch();
        ASSERT_TRUE(stepUntilFetched());
    }

    // The default of -1000 stands for never stored. It differs from -1, which the fetch stores for
    // a missing field, and from 0, which it stores for a text without a number.
    static int stored(const std::string& key, int fallback = -1000) {
        return engine::UserDefault::shared()->getIntegerForKey(key.c_str(), fallback);
    }
    static void storeLastUpdate(int time) {
        engine::UserDefault::shared()->setIntegerForKey("ad_lastUpdateTime", time);
        engine::UserDefault::shared()->flush();
    }
    // Reopens the settings file, so what is read was really written to disk.
    void reopenSettings() {
        engine::UserDefault::shared()->setFilePath((folder / "settings.sqlite").string());
    }

    engine::HeadlessDriver driver;
    TestServer server;
    TempFolder temp;
    // Built from temp, so it has to be declared after it.
    const std::filesystem::path folder{temp.path()};
    std::string assetRoot;
    bool hostLoaded = false;
};

TEST_F(AdFetch, RequestCarriesThePathDateAndAppKey) {
    serve("[]");
    fetch();

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The date is the local day of the fixed clock, 20240131 in UTC, and the key is the package
    // name set in SetUp.
    EXPECT_EQ(requests[0].target, "/en/api/checkad.php?ad_date=" + localDate(kNow) + "&app_key=" + kPackage);
}

TEST_F(AdFetch, HostTakesTheLanguageTag) {
    struct Case {
        const char* nation;
        const char* country;
        const char* lang;
        const char* host;
    };
    // The country CN gives zh-Hans even when the language is en. Elsewhere zhT becomes zh, while
    // en and ja are used as they are.
    const Case cases[] = {
        {"default", "default", "en", "http://ads.example/en/box"},
        {"default", "CN", "en", "http://ads.example/zh-Hans/box"},
        {"zh", "CN", "zh", "http://ads.example/zh-Hans/box"},
        {"zh", "TW", "zhT", "http://ads.example/zh/box"},
        {"zh", "default", "zhT", "http://ads.example/zh/box"},
        {"ja", "JP", "ja", "http://ads.example/ja/box"},
    };
    for (const auto& c : cases) {
        setLanguage(c.nation, c.country, c.lang);
        useHost("http://ads.example/#language#/box");
        EXPECT_EQ(BoxConst::HOST, c.host) << c.nation << " " << c.country;
    }
}

TEST_F(AdFetch, AtMostOnceADay) {
    struct Case {
        int lastUpdate;
        bool asks;
    };
    // A fetch is due when more than ONE_DAY has passed or when the stored time lies in the future.
    // Without the second rule, a clock set back by a month would hold up the next fetch for a
    // month and a day.
    const Case cases[] = {
        {0, true},
        {kNow - AdObject::ONE_DAY, false},  // exactly one day: not yet
        {kNow - AdObject::ONE_DAY - 1, true},
        {kNow - 60, false},
        {kNow + 3600, true},  // stored time ahead of the clock: the clock was set back
    };
    serve(R"([{"lang":"en","box_ad":"1","game_ad":"2","support_offline":"3"}])");
    size_t requestsBefore = 0;
    // One server answers for the whole table, so its request count grows and a row looks at the
    // difference. game_ad_en starts at 0, so a 2 can only come from this row's answer.
    for (const auto& c : cases) {
        storeLastUpdate(c.lastUpdate);
        engine::UserDefault::shared()->setIntegerForKey("game_ad_en", 0);
        fetch();
        size_t requests = server.requests().size();
        EXPECT_EQ(requests - requestsBefore, c.asks ? 1u : 0u) << c.lastUpdate;
        EXPECT_EQ(stored("ad_lastUpdateTime"), c.asks ? kNow : c.lastUpdate) << c.lastUpdate;
        EXPECT_EQ(stored("game_ad_en"), c.asks ? 2 : 0) << c.lastUpdate;
        requestsBefore = requests;
    }
}

TEST_F(AdFetch, RecordsAreStoredUnderTheThreeKeyFamilies) {
    // The number 7 and the string are the two skipped elements; the record after them is still
    // stored.
    serve(R"([{"lang":"en","box_ad":"1","game_ad":"2","support_offline":"3"}, 7, "text",
              {"lang":"zh","box_ad":"4","game_ad":"5","support_offline":"6"}])");
    fetch();
    reopenSettings();

    EXPECT_EQ(stored("ad_lastUpdateTime"), kNow);
    EXPECT_EQ(stored("box_ad_en"), 1);
    EXPECT_EQ(stored("game_ad_en"), 2);
    EXPECT_EQ(stored("support_offline_en"), 3);
    EXPECT_EQ(stored("box_ad_zh"), 4);
    EXPECT_EQ(stored("game_ad_zh"), 5);
    EXPECT_EQ(stored("support_offline_zh"), 6);
    EXPECT_TRUE(driver.logContains("AdObject: 2 elements of the answer are not records, skipped"));
}

TEST_F(AdFetch, FieldsOfTheWrongTypeCountAsMissing) {
    // "x" is text without a number and gives 0, 99999999999 is held at INT_MAX, and a field that
    // is missing or not a string gives -1. The second record's lang is a number, so its values go
    // under keys with nothing after the prefix.
    serve(R"([{"lang":"en","box_ad":"4","game_ad":1,"support_offline":true},
              {"lang":9,"box_ad":"x","game_ad":"99999999999"},
              {"lang":"ja","game_ad":"3"},{"lang":"ja","game_ad":"8"}])");
    fetch();

    EXPECT_EQ(stored("box_ad_en"), 4);
    EXPECT_EQ(stored("game_ad_en"), -1);  // a JSON number, not a string
    EXPECT_EQ(stored("support_offline_en"), -1);
    EXPECT_EQ(stored("box_ad_"), 0);  // no text "lang": the bare prefixes
    EXPECT_EQ(stored("game_ad_"), INT_MAX);
    EXPECT_EQ(stored("support_offline_"), -1);
    EXPECT_EQ(stored("game_ad_ja"), 8);  // the later record of a language wins
}

// Whatever is wrong with the answer, the day's fetch counts as made and nothing else is stored.
TEST_F(AdFetch, BrokenAnswersStoreOnlyTheTime) {
    struct Case {
        const char* what;
        std::string answer;
        const char* logLine;
    };
    // The nested brackets are well-formed but too deep to be accepted. The large answer is
    // well-formed too: kMaxBodyBytes blanks and two brackets make it two bytes too long. 42 and
    // the lone string parse, but they are no list of records.
    const Case cases[] = {
        {"empty", "", nullptr},
        {"html", "<html>Service Unavailable</html>", "is not JSON"},
        {"cut off", R"([{"lang":"en","game_ad":"2"})", "is not JSON"},
        {"too deep", std::string(100000, '[') + std::string(100000, ']'), "is not JSON"},
        {"too large", "[" + std::string(xxx::Http::kMaxBodyBytes, ' ') + "]", "is larger than"},
        {"number", "42", nullptr},
        {"text", R"("game_ad_en")", nullptr},
    };
    // The handler runs on the server's side while the test changes the answer, hence the lock. It
    // refers to both locals, so no request may be open when the body ends; each fetch below is
    // waited for.
    std::mutex mutex;
    std::string answer;
    server.server().Get("/en/api/checkad.php", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        res.set_content(answer, "application/json");
    });
    server.start();
    useHost(server.base() + "/#language#");

    for (const auto& c : cases) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            answer = c.answer;
        }
        // A stored time of 0 makes the fetch due again. Without it, only the first case would ask
        // the server.
        storeLastUpdate(0);
        driver.clearLog();
        fetch();
        EXPECT_EQ(stored("ad_lastUpdateTime"), kNow) << c.what;
        EXPECT_EQ(stored("game_ad_en"), -1000) << c.what;
        if (c.logLine) {
            EXPECT_TRUE(driver.logContains(c.logLine)) << c.what;
        }
    }
    // One request per case: a broken answer is not asked for a second time.
    EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST_F(AdFetch, OnlyTheFirstRecordsOfAnOverfullAnswerAreStored) {
    std::string answer = "[";
    for (int i = 0; i < 1000; ++i) {
        answer += (i ? "," : "") + std::string(R"({"lang":"l)") + std::to_string(i) + R"(","game_ad":"1"})";
    }
    serve(answer + "]");
    fetch();

    EXPECT_EQ(stored("game_ad_l0"), 1);
    // The names count from l0, so the last record within the limit is MAX_RECORDS - 1. The test
    // needs the limit to stay below the 1000 records sent.
    EXPECT_EQ(stored("game_ad_l" + std::to_string(AdObject::MAX_RECORDS - 1)), 1);
    EXPECT_EQ(stored("game_ad_l" + std::to_string(AdObject::MAX_RECORDS)), -1000);
    EXPECT_TRUE(driver.logContains("only the first"));
}

// A "lang" is only ever part of a key: quotes, SQL, format directives and control characters are
// stored as they are and the rest of the settings stay intact.
TEST_F(AdFetch, OddLanguageCodesAreStoredAsPlainKeys) {
    engine::UserDefault::shared()->setIntegerForKey("_level_1_status_", 3);
    engine::UserDefault::shared()->flush();
    struct Lang {
        std::string json;  // as the answer writes it
        std::string key;   // as it reaches the store
    };
    const Lang langs[] = {
        {"en'); DROP TABLE settings; --", "en'); DROP TABLE settings; --"},
        {"%s%n%x", "%s%n%x"},
        {R"(\"quoted\")", "\"quoted\""},
        {R"(tab\tnew\nline)", "tab\tnew\nline"},
        {R"(\u00fc\u4e2d)", "\xc3\xbc\xe4\xb8\xad"},
        {std::string(5000, 'z'), std::string(5000, 'z')},
    };
    std::string answer = "[";
    for (size_t i = 0; i < std::size(langs); ++i) {
        // The values run from 10 to 15, so a record stored under another one's key would be
        // noticed.
        answer += (i ? "," : "") + std::string(R"({"lang":")") + langs[i].json + R"(","game_ad":")" +
                  std::to_string(i + 10) + "\"}";
    }
    serve(answer + "]");
    fetch();
    reopenSettings();

    for (size_t i = 0; i < std::size(langs); ++i) {
        EXPECT_EQ(stored("game_ad_" + langs[i].key), static_cast<int>(i + 10)) << i;
    }
    EXPECT_EQ(stored("_level_1_status_"), 3);
    EXPECT_EQ(stored("ad_lastUpdateTime"), kNow);
}

TEST_F(AdFetch, UnreachableServerStoresOnlyTheTime) {
    // Starting and stopping the server yields a well-formed address with no server behind it any
    // more.
    server.start();
    std::string base = server.base();
    server.stop();
    useHost(base + "/#language#");
    fetch();

    EXPECT_EQ(stored("ad_lastUpdateTime"), kNow);
    EXPECT_EQ(stored("game_ad_en"), -1000);
    EXPECT_TRUE(driver.logContains("Http: request to"));
}

TEST_F(AdFetch, MissingHostAsksNobody) {
    // Without useHost there is no box.host to find, so init logs that and leaves no address. The
    // day's fetch counts as made all the same.
    BoxConst::init();
    EXPECT_EQ(BoxConst::HOST, "");
    fetch();

    EXPECT_EQ(stored("ad_lastUpdateTime"), kNow);
    EXPECT_TRUE(driver.logContains("Value: not found value named \"box.host\""));
    EXPECT_TRUE(driver.logContains("AdObject: no ad server address, nothing asked"));
}

// Counts the frames that reach the timers while the fetch waits for its answer.
class FrameCounter : public engine::Node {
public:
    void tick(float) { ++ticks; }
    int ticks = 0;
};

// Frames run meanwhile: without threads the request only advances in them.
bool waitForRequests(engine::HeadlessDriver& driver, TestServer& server, size_t count) {
    // Returns once the request has arrived, so what the test does next happens during the request
    // and not before it.
    for (int i = 0; i < 5000 && server.requests().size() < count; ++i) {
        driver.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server.requests().size() >= count;
}

TEST_F(AdFetch, SilentServerLeavesTheFramesRunning) {
    server.onSilent("/en/api/checkad.php");
    server.start();
    useHost(server.base() + "/#language#");
    auto* counter = new FrameCounter;
    // The node is in no scene, so entering, leaving and cleaning up are done by hand. The release
    // at the end balances the new.
    counter->onEnter();
    counter->schedule(engine::sel(&FrameCounter::tick));

    startFetch();
    ASSERT_TRUE(waitForRequests(driver, server, 1));
    driver.step(300);
    // A lower bound, because ticks from the frames inside waitForRequests count as well. A request
    // that blocked the frame loop would keep step from returning while the server is silent.
    EXPECT_GE(counter->ticks, 299);
    EXPECT_TRUE(fetching());

    server.release(R"([{"lang":"en","box_ad":"1","game_ad":"6","support_offline":"0"}])");
    EXPECT_TRUE(stepUntilFetched());
    EXPECT_EQ(stored("game_ad_en"), 6);
    counter->onExit();
    counter->cleanup();
    counter->release();
}

TEST_F(AdFetch, SilentServerIsGivenUpAndTheDayCounts) {
    server.onSilent("/en/api/checkad.php");
    server.start();
    useHost(server.base() + "/#language#");
    // Far below the 10000 and 30000 that TearDown sets again, so the request gives up while
    // stepUntilFetched still has frames left.
    xxx::Http::setTimeouts(2000, 300);

    fetch();
    EXPECT_EQ(stored("ad_lastUpdateTime"), kNow);
    EXPECT_EQ(stored("game_ad_en"), -1000);
    EXPECT_TRUE(driver.logContains("Timeout"));
}

// Taken out of the registry while its request runs, the object stays alive for its worker.
TEST_F(AdFetch, RemovedWhileFetchingStaysAliveForTheWorker) {
    server.onSilent("/en/api/checkad.php");
    server.start();
    useHost(server.base() + "/#language#");

    startFetch();
    ASSERT_TRUE(waitForRequests(driver, server, 1));
    registry()->removeObject(AdObject::NAME);
    // These frames run with the object out of the registry and its request still open, the stretch
    // in which only the worker needs it.
    driver.step(10);
    server.release(R"([{"lang":"en","game_ad":"4"}])");
    // fetching() is false since the removal, so stepUntilFetched would return at once. The stored
    // value shows when the worker's answer has come through.
    for (int i = 0; i < 5000 && stored("game_ad_en") != 4; ++i) {
        driver.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(stored("game_ad_en"), 4);
    EXPECT_FALSE(fetching());
}

// What the Java side's addAd receives without a Java VM: the host services answer for it.
class RecordingHost : public engine::HostServices {
public:
    struct AdCall {
        int setting, flag, placement, margin0, margin1, margin2, margin3;
    };
    void addAd(int setting, int flag, int placement, int margin0, int margin1, int margin2,
               int margin3) override {
        ads.push_back({setting, flag, placement, margin0, margin1, margin2, margin3});
    }
    void destroyAd() override {}
    std::optional<std::string> getCountry() override { return std::nullopt; }
    void showIsQuitDialog() override {}
    std::string getSDCardPath() override { return ""; }
    std::vector<AdCall> ads;
};

class AdScene : public xxx::GameController {
public:
    // Fills in the layout that addAd must receive: 48 and 176 come back unchanged in the test
    // below.
    bool setAdLayout(xxx::layout& adLayout) override {
        adLayout.placement = 48;
        adLayout.margin0 = 176;
        return true;
    }
    void startup() override {}
};

TEST_F(AdFetch, StoredSettingOfTheLanguageReachesTheJavaSide) {
    serve(R"([{"lang":"en","box_ad":"1","game_ad":"7","support_offline":"0"},
              {"lang":"zh","box_ad":"1","game_ad":"5","support_offline":"0"}])");
    fetch();
    RecordingHost host;
    engine::setHostServices(&host);

    struct Case {
        const char* lang;
        int setting;
    };
    // The language changes only after the fetch, so a scene has to look up the setting by the
    // language in force when it starts. ja has no record and reaches addAd as 0.
    for (const Case& c : {Case{"en", 7}, Case{"zh", 5}, Case{"ja", 0}}) {
        Localize::Lang = c.lang;
        // Cleared so that the count of 1 covers this scene's call alone.
        host.ads.clear();
        engine::Director::shared()->replaceScene(new AdScene);
        driver.step(2);
        ASSERT_EQ(host.ads.size(), 1u) << c.lang;
        EXPECT_EQ(host.ads[0].setting, c.setting) << c.lang;
        EXPECT_EQ(host.ads[0].flag, 0);
        EXPECT_EQ(host.ads[0].placement, 48);
        EXPECT_EQ(host.ads[0].margin0, 176);
    }
    // The scene is dropped while host is still registered. Then the pointer is withdrawn, because
    // host is a local and ends with this test.
    engine::Director::shared()->reset();
    engine::setHostServices(nullptr);
}

}  // namespace
