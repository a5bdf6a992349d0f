"""Every word shown in a picture, per language folder (default is English)."""

WORDS = {
    "title": {"default": "Picture Match", "zh": "看图配对", "zhT": "看圖配對", "ja": "えあわせ"},
    "info": {
        "default": "Find the picture\nthat fits the shadow!",
        "zh": "找一找，\n哪个和影子一样？",
        "zhT": "找一找，\n哪個和影子一樣？",
        "ja": "かげと おなじ えを\nさがしてね！",
    },
    "info_hint": {
        "default": "Tap it before the mouse\nreaches the end of the path.",
        "zh": "在小老鼠跑到终点前点一下。",
        "zhT": "在小老鼠跑到終點前點一下。",
        "ja": "ねずみが ゴールに つくまえに\nタッチしよう。",
    },
    "start": {"default": "Start", "zh": "开始", "zhT": "開始", "ja": "スタート"},
    "time": {"default": "Time", "zh": "用时", "zhT": "用時", "ja": "タイム"},
    "finish": {"default": "Well done!", "zh": "真棒！", "zhT": "真棒！", "ja": "やったね！"},
    "playagain": {"default": "Play again", "zh": "再玩一次", "zhT": "再玩一次", "ja": "もういちど"},
}


def word(key, lang):
    return WORDS[key][lang]


def languages_for(*keys):
    """Language folders that need their own version of a picture made of these words.

    zhT falls back to zh when its words are the same, so it is left out then.
    """
    langs = ["default", "zh", "ja"]
    if any(WORDS[k]["zhT"] != WORDS[k]["zh"] for k in keys):
        langs.insert(2, "zhT")
    return langs
