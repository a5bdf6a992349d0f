#pragma once
#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace xxx {
class ValueObject;
}

// One level: its picture folder, how many answer items it shows, its spoken instruction and the
// seconds the child has. Records come from the value files as text "id,name|itemCount,soundId,time".
class LevelVo {
public:
    LevelVo();
    LevelVo(const LevelVo& other);
    LevelVo(int id, const std::string& name, int itemCount, int soundId, int time);
    LevelVo& operator=(const LevelVo& other);

    // Type tag of level records in the value files.
    static const char* const TAG;
    static const char* const TARGET_ID;
    static const char* const ITEM_ID;
    static const char* const ITEMPOS;
    static const char* const END_ID;
    static const char* const SOUND_ID;

    // A value holding one record; null (logged, naming the text) for a malformed text.
    static xxx::ValueObject* create(const std::string& text);
    // A value holding the records of every well-formed text, in order; malformed texts are skipped
    // (logged, naming each).
    static xxx::ValueObject* createArray(const std::vector<std::string>& texts);
    // Parses a record text into `record`; false (and one log line naming the text) when malformed.
    static bool parse(const std::string& text, LevelVo& record);

    // The target picture.
    std::string getTargetId() const;
    // Item picture `index`; index 0 is the one that matches the target.
    std::string getItemId(int index) const;
    // The picture that replaces the right answer after a win.
    std::string getEndId() const;
    // Sound name of the spoken instruction.
    std::string getSoundId() const;
    // The positions of the items for this item count, from the configuration values.
    std::vector<engine::Point> getItemPos() const;
    // The images the play scene loads for the level: target, items 0 to itemCount - 1, end.
    std::vector<std::string> getResLoadPath() const;

    int id;
    std::string name;
    int itemCount;
    int soundId;
    int time;
};
