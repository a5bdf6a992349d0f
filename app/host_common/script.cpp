/*
 * Reads a headless script into a list of steps, without running any of them. loadScript checks the
 * file and its size and passes the text to parseScript, which goes line by line: splitWords cuts a
 * line into words, and readArguments matches the first word to a step kind and checks the rest.
 * Helpers report failure through their return value, and the first message ends the parse with its
 * line number in front. Steps read before that line remain in the result, so a caller has to look
 * at the error before using the script.
 */
#include "app/host_common/script.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace desktop {
namespace {

using Kind = ScriptStep::Kind;

// Splits at blanks; a double-quoted word may hold blanks, \" and \\.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only where a word starts; inside a bare word it is an
        // ordinary character. The closing quote ends the word even without a blank after it, so
        // "a"b gives the two words a and b.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays in the word, so \n in a script
                // remains two characters.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word.push_back(c);
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word.push_back(line[i++]);
        }
        // A quoted word may be empty and is still added; the commands that need a text refuse it
        // themselves.
        words.push_back(word);
    }
    return true;
}

// The whole word must be a finite number: "12px" stops before the end, "inf" and "nan" fail
// isfinite, and "1e99" sets errno. Since errno is only set on failure, it has to be cleared first.
bool toFloat(const std::string& word, float& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtof(word.c_str(), &end);
    return errno == 0 && *end == 0 && std::isfinite(value);
}

bool toInt(const std::string& word, int& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long number = std::strtol(word.c_str(), &end, 10);
    // The bounds are checked while the number is still a long, because the cast to int could lose
    // high bits where long is wider. The lowest value accepted is -2147483647.
    if (errno != 0 || *end != 0 || number < -2147483647L || number > 2147483647L) return false;
    value = static_cast<int>(number);
    return true;
}

bool toFrames(const std::string& word, int& value) {
    // The value is already overwritten when the range check fails, so it means nothing after
    // false.
    return toInt(word, value) && value >= 1 && value <= kMaxFrames;
}

const std::string kFramesRange = "(1 to " + std::to_string(kMaxFrames) + ")";

// A word as a message may show it: control bytes and bytes of no UTF-8 character as \xNN, and at
// most 40 characters of it.
std::string shown(const std::string& word) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < word.size() && characters < 40; ++characters) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        // The lead byte's high bits give the character's length: 0xC3 shifted right by 5 is 6, so
        // two bytes. A continuation byte such as 0x80 fits no pattern and gets 0.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is checked against the word's end before the loop below reads the following
        // bytes. Lead bytes 0xC0 and 0xC1 could only begin overlong forms and are refused.
        bool valid = length > 0 && i + length <= word.size() && (length == 1 || c >= 0xC2);
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(word[i + k]) & 0xC0) == 0x80;
        if (!valid || c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
            // Only the one bad byte is skipped, so a valid character right after it is still shown
            // as itself.
            ++i;
            continue;
        }
        out.append(word, i, length);
        i += length;
    }
    if (characters >= 40 && out.size() < word.size()) out += "...";
    return out;
}

bool toTags(const std::string& word, std::vector<int>& tags) {
    std::stringstream parts(word);
    std::string part;
    while (std::getline(parts, part, '/')) {
        int tag = 0;
        if (!toInt(part, tag)) return false;
        tags.push_back(tag);
    }
    // getline yields no empty last part for "3/", so the trailing slash is tested separately;
    // "3//12" already failed in toInt on its empty part. An empty word leaves no tags, which keeps
    // back() from being called on it.
    return !tags.empty() && word.back() != '/';
}

// Reads the words after the command into `step`; a message when they do not fit.
std::string readArguments(const std::string& command, const std::vector<std::string>& args,
                          ScriptStep& step) {
    static const std::map<std::string, Kind> plain = {{"pause", Kind::HostPause},
                                                      {"resume", Kind::HostResume},
                                                      {"background", Kind::Background},
                                                      {"foreground", Kind::Foreground}};
    if (auto found = plain.find(command); found != plain.end()) {
        // Here and below the kind is set before the arguments are checked; a step that got a
        // message is half filled and must be dropped, as parseScript does.
        step.kind = found->second;
        return args.empty() ? "" : command + " takes no arguments";
    }
    if (command == "tap") {
        step.kind = Kind::Tap;
        if (args.size() != 2 || !toFloat(args[0], step.x1) || !toFloat(args[1], step.y1))
            return "tap wants X Y in design units";
        return "";
    }
    if (command == "swipe") {
        step.kind = Kind::Swipe;
        step.frames = kDefaultSwipeFrames;
        // The count is tested first, so the short-circuit keeps each index inside args, and
        // args[4] is read only when there are five words. Without it the default frame count
        // stands.
        if ((args.size() != 4 && args.size() != 5) || !toFloat(args[0], step.x1) ||
            !toFloat(args[1], step.y1) || !toFloat(args[2], step.x2) || !toFloat(args[3], step.y2) ||
            (args.size() == 5 && !toFrames(args[4], step.frames)))
            return "swipe wants X1 Y1 X2 Y2 [FRAMES], FRAMES " + kFramesRange;
        return "";
    }
    if (command == "key") {
        step.kind = Kind::Key;
        if (args.size() != 1 || (args[0] != "back" && args[0] != "menu")) return "key wants back or menu";
        step.flag = args[0] == "back";
        return "";
    }
    if (command == "wait") {
        step.kind = Kind::WaitFrames;
        if (args.size() != 1 || !toFrames(args[0], step.frames))
            return "wait wants a number of frames " + kFramesRange;
        return "";
    }
    if (command == "screenshot") {
        step.kind = Kind::Screenshot;
        if (args.size() != 1 || args[0].empty()) return "screenshot wants a file name";
        step.text = args[0];
        return "";
    }
    if (command == "quit-dialog") {
        step.kind = Kind::QuitAnswer;
        if (args.size() != 1 || (args[0] != "stay" && args[0] != "quit" && args[0] != "ask"))
            return "quit-dialog wants stay, quit or ask";
        // The flag is false for both "stay" and "ask"; only the text tells them apart.
        step.flag = args[0] == "quit";
        step.text = args[0];
        return "";
    }
    static const std::map<std::string, Kind> waits = {
        {"wait-node", Kind::WaitNode}, {"wait-scene", Kind::WaitScene}, {"wait-log", Kind::WaitLog}};
    auto wait = waits.find(command);
    if (wait == waits.end()) return "unknown step \"" + shown(command) + "\"";
    step.kind = wait->second;
    // The default cap stands unless "max N" follows: wait-log "ready" gives 600 frames, wait-log
    // "ready" max 50 gives 50.
    step.frames = kDefaultWaitCap;
    const std::string form = command +
                             (step.kind == Kind::WaitNode    ? " TAG/TAG/..."
                              : step.kind == Kind::WaitScene ? " CLASS"
                                                             : " \"TEXT\"") +
                             " [max FRAMES], FRAMES " + kFramesRange;
    if (args.size() != 1 && !(args.size() == 3 && args[1] == "max" && toFrames(args[2], step.frames)))
        return command + " wants" + form.substr(command.size());
    if (step.kind == Kind::WaitNode && !toTags(args[0], step.tags))
        return "wait-node wants tags such as 3/12";
    if (step.kind != Kind::WaitNode) {
        // An empty text would be found in any log line, so the wait would end at once without
        // having checked anything.
        if (args[0].empty()) return command + " wants" + form.substr(command.size());
        step.text = args[0];
    }
    return "";
}

}  // namespace

ParsedScript parseScript(const std::string& text) {
    ParsedScript parsed;
    // A byte-order mark, as some editors write, is not part of the first step.
    const std::string bom = "\xEF\xBB\xBF";
    // compare cuts its range to the text's length, so a text shorter than the mark is simply
    // unequal.
    std::stringstream lines(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a message matches the one an editor
        // shows.
        ++number;
        std::vector<std::string> words;
        std::string error;
        size_t first = line.find_first_not_of(" \t\r");
        // Comments are dropped before the split, so an unclosed quote in one is no error. A #
        // later in a line is an ordinary word and reaches the command as an argument.
        if (first == std::string::npos || line[first] == '#') continue;
        if (!splitWords(line, words, error)) {
            parsed.error = "line " + std::to_string(number) + ": " + error;
            return parsed;
        }
        ScriptStep step;
        step.line = number;
        // Trims both ends, including the \r of a Windows line ending: "  tap 1 2\r" has first 2
        // and last 8, so 7 characters are kept.
        step.source = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
        // words holds at least one entry here, because the line has a character that is not blank.
        std::vector<std::string> args(words.begin() + 1, words.end());
        error = readArguments(words[0], args, step);
        if (!error.empty()) {
            parsed.error = "line " + std::to_string(number) + ": " + error;
            return parsed;
        }
        parsed.script.steps.push_back(step);
    }
    if (parsed.script.steps.empty()) parsed.error = "the script has no steps";
    return parsed;
}

ParsedScript loadScript(const std::string& path) {
    ParsedScript refused;
    // Only a regular file: a device never ends and a pipe with no writer never answers.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        refused.error = "cannot read the script \"" + shown(path) + "\": " + std::strerror(errno);
        return refused;
    }
    if (!S_ISREG(info.st_mode)) {
        refused.error = "the script \"" + shown(path) + "\" is not a regular file";
        return refused;
    }
    // Refuses a large file before the buffer is allocated and read.
    if (info.st_size > kMaxScriptBytes) {
        refused.error = "the script \"" + shown(path) + "\" is larger than " +
                        std::to_string(kMaxScriptBytes) + " bytes (1 MiB)";
        return refused;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        refused.error = "cannot read the script \"" + shown(path) + "\"";
        return refused;
    }
    // The buffer has room for one byte more than allowed. If the file grew after stat, that extra
    // byte arrives and the size test below refuses it, instead of a cut-off script being run.
    std::string text(static_cast<size_t>(kMaxScriptBytes) + 1, '\0');
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > static_cast<size_t>(kMaxScriptBytes)) {
        refused.error = "the script \"" + shown(path) + "\" is larger than " +
                        std::to_string(kMaxScriptBytes) + " bytes (1 MiB)";
        return refused;
    }
    return parseScript(text);
}

}  // namespace desktop
