/*
 * Checks the XML value store through its public calls: tests write small files into a shared
 * temporary asset folder, load them, read values back by name and compare both the values and the
 * log lines. A global environment writes the default file and initialises the store before the
 * first test, under zh and zhT. The fixture then sets neutral language settings, so the global
 * values keep their Chinese variants. The store lives as long as the process, so whatever a test
 * leaves loaded or registered is still there for the next one.
 */
#include "xxx/frame/config/value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/res/file_utils.h"
#include "test_support.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/util/string_util.h"

using xxx::Localize;
using xxx::Value;

namespace {

// Traditional Chinese device: the store is created once per process with the "zh" and "zhT"
// sections of the default file applied.
const char* const kDefaultFile = R"(<?xml version="1.0"?>
<Values namespace="ignored">
  <Value>
    <point name="center">400,240</point>
    <int name="BaseWidth">800</int>
    <string name="title">Match</string>
    <int name="mixed">5</int>
    <int name="dropme">1</int>
  </Value>
  <Value-zh>
    <string name="title">zh title</string>
    <string name="mixed">now text</string>
    <vec3 name="dropme">1,2,3</vec3>
    <int name="zh_only">7</int>
  </Value-zh>
  <Value-zhT>
    <string name="title">zhT title</string>
  </Value-zhT>
  <Value-ja>
    <string name="title">ja title</string>
  </Value-ja>
</Values>)";

// Null until the global environment's SetUp runs; the environment owns the folder and deletes it
// after the last test.
TempFolder* assets = nullptr;

class ValueEnvironment : public ::testing::Environment {
public:
    // The order matters: the file, the asset root, the language settings and the default file name
    // must all be in place before init uses them.
    void SetUp() override {
        assets = new TempFolder();
        assets->write("aInfo/Default.xml", kDefaultFile);
        engine::FileUtils::shared()->setAssetRoot(assets->path());
        // Debug mode makes the store read the plain .xml file; with it off, the scrambled .xmlx
        // twin would be looked for, and none is written here.
        Localize::setDebugMode(true);
        Localize::Nation = "zh";
        Localize::Lang = "zhT";
        Value::DEFAULT_XML_FILE = "Default.xml";
        // Started before init because the unknown vec3 type is logged during init; the fixture's
        // own capture is built later and would miss that line.
        creationLog = new LogCapture();
        Value::init();
    }
    void TearDown() override {
        delete creationLog;
        delete assets;
    }
    static LogCapture* creationLog;
};
LogCapture* ValueEnvironment::creationLog = nullptr;
// Registered during static initialisation, before main runs the tests; googletest takes ownership,
// so nothing deletes it here.
auto* const environment = ::testing::AddGlobalTestEnvironment(new ValueEnvironment);

// The cast is unchecked: T must be exactly the type the entry was stored as. A missing name comes
// through as null, so dereferencing is for names known to exist.
template <class T>
const T* get(const std::string& name) {
    return static_cast<const T*>(Value::get(name));
}

class ValueTest : public ::testing::Test {
protected:
    // Undoes the language and debug changes of an earlier test, so tests do not depend on each
    // other's settings.
    void SetUp() override {
        Localize::Nation = "default";
        Localize::Lang = "en";
        Localize::DebugMode = true;
    }
    // Puts the file under aInfo/, where Value::load looks: write("types.xml", ...) pairs with
    // load("types.xml").
    void write(const std::string& name, const std::string& xml) { assets->write("aInfo/" + name, xml); }
    LogCapture log;
};

}  // namespace

// The namespace attribute of the default file is not put before its names: center is read bare,
// while the entries of local files below are read as t.s or dup.x.
TEST_F(ValueTest, GlobalValuesWithLanguageSections) {
    ASSERT_NE(get<engine::Point>("center"), nullptr);
    EXPECT_EQ(*get<engine::Point>("center"), engine::Point(400, 240));
    EXPECT_EQ(*get<int>("BaseWidth"), 800);
    // zh first, zhT on top of it; ja never.
    EXPECT_EQ(*get<std::string>("title"), "zhT title");
    // A language entry replaces a base entry of another type.
    EXPECT_EQ(*get<std::string>("mixed"), "now text");
    EXPECT_EQ(*get<int>("zh_only"), 7);
    // A language entry of an unknown type removes the base value and logs the type.
    EXPECT_TRUE(ValueEnvironment::creationLog->contains("#not found ValueType named \"vec3\" "));
    // The lookup itself writes the log line checked next, so it has to come first.
    EXPECT_EQ(Value::get("dropme"), nullptr);
    EXPECT_TRUE(log.contains("Value: not found value named \"dropme\""));
}

TEST_F(ValueTest, BuiltInTypesAndLists) {
    write("types.xml", R"(<V namespace="t"><Value>
        <string name="s">hello world</string>
        <int name="i"> 12px</int>
        <float name="f">2.5e1</float>
        <point name="p">10, 20.5</point>
        <point name="p3">1,2,3</point>
        <stringArray name="sa"><item>a</item><anything>b</anything><x/></stringArray>
        <intArray name="ia"><i>1</i><i>-2</i><i>z</i></intArray>
        <floatArray name="fa"><f>0.5</f></floatArray>
        <pointArray name="pa"><p>1,2</p><q>3,,4</q></pointArray>
        <stringArray name="sa0"/>
        <intArray name="ia0"></intArray>
        <floatArray name="fa0"/>
        <pointArray name="pa0"/>
      </Value></V>)");
    // Parsing is lenient: " 12px" gives 12, the third coordinate of "1,2,3" is dropped, and the
    // empty piece in "3,,4" is skipped, giving (3, 4).
    Value::load("types.xml");
    EXPECT_EQ(*get<std::string>("t.s"), "hello world");
    EXPECT_EQ(*get<int>("t.i"), 12);
    EXPECT_FLOAT_EQ(*get<float>("t.f"), 25.0f);
    EXPECT_EQ(*get<engine::Point>("t.p"), engine::Point(10, 20.5f));
    EXPECT_EQ(*get<engine::Point>("t.p3"), engine::Point(1, 2));
    // The tag names of list items do not matter, and the empty <x/> still counts as an item, an
    // empty string.
    EXPECT_EQ(*get<std::vector<std::string>>("t.sa"), (std::vector<std::string>{"a", "b", ""}));
    // "z" becomes 0 and keeps its place in the list instead of being left out.
    EXPECT_EQ(*get<std::vector<int>>("t.ia"), (std::vector<int>{1, -2, 0}));
    EXPECT_EQ(*get<std::vector<float>>("t.fa"), (std::vector<float>{0.5f}));
    EXPECT_EQ(*get<std::vector<engine::Point>>("t.pa"),
              (std::vector<engine::Point>{engine::Point(1, 2), engine::Point(3, 4)}));
    // A list element without items is stored as an empty vector, not as a missing value, so the
    // pointer can be dereferenced.
    EXPECT_TRUE(get<std::vector<std::string>>("t.sa0")->empty());
    EXPECT_TRUE(get<std::vector<int>>("t.ia0")->empty());
    EXPECT_TRUE(get<std::vector<float>>("t.fa0")->empty());
    EXPECT_TRUE(get<std::vector<engine::Point>>("t.pa0")->empty());
    // None of the lenient readings above is logged. This is checked before the lookup of the
    // unloaded t.s, because a failed lookup adds a line.
    EXPECT_TRUE(log.lines().empty());
    Value::unload("types.xml");
    EXPECT_EQ(Value::get("t.s"), nullptr);
}

TEST_F(ValueTest, LocalLanguageSectionsFollowTheLanguageOfTheLoad) {
    write("lang.xml", R"(<V namespace="lang"><Value>
        <string name="word">hello</string><int name="n">1</int>
      </Value>
      <Value-zh><string name="word">ni hao</string><point name="n">1,2</point><int name="extra">3</int></Value-zh>
      <Value-zhT><string name="word">ni hao (T)</string></Value-zhT>
      <Value-ja><string name="word">konnichiwa</string><nope name="n">1</nope></Value-ja></V>)");
    // One load under one language setting. nIsPoint counts when nPresent is true, and extra tells
    // whether lang.extra is still found after the unload.
    struct Case {
        const char* nation;
        const char* lang;
        const char* word;
        bool nIsPoint;
        bool nPresent;
        bool extra;
    };
    // The rows share one store, so their order matters: the default row expects no lang.extra and
    // must run before the zh rows leave it behind. With zhT, n is still the point from Value-zh,
    // since Value-zhT replaces just the word.
    const Case cases[] = {
        {"default", "en", "hello", false, true, false},
        {"zh", "zh", "ni hao", true, true, true},
        {"zh", "zhT", "ni hao (T)", true, true, true},
        // "lang.extra" of the zh loads is still there.
        {"ja", "ja", "konnichiwa", false, false, true},
    };
    for (const Case& c : cases) {
        Localize::Nation = c.nation;
        Localize::Lang = c.lang;
        Value::load("lang.xml");
        EXPECT_EQ(*get<std::string>("lang.word"), c.word) << c.lang;
        // For ja, the entry n has the unknown type nope, which takes away the base int 1 as well,
        // so nothing is left to read.
        if (!c.nPresent) {
            EXPECT_EQ(Value::get("lang.n"), nullptr) << c.lang;
            EXPECT_TRUE(log.contains("#not found ValueType named \"nope\" "));
        } else if (c.nIsPoint) {
            EXPECT_EQ(*get<engine::Point>("lang.n"), engine::Point(1, 2)) << c.lang;
        } else {
            EXPECT_EQ(*get<int>("lang.n"), 1) << c.lang;
        }
        Value::unload("lang.xml");
        // Only base names go with unload: a language-only name stays.
        EXPECT_EQ(Value::get("lang.extra") != nullptr, c.extra) << c.lang;
    }
}

// A file without a namespace stores bare names, so its center hides the global one. Unloading
// removes the local value, and the global (400, 240) shows again untouched.
TEST_F(ValueTest, LocalShadowsGlobalUntilUnloaded) {
    write("shadow.xml", R"(<V><Value><point name="center">1,1</point></Value></V>)");
    Value::load("shadow.xml");
    EXPECT_EQ(*get<engine::Point>("center"), engine::Point(1, 1));
    Value::unload("shadow.xml");
    EXPECT_EQ(*get<engine::Point>("center"), engine::Point(400, 240));
}

TEST_F(ValueTest, TwoFilesWithOneNamespace) {
    write("dup1.xml",
          R"(<V namespace="dup"><Value><int name="x">1</int><int name="only1">1</int></Value></V>)");
    write("dup2.xml", R"(<V namespace="dup"><Value><int name="x">2</int></Value></V>)");
    Value::load("dup1.xml");
    Value::load("dup2.xml");
    EXPECT_EQ(*get<int>("dup.x"), 2);
    // Unloading goes by the names in the file, not by who stored the value: dup.x held 2 from
    // dup2.xml, yet unloading dup1.xml removes it.
    Value::unload("dup1.xml");
    EXPECT_EQ(Value::get("dup.x"), nullptr);
    EXPECT_EQ(Value::get("dup.only1"), nullptr);
    // Drops the lines written by the two failed lookups, so the next check sees just the unload of
    // dup2.xml, which stays silent although its one name is already gone.
    log.clear();
    Value::unload("dup2.xml");
    EXPECT_TRUE(log.lines().empty());
    Value::unload("dup2.xml");
    EXPECT_TRUE(log.contains("Value: no need to unload \"dup2.xml\" for not existed"));
}

// The store keeps a record of loaded files, and these checks follow it through the log. The file's
// value b.k stays in the store when the test ends, so other tests should not use that name.
TEST_F(ValueTest, LoadBookkeepingAndItsLogLines) {
    write("book.xml", R"(<V namespace="b"><Value><int name="k">4</int></Value></V>)");
    Value::load("book.xml");
    Value::load("book.xml");
    EXPECT_TRUE(log.contains("Value: no need to load \"book.xml\" for existed"));

    log.clear();
    Value::load("nothere.xml");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Value: no found file \"nothere.xml\", load fail"});
    Value::unload("nothere.xml");
    EXPECT_TRUE(log.contains("Value: no need to unload \"nothere.xml\" for not existed"));

    // The file went away after loading: unload fails and the file stays recorded.
    std::remove((assets->path() + "/aInfo/book.xml").c_str());
    log.clear();
    // Unload needs the file itself; without it the value stays readable and a later load is still
    // refused as already done.
    Value::unload("book.xml");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Value: unload \"book.xml\" fail for not found"});
    EXPECT_EQ(*get<int>("b.k"), 4);
    log.clear();
    Value::load("book.xml");
    EXPECT_TRUE(log.contains("Value: no need to load \"book.xml\" for existed"));

    // The default file is never a local file.
    log.clear();
    Value::load(Value::DEFAULT_XML_FILE);
    Value::unload(Value::DEFAULT_XML_FILE);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(*get<int>("BaseWidth"), 800);
}

// With debug mode off, load("rel.xml") reads rel.xmlx. No plain rel.xml is written, so finding the
// value proves that the twin was read.
TEST_F(ValueTest, ReleaseModeReadsTheScrambledTwin) {
    std::string xml = R"(<V namespace="rel"><Value><string name="s">scrambled</string></Value></V>)";
    // XOR with one key is its own inverse, so the same pass that scrambles here restores the text
    // on reading.
    for (char& c : xml) c = static_cast<char>(c ^ engine::FileUtils::scrambleKey());
    write("rel.xmlx", xml);
    Localize::setDebugMode(false);
    Value::load("rel.xml");
    EXPECT_EQ(*get<std::string>("rel.s"), "scrambled");
    Value::unload("rel.xml");
    EXPECT_EQ(Value::get("rel.s"), nullptr);
}

namespace {
struct Pair {
    int a, b;
};
// Returns null unless the text has exactly two pieces: "1|2" gives {1, 2}, "1" gives null. The new
// Pair is handed to the value object and not deleted here.
xxx::ValueObject* createPair(const std::string& text) {
    std::vector<std::string> pieces = xxx::StringUtil::split(text, "|");
    if (pieces.size() != 2) return nullptr;
    return xxx::ValueObject::hold(
        new Pair{xxx::StringUtil::parseInt(pieces[0]), xxx::StringUtil::parseInt(pieces[1])});
}
// Unlike createPair, a malformed item is left out and the rest of the list is kept, so the result
// is never null.
xxx::ValueObject* createPairArray(const std::vector<std::string>& items) {
    auto* list = new std::vector<Pair>();
    for (const std::string& item : items) {
        std::vector<std::string> pieces = xxx::StringUtil::split(item, "|");
        if (pieces.size() == 2)
            list->push_back({xxx::StringUtil::parseInt(pieces[0]), xxx::StringUtil::parseInt(pieces[1])});
    }
    return xxx::ValueObject::hold(list);
}
}  // namespace

TEST_F(ValueTest, RegisteredTypesAndUnregisteredEntries) {
    write("pairs.xml", R"(<V namespace="pr"><Value>
        <Pair name="one">1|2</Pair>
        <PairArray name="many"><a>3|4</a><b>5|6</b></PairArray>
        <Unknown name="u">1</Unknown>
        <int name="after">9</int>
      </Value></V>)");
    Value::load("pairs.xml");
    EXPECT_TRUE(log.contains("#not found ValueType named \"Pair\" "));
    EXPECT_TRUE(log.contains("#not found ValueType named \"PairArray\" "));
    EXPECT_TRUE(log.contains("#not found ValueType named \"Unknown\" "));
    EXPECT_EQ(*get<int>("pr.after"), 9);
    // A file still recorded as loaded would not be read again, so it has to go before the second
    // load can use the new type.
    Value::unload("pairs.xml");

    // One call covers both the element Pair and the list element PairArray. The registration is
    // not undone, so the checks for unknown types must come before it.
    xxx::ValueObject::registerType("Pair", createPair, createPairArray);
    log.clear();
    Value::load("pairs.xml");
    ASSERT_NE(Value::get("pr.one"), nullptr);
    EXPECT_EQ(get<Pair>("pr.one")->b, 2);
    ASSERT_EQ(get<std::vector<Pair>>("pr.many")->size(), 2u);
    EXPECT_EQ(get<std::vector<Pair>>("pr.many")->at(1).a, 5);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"#not found ValueType named \"Unknown\" "}));
    Value::unload("pairs.xml");
}

TEST_F(ValueTest, MalformedEntriesLogOneLineEachAndTheRestLoads) {
    write("bad.xml", R"(<V namespace="bad"><Value>
        <int>3</int>
        <int name="empty"></int>
        <string name="nostring"/>
        <point name="half">5</point>
        <point name="nothing">,,</point>
        <pointArray name="pts"><p>1,2</p><p>3</p></pointArray>
        <int name="good">1</int>
      </Value></V>)");
    Value::load("bad.xml");
    // Copied before any lookup, since the failed lookup of bad.half further down adds a line of
    // its own. The six lines come from the nameless int, empty, nostring, half, nothing and pts.
    std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 6u);
    for (const std::string& line : lines) EXPECT_NE(line.find("\"bad.xml\""), std::string::npos) << line;
    EXPECT_TRUE(log.contains("<int> entry without a name"));
    for (const char* entry :
         {"\"bad.empty\"", "\"bad.nostring\"", "\"bad.half\"", "\"bad.nothing\"", "\"bad.pts\""}) {
        EXPECT_TRUE(log.contains(entry)) << entry;
    }
    EXPECT_EQ(*get<int>("bad.good"), 1);
    EXPECT_EQ(Value::get("bad.half"), nullptr);
    Value::unload("bad.xml");
    EXPECT_EQ(Value::get("bad.good"), nullptr);

    // Three ways to fail as a whole file: no markup at all, a Value element left open, and no
    // content.
    for (const char* text : {"this is not xml", "<V><Value><int name='a'>1</int></V>", ""}) {
        write("broken.xml", text);
        log.clear();
        Value::load("broken.xml");
        // Stops the test here when the count is wrong, because the next line indexes the first
        // entry.
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].find("\"broken.xml\""), std::string::npos);
        // Not recorded as loaded.
        log.clear();
        Value::unload("broken.xml");
        EXPECT_TRUE(log.contains("Value: no need to unload \"broken.xml\" for not existed")) << text;
    }
}
