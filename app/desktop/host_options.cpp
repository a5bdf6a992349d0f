/*
 * Turns the command line into HostOptions, checking each value as it is read. parseOptions walks
 * the arguments once, using parseUnsigned, parseSize and parseDate for the values, and stops at
 * the first error. Rules between options are checked after the walk, so the order of the arguments
 * does not matter to them. On an error the options hold whatever was read before it, so the caller
 * has to look at the error first.
 */
#include "app/desktop/host_options.h"

#include <cstdio>
#include <cstdlib>

namespace desktop {
namespace {

bool parseUnsigned(const std::string& text, unsigned long maximum, unsigned long& value) {
    // Ten digits are enough for 4294967295, the largest maximum used here. The digit check is
    // needed because strtoul by itself skips leading spaces and accepts a sign, so "-1" would wrap
    // to a huge number.
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::strtoul(text.c_str(), nullptr, 10);
    return value <= maximum;
}

}  // namespace

bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1280x768" gives 1280 and 768, while "1280x" fails on the empty
    // second part and "1x2x3" on the x left in it. Width and height are written only on success,
    // so a failure leaves the caller's values alone.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x), kMaxSurfaceSide, w) ||
        !parseUnsigned(text.substr(x + 1), kMaxSurfaceSide, h))
        return false;
    if (w == 0 || h == 0) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::optional<time_t> parseDate(const std::string& text) {
    tm date{};
    char rest = 0;
    int fields = 0;
    if (text.size() == 10) {
        // The closing %c catches left-over characters: a fully read date fills three fields, and
        // anything after it makes the count four and is refused.
        fields =
            std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &date.tm_year, &date.tm_mon, &date.tm_mday, &rest);
        if (fields != 3) return std::nullopt;
    } else if (text.size() == 19 && text[10] == 'T') {
        fields = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &date.tm_year, &date.tm_mon,
                             &date.tm_mday, &date.tm_hour, &date.tm_min, &date.tm_sec, &rest);
        if (fields != 6) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // This has to come before mktime, which would quietly turn month 13 into January of the next
    // year. Starting at 1971 also keeps valid results above zero in every time zone, so -1 from
    // mktime can only mean failure.
    if (date.tm_year < 1971 || date.tm_year > 2037 || date.tm_mon < 1 || date.tm_mon > 12 ||
        date.tm_mday < 1 || date.tm_mday > 31 || date.tm_hour > 23 || date.tm_min > 59 || date.tm_sec > 59) {
        return std::nullopt;
    }
    const int day = date.tm_mday;
    // tm counts years from 1900 and months from 0, so 2024-03-05 becomes year 124, month 2, day 5.
    // The -1 for tm_isdst lets mktime find out whether daylight saving time applies on that date.
    date.tm_year -= 1900;
    date.tm_mon -= 1;
    date.tm_isdst = -1;
    time_t seconds = mktime(&date);
    // mktime moves 31 February to March: such a day does not exist.
    if (seconds == static_cast<time_t>(-1) || date.tm_mday != day) return std::nullopt;
    return seconds;
}

const char* usage() {
    return "usage: picture_match [--size WxH] [--fullscreen] [--data DIR] [--out DIR] [--show-ad-slots]\n"
           "                     [--log-touches] [--outline-redraws] [--check-redraws | "
           "--check-redraws-every N]\n"
           "       picture_match --headless SCRIPT [--size WxH] [--seed N] [--date YYYY-MM-DD[THH:MM:SS]]\n"
           "                     [--data DIR] [--out DIR] [--wav FILE] [--show-ad-slots] [--log-touches]\n"
           "                     [--outline-redraws] [--check-redraws | --check-redraws-every N]\n"
           "Window keys: Escape = Back, M = Menu, P = pause / resume, F11 = full screen / window,\n"
           "F12 = screenshot into the pictures folder (or --out DIR), Alt+F4 / close = the quit question.\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    HostOptions& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. When the argument is absent or empty it sets the error and leaves out unchanged;
        // the caller then breaks.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                parsed.error = name + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--size") {
            if (!value(text)) break;
            if (!parseSize(text, options.width, options.height)) {
                parsed.error = "--size wants WxH in pixels (1 to " + std::to_string(kMaxSurfaceSide) +
                               " each), not \"" + text + "\"";
                break;
            }
            options.sizeGiven = true;
        } else if (name == "--headless") {
            if (!value(options.scriptPath)) break;
        } else if (name == "--seed") {
            unsigned long seed = 0;
            if (!value(text)) break;
            // The maximum is the full range of a 32-bit unsigned int, so the cast below loses
            // nothing.
            if (!parseUnsigned(text, 0xffffffffUL, seed)) {
                parsed.error = "--seed wants a number from 0 to 4294967295, not \"" + text + "\"";
                break;
            }
            options.seed = static_cast<unsigned int>(seed);
        } else if (name == "--date") {
            if (!value(text)) break;
            options.date = parseDate(text);
            if (!options.date) {
                parsed.error =
                    "--date wants YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS (1971 to 2037), not \"" + text + "\"";
                break;
            }
        } else if (name == "--data") {
            if (!value(options.dataDir)) break;
        } else if (name == "--out") {
            if (!value(options.outDir)) break;
        } else if (name == "--wav") {
            if (!value(options.wavPath)) break;
        } else if (name == "--fullscreen") {
            options.fullscreen = true;
        } else if (name == "--show-ad-slots") {
            options.showAdSlots = true;
        } else if (name == "--log-touches") {
            options.logTouches = true;
        } else if (name == "--outline-redraws") {
            options.outlineRedraws = true;
        } else if (name == "--check-redraws") {
            options.checkRedrawsEvery = 1;
        } else if (name == "--check-redraws-every") {
            unsigned long frames = 0;
            if (!value(text)) break;
            // Zero is refused separately because checkRedrawsEvery uses 0 for no checking.
            if (!parseUnsigned(text, 1000, frames) || frames == 0) {
                parsed.error =
                    "--check-redraws-every wants a number of frames from 1 to 1000, not \"" + text + "\"";
                break;
            }
            options.checkRedrawsEvery = static_cast<int>(frames);
        } else {
            parsed.error = "unknown option \"" + name + "\"";
            break;
        }
    }
    // These wait for the end of the loop because --headless may follow --seed. If several apply,
    // the last message replaces the earlier ones.
    if (parsed.error.empty() && !options.headless()) {
        if (options.seed) parsed.error = "--seed is for headless runs";
        if (options.date) parsed.error = "--date is for headless runs";
        if (!options.wavPath.empty()) parsed.error = "--wav is for headless runs";
    }
    if (parsed.error.empty() && options.headless() && options.fullscreen)
        parsed.error = "--fullscreen is for a window";
    return parsed;
}

}  // namespace desktop
