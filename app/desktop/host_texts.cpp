/*
 * Chooses the host's own wording by language. The platform's language and country are first
 * reduced to one of four codes, and that code selects one of four constant tables. A code without
 * a table ends in English, so a lookup has no failure to handle.
 */
#include "app/desktop/host_texts.h"

#include "engine/platform/platform.h"

namespace desktop {

// Country matters for Chinese alone: zh with CN gives "zh", while zh with TW, or with an empty
// country, gives "zhT". The comparison is exact, so "ZH" would give "default".
std::string hostLanguage(const std::string& language, const std::string& country) {
    if (language == "zh") return country == "CN" ? "zh" : "zhT";
    if (language == "ja") return "ja";
    return "default";
}

const HostTexts& hostTexts(const std::string& language) {
    // The tables are built on the first call and live until the program ends, so a caller such as
    // HostOverlay can keep the reference. Values are matched to HostTexts by position: a field
    // added or moved there must move in all four tables.
    static const HostTexts english{"default",
                                   "Picture Match",
                                   "Leave the game?",
                                   "Keep playing",
                                   "Grown-ups: to quit, hold the house button\nfor 2 seconds",
                                   "Paused: press P or click to go on",
                                   "The game is already open: here it is",
                                   "DejaVu Sans:bold"};
    static const HostTexts simplified{"zh",
                                      "看图配对",
                                      "要离开游戏吗？",
                                      "继续玩",
                                      "家长：按住小房子按钮 2 秒\n即可退出游戏",
                                      "已暂停：按 P 或点击继续",
                                      "游戏已经打开了，就在这里",
                                      "Noto Sans CJK SC:bold"};
    static const HostTexts traditional{"zhT",
                                       "看圖配對",
                                       "要離開遊戲嗎？",
                                       "繼續玩",
                                       "家長：按住小房子按鈕 2 秒\n即可退出遊戲",
                                       "已暫停：按 P 或點擊繼續",
                                       "遊戲已經打開了，就在這裡",
                                       "Noto Sans CJK TC:bold"};
    static const HostTexts japanese{"ja",
                                    "えあわせ",
                                    "ゲームをやめますか？",
                                    "つづける",
                                    "おうちのかたへ：いえのボタンを\n2 びょう おしつづけると おわります",
                                    "いちじていし：P キーか クリックで つづきます",
                                    "ゲームは もう ひらいています",
                                    "Noto Sans CJK JP:bold"};
    // Expects a code from hostLanguage, not a locale: "zh-TW" would get English.
    if (language == "zh") return simplified;
    if (language == "zhT") return traditional;
    if (language == "ja") return japanese;
    return english;
}

const HostTexts& currentHostTexts() {
    return hostTexts(hostLanguage(engine::Platform::currentLanguage(), engine::Platform::currentCountry()));
}

}  // namespace desktop
