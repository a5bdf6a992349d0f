/*
 * Checks how a line of text becomes a level record, and how such records come out of value files.
 * The text tests call the LevelVo factories directly and read the result through the untyped data
 * pointer of the returned value object. The file tests write small XML files to a temporary folder
 * and fetch records by name from the shared Value store; for that the asset root, the type
 * registration and Value::init() must be in place before a file is loaded. Rejected text is
 * followed through the captured log.
 */
#include "game/play/level_vo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/res/file_utils.h"
#include "game/play/game_const.h"
#include "log_capture.h"
#include "temp_folder.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/config/value_object.h"

namespace {

// The fields stand in the order of the text, id,name|itemCount,soundId,time, so the brace lists in
// the tests read like their source strings.
struct Expected {
    int id;
    std::string name;
    int itemCount;
    int soundId;
    int time;
};

void expectRecord(const LevelVo& record, const Expected& expected) {
    EXPECT_EQ(record.id, expected.id);
    EXPECT_EQ(record.name, expected.name);
    EXPECT_EQ(record.itemCount, expected.itemCount);
    EXPECT_EQ(record.soundId, expected.soundId);
    EXPECT_EQ(record.time, expected.time);
}

// Valid only for an object from LevelVo::create(): the data of one from createArray() points to a
// vector of records instead.
const LevelVo* recordOf(xxx::ValueObject* value) {
    return static_cast<const LevelVo*>(value->data);
}

struct WellFormed {
    const char* text;
    Expected expected;
};

TEST(LevelRecordText, WellFormedTextsGiveTheirFiveFields) {
    // Empty pieces are dropped at both levels. In "|14,hat|,,2,14,25," nothing stands before the
    // first bar, so 14,hat is the first group, and the stray commas leave 2, 14 and 25 in the
    // second. A sound field without digits becomes 0 and does not reject the record.
    const WellFormed cases[] = {
        {"1,cat|2,1,30", {1, "cat", 2, 1, 30}},
        // Extra fields of the first group, after the third count and after the second group.
        {"7,strawberry,spare,more|3,7,27", {7, "strawberry", 3, 7, 27}},
        {"8,bicycle|3,8,27,99|whatever,else", {8, "bicycle", 3, 8, 27}},
        // Doubled separators count as one.
        {"12,,dog|4,,12,,20", {12, "dog", 4, 12, 20}},
        {"13,duck||4,13,20", {13, "duck", 4, 13, 20}},
        {"|14,hat|,,2,14,25,", {14, "hat", 2, 14, 25}},
        // Numbers parse like atoi: white space before, text after the digits ignored, none gives 0.
        {" 15,sun| 3,x,18s", {15, "sun", 3, 0, 18}},
    };
    for (const WellFormed& c : cases) {
        SCOPED_TRACE(c.text);
        // The factory hands over a raw pointer that the caller must delete; the record read from
        // it is used only while this owner lives.
        std::unique_ptr<xxx::ValueObject> value(LevelVo::create(c.text));
        ASSERT_NE(value, nullptr);
        expectRecord(*recordOf(value.get()), c.expected);
    }
}

TEST(LevelRecordText, MalformedTextIsRejectedWithALineNamingIt) {
    const char* const malformed[] = {
        "",              // nothing at all
        "1,cat",         // no second group
        "1|2,1,30",      // no name
        "1,cat|2,1",     // no time
        "1,cat||",       // second group empty
        "1,cat|1,1,30",  // a single item cannot be a choice
        "cat|0,0,0",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        // A new capture for each text keeps the counts below from adding up over the loop.
        LogCapture log;
        EXPECT_EQ(LevelVo::create(text), nullptr);
        EXPECT_EQ(log.count(std::string("LevelVo: ")), 1);
        EXPECT_EQ(log.count(std::string("\"") + text + "\""), 1);
    }
}

TEST(LevelRecordText, ArraySkipsMalformedTextsAndKeepsTheOrder) {
    LogCapture log;
    // Two of the five texts are bad. The other three stay in the order 3, 1, 2, which shows that
    // records are not sorted by id.
    std::unique_ptr<xxx::ValueObject> value(
        LevelVo::createArray({"3,car|2,3,29", "broken", "1,cat|2,1,30", "2,apple|2,2", "2,apple|2,2,30"}));
    ASSERT_NE(value, nullptr);
    const auto& records = *static_cast<const std::vector<LevelVo>*>(value->data);
    ASSERT_EQ(records.size(), 3u);
    expectRecord(records[0], {3, "car", 2, 3, 29});
    expectRecord(records[1], {1, "cat", 2, 1, 30});
    expectRecord(records[2], {2, "apple", 2, 2, 30});
    EXPECT_EQ(log.count("\"broken\""), 1);
    // The closing quote matters: without it the search would also fit the accepted text
    // "2,apple|2,2,30".
    EXPECT_EQ(log.count("\"2,apple|2,2\""), 1);

    // No texts at all still give an object, holding an empty vector, and not null.
    std::unique_ptr<xxx::ValueObject> empty(LevelVo::createArray({}));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(static_cast<const std::vector<LevelVo>*>(empty->data)->empty());
}

TEST(LevelRecordNames, PicturesSoundAndLoadListFollowTheRecord) {
    // The id 9 and the sound id 17 differ on purpose, so a sound path built from the wrong one
    // would fail. Three items are numbered 0 to 2, and with the target and end pictures the load
    // list has five entries.
    LevelVo level(9, "flower", 3, 17, 26);
    EXPECT_EQ(level.getTargetId(), "Object/flower/target.png");
    EXPECT_EQ(level.getItemId(0), "Object/flower/item0.png");
    EXPECT_EQ(level.getItemId(2), "Object/flower/item2.png");
    EXPECT_EQ(level.getEndId(), "Object/flower/end.png");
    EXPECT_EQ(level.getSoundId(), "Sounds/app/17");
    EXPECT_EQ(level.getResLoadPath(),
              (std::vector<std::string>{"Object/flower/target.png", "Object/flower/item0.png",
                                        "Object/flower/item1.png", "Object/flower/item2.png",
                                        "Object/flower/end.png"}));
    EXPECT_EQ(GameConst::getSTATUS(12), "_level_12_status_");
}

// The records as the game meets them: read from a value file by the configuration store.
class LevelValuesTest : public ::testing::Test {
protected:
    // Runs once for the suite. The folder comes first because write() uses it, and the default
    // file is written before Value::init() runs with its name set.
    static void SetUpTestSuite() {
        folder_ = new TempFolder();
        write("aInfo/Levels.xml", R"(<?xml version="1.0"?>
<Values namespace="level">
  <Value>
    <Level name="first">1,cat|2,1,30</Level>
    <Level name="broken">1,cat|2</Level>
    <LevelArray name="levelarray">
      <Level>1,cat|2,1,30</Level>
      <Level>2,apple|2,2,30</Level>
      <Level>not a level</Level>
      <Level>3,car|3,3,29</Level>
    </LevelArray>
  </Value>
</Values>)");
        write("aInfo/Items.xml", R"(<?xml version="1.0"?>
<Values namespace="gamelayer">
  <Value>
    <pointArray name="item_pos_3">
      <p>200,150</p>
      <p>400,150</p>
      <p>600,150</p>
    </pointArray>
  </Value>
</Values>)");
        engine::FileUtils::shared()->setAssetRoot(folder_->path());
        xxx::Localize::setDebugMode(true);
        // Ties the tag to the single and the array factory, so that Level and LevelArray elements
        // turn into records when the tests load their files.
        xxx::ValueObject::registerType(LevelVo::TAG, LevelVo::create, LevelVo::createArray);
        write("aInfo/Default.xml", "<?xml version=\"1.0\"?>\n<Values><Value/></Values>");
        xxx::Value::DEFAULT_XML_FILE = "Default.xml";
        xxx::Value::init();
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static void write(const std::string& relative, const std::string& contents) {
        folder_->write(relative, contents);
    }
    static TempFolder* folder_;
};
TempFolder* LevelValuesTest::folder_ = nullptr;

TEST_F(LevelValuesTest, RecordsAndTheLevelListComeFromTheValueFile) {
    LogCapture log;
    xxx::Value::load("Levels.xml");
    xxx::Value::load("Items.xml");

    // A value's name is the file's namespace, a dot and the element's name. The result is untyped,
    // so the cast has to match the element: a record here, a vector for the array below.
    const auto* first = static_cast<const LevelVo*>(xxx::Value::get("level.first"));
    ASSERT_NE(first, nullptr);
    expectRecord(*first, {1, "cat", 2, 1, 30});
    EXPECT_EQ(log.count("\"1,cat|2\""), 1);

    const auto* levels = static_cast<const std::vector<LevelVo>*>(xxx::Value::get("level.levelarray"));
    ASSERT_NE(levels, nullptr);
    // Four elements with one rejected leave three, so index 2 is level 3 and not the bad text.
    ASSERT_EQ(levels->size(), 3u);
    expectRecord((*levels)[2], {3, "car", 3, 3, 29});
    EXPECT_EQ(log.count("\"not a level\""), 1);

    // The positions are looked up by item count: 3 items lead to "gamelayer.item_pos_3", which is
    // why Items.xml is loaded as well.
    std::vector<engine::Point> positions = (*levels)[2].getItemPos();
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_FLOAT_EQ(positions[1].x, 400);
    EXPECT_FLOAT_EQ(positions[1].y, 150);
    // The store is shared by the suite, so the files are unloaded, but only after the last use of
    // the pointers obtained from it.
    xxx::Value::unload("Levels.xml");
    xxx::Value::unload("Items.xml");
}

TEST_F(LevelValuesTest, ItemCountWithoutPositionsGivesNone) {
    LogCapture log;
    // No list exists for five items; the lookup then gives an empty vector and one log line with
    // the missing name.
    EXPECT_TRUE(LevelVo(1, "cat", 5, 1, 30).getItemPos().empty());
    EXPECT_EQ(log.count("\"gamelayer.item_pos_5\""), 1);
}

}  // namespace
