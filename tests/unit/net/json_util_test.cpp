/*
 * Fixes what the JSON helpers return for awkward input as well as for good input. Failure is
 * reported through the return value: nullptr from parsing, an empty list from the array scan, an
 * empty string from getString() and -1 from getInt(). Both getters accept a null node, so a failed
 * parse can be passed straight on.
 */
#include "xxx/frame/net/json_util.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using xxx::JsonUtil;

TEST(JsonUtil, ParsesOnlyWholeJsonTexts) {
    EXPECT_NE(JsonUtil::parseJSON("[]"), nullptr);
    EXPECT_NE(JsonUtil::parseJSON(" {\"a\":1}\n"), nullptr);
    const char* notJson[] = {"", "   ", "<html>busy</html>", "[1,", "{\"a\":}", "[1] trailing", "\"open"};
    for (const char* text : notJson) EXPECT_EQ(JsonUtil::parseJSON(text), nullptr) << text;
}

TEST(JsonUtil, DeepNestingIsRefusedNotRecursedInto) {
    // Builds balanced brackets, so both texts are valid JSON and the second can be refused for its
    // depth alone.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NE(JsonUtil::parseJSON(nested(500)), nullptr);
    EXPECT_EQ(JsonUtil::parseJSON(nested(200000)), nullptr);
}

TEST(JsonUtil, ArrayScanKeepsObjectsInOrder) {
    auto root = JsonUtil::parseJSON(R"([{"n":"1"}, 5, "s", null, [], {"n":"2"}, true])");
    auto objects = JsonUtil::parseJSONArray(root.get());
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(JsonUtil::getString(objects[0], "n"), "1");
    EXPECT_EQ(JsonUtil::getString(objects[1], "n"), "2");

    auto object = JsonUtil::parseJSON(R"({"x":{"n":"3"},"y":1})");
    // An object is scanned like an array: its member x is an object and counts, the number y does
    // not.
    EXPECT_EQ(JsonUtil::parseJSONArray(object.get()).size(), 1u);
    EXPECT_TRUE(JsonUtil::parseJSONArray(nullptr).empty());
    EXPECT_TRUE(JsonUtil::parseJSONArray(JsonUtil::parseJSON("7").get()).empty());
}

TEST(JsonUtil, GetStringTakesTheFirstStringChildOfThatName) {
    // The number 5 is passed over because it is not a string, and "Lang" because case matters,
    // which leaves "en" as the first match. The "lang" inside "o" is not a direct child of the
    // node and is not considered.
    auto node = JsonUtil::parseJSON(R"({"lang":5,"Lang":"no","lang":"en","lang":"zh","o":{"lang":"x"}})");
    EXPECT_EQ(JsonUtil::getString(node.get(), "lang"), "en");
    EXPECT_EQ(JsonUtil::getString(node.get(), "LANG"), "");
    EXPECT_EQ(JsonUtil::getString(node.get(), "o"), "");
    EXPECT_EQ(JsonUtil::getString(node.get(), "missing"), "");
    EXPECT_EQ(JsonUtil::getString(nullptr, "lang"), "");
}

TEST(JsonUtil, GetIntReadsStringsOnly) {
    auto node = JsonUtil::parseJSON(R"({"number":1,"null":null,"flag":true,"ok":"7","neg":"-3",
        "lead":"  12ab","word":"abc","empty":"","big":"99999999999","small":"-99999999999",
        "twice":2,"twice":"8"})");
    struct Case {
        const char* key;
        int value;
    };
    // -1 means that no string child of that name exists. A string without leading digits gives 0,
    // trailing text is ignored, and values out of range are clamped to the limits of int. For
    // "twice" the number 2 is skipped and the string "8" is read.
    const Case cases[] = {{"number", -1}, {"null", -1},     {"flag", -1},       {"missing", -1},
                          {"ok", 7},      {"neg", -3},      {"lead", 12},       {"word", 0},
                          {"empty", 0},   {"big", INT_MAX}, {"small", INT_MIN}, {"twice", 8}};
    for (const auto& c : cases) EXPECT_EQ(JsonUtil::getInt(node.get(), c.key), c.value) << c.key;
    EXPECT_EQ(JsonUtil::getInt(nullptr, "ok"), -1);
}

}  // namespace
