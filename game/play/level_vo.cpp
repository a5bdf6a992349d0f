/*
 * Turns record texts into levels and derives the resource names of a level from its fields. create
 * and createArray both go through parse, so the same checks apply to single records and lists. The
 * getters fill the format strings below on each call and store nothing, so a changed field shows
 * in the next name.
 */
#include "game/play/level_vo.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/log.h"
#include "xxx/frame/config/value.h"
#include "xxx/frame/config/value_object.h"
#include "xxx/frame/util/string_util.h"

using xxx::StringUtil;

namespace {

std::string fill(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string fill(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    // The first pass only measures. It works on a copy of the arguments, because vsnprintf uses up
    // the list it is given and the second pass needs it again from the start.
    int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, args);
    va_end(args);
    return text;
}

}  // namespace

const char* const LevelVo::TAG = "Level";
const char* const LevelVo::TARGET_ID = "Object/%s/target.png";
const char* const LevelVo::ITEM_ID = "Object/%s/item%d.png";
const char* const LevelVo::ITEMPOS = "gamelayer.item_pos_%d";
const char* const LevelVo::END_ID = "Object/%s/end.png";
const char* const LevelVo::SOUND_ID = "Sounds/app/%d";

LevelVo::LevelVo() : id(0), itemCount(0), soundId(0), time(0) {}

LevelVo::LevelVo(const LevelVo& other) = default;

LevelVo::LevelVo(int id, const std::string& name, int itemCount, int soundId, int time)
    : id(id), name(name), itemCount(itemCount), soundId(soundId), time(time) {}

LevelVo& LevelVo::operator=(const LevelVo& other) = default;

bool LevelVo::parse(const std::string& text, LevelVo& record) {
    std::vector<std::string> groups = StringUtil::split(text, "|");
    std::vector<std::string> head;
    std::vector<std::string> counts;
    if (groups.size() >= 2) {
        head = StringUtil::split(groups[0], ",");
        counts = StringUtil::split(groups[1], ",");
    }
    // A text with fewer than two groups leaves both lists empty and fails here too. Extra groups
    // or fields are ignored.
    if (head.size() < 2 || counts.size() < 3) {
        engine::log(
            "LevelVo: malformed level record \"%s\" (expected id,name|itemCount,soundId,time), skipped",
            text.c_str());
        return false;
    }
    // For example, "3,cat|4,12,30" gives id 3, name "cat", 4 items, sound 12 and 30 seconds.
    LevelVo parsed(StringUtil::parseInt(head[0]), head[1], StringUtil::parseInt(counts[0]),
                   StringUtil::parseInt(counts[1]), StringUtil::parseInt(counts[2]));
    // The play scene shows the target's match and at least one wrong answer.
    if (parsed.itemCount < 2) {
        engine::log("LevelVo: level record \"%s\" has fewer than two items, skipped", text.c_str());
        return false;
    }
    // Assigned only after every check, so the caller's record is unchanged when parse returns
    // false.
    record = parsed;
    return true;
}

xxx::ValueObject* LevelVo::create(const std::string& text) {
    LevelVo record;
    if (!parse(text, record)) return nullptr;
    return xxx::ValueObject::hold(new LevelVo(record));
}

xxx::ValueObject* LevelVo::createArray(const std::vector<std::string>& texts) {
    auto* records = new std::vector<LevelVo>();
    records->reserve(texts.size());
    for (const std::string& text : texts) {
        LevelVo record;
        if (parse(text, record)) records->push_back(record);
    }
    // The result is not null even if every text was malformed; it then holds an empty list.
    return xxx::ValueObject::hold(records);
}

std::string LevelVo::getTargetId() const {
    return fill(TARGET_ID, name.c_str());
}

std::string LevelVo::getItemId(int index) const {
    return fill(ITEM_ID, name.c_str(), index);
}

std::string LevelVo::getEndId() const {
    return fill(END_ID, name.c_str());
}

std::string LevelVo::getSoundId() const {
    return fill(SOUND_ID, soundId);
}

std::vector<engine::Point> LevelVo::getItemPos() const {
    // The cast is unchecked, so the value must be stored as a vector of points. With 4 items the
    // name is "gamelayer.item_pos_4". The caller gets a copy, empty if there is no such value.
    const auto* positions =
        static_cast<const std::vector<engine::Point>*>(xxx::Value::get(fill(ITEMPOS, itemCount)));
    return positions ? *positions : std::vector<engine::Point>();
}

std::vector<std::string> LevelVo::getResLoadPath() const {
    std::vector<std::string> paths;
    paths.push_back(getTargetId());
    // A level with 4 items yields 6 paths: the target, items 0 to 3 and the end picture.
    for (int index = 0; index < itemCount; ++index) paths.push_back(getItemId(index));
    paths.push_back(getEndId());
    return paths;
}
