"""Writes the headless script of the end-to-end play-through from the asset pack's own values.

The places to tap come from the value files under aInfo/ (buttons, level grid, item positions).
The right item of each level is found the way the game places it: the play scene shuffles the
item positions with the C library's lrand48, which the host seeds with --seed, and each right
answer draws one more number for its voice line. The script follows the same sequence of play
scenes as the game, so it knows where image 0 stands in every level.

Waits: a screen is waited for by its scene class or by a node that only the new screen has; the
moment the countdown starts (after the spoken instruction, whose end a worker thread notices) is
not visible, so the right item is tapped on every frame of a window that begins before the
instruction can end. Taps before the countdown hit the blocked game layer and do nothing; taps
after the right answer hit the blocked layers too, and the window closes before the win layer
comes (5 s after the answer), so exactly one answer counts, within a frame of the start: every
level is won with its whole time left, three stars and one second shown.
"""

import xml.etree.ElementTree as ET
from dataclasses import dataclass, field
from pathlib import Path

FPS = 60
# The play scene's tags (game layer 0, start overlay 1, win layer 2, pause layer 3, button layer
# 4) and the game layer's end-of-time mouse (500).
GAME_LAYER, START_LAYER, WIN_LAYER, PAUSE_LAYER, BUTTON_LAYER = 0, 1, 2, 3, 4
END_MOUSE = 500
INFO_PANEL = 1

# A switch with preload waits for worker threads, which take real time while frames run as fast
# as they can: waits for a new screen allow many frames (they end as soon as it is there).
SWITCH = 6000

# Frames: the fade into a screen takes 30; the start overlay pulses (its button off) until 0.1 s
# + 1 s after the fade; a spoken instruction takes 2.19 to 2.8 s (131 to 168 frames). The answer
# window opens before the shortest can end and closes less than 300 frames (the win layer) after it.
OVERLAY_READY = 125
ANSWER_FROM = 120
ANSWER_WINDOW = 290
WIN_LAYER_SETTLED = 200
SETTLE = 60

PAUSED_LEVEL = 6
TIMED_OUT_LEVEL = 13


class Lrand48:
    """The C library's lrand48 after srand48(seed)."""

    def __init__(self, seed):
        self.state = ((seed & 0xFFFFFFFF) << 16) | 0x330E

    def next(self):
        self.state = (0x5DEECE66D * self.state + 0xB) & ((1 << 48) - 1)
        return self.state >> 17


def shuffled_order(rand, item_count):
    """The play scene's item order: entry i is the image shown at position i."""
    order = list(range(item_count))
    for _ in range(2 * item_count - 1):
        while True:
            a = rand.next() % item_count
            b = rand.next() % item_count
            if a != b:
                break
        order[a], order[b] = order[b], order[a]
    return order


def read_values(info_dir):
    """Every value of the pack's value files, by dotted name ("level.init_pos", "center")."""
    values = {}
    for path in sorted(Path(info_dir).rglob("*.xml")):
        root = ET.parse(path).getroot()
        if root.tag != "Values":
            continue
        prefix = root.get("namespace")
        for element in root.iter():
            name = element.get("name")
            if not name:
                continue
            key = f"{prefix}.{name}" if prefix else name
            if element.tag == "point":
                values[key] = point(element.text)
            elif element.tag == "int":
                values[key] = int(element.text)
            elif element.tag == "pointArray":
                values[key] = [point(p.text) for p in element.findall("p")]
            elif element.tag == "LevelArray":
                values[key] = [level_record(e.text) for e in element.findall("Level")]
    return values


def point(text):
    x, y = text.split(",")
    return float(x), float(y)


@dataclass
class Level:
    id: int
    name: str
    item_count: int
    time: int


def level_record(text):
    head, tail = text.split("|")
    level_id, name = head.split(",")
    item_count, _sound, time = tail.split(",")
    return Level(int(level_id), name, int(item_count), int(time))


@dataclass
class Script:
    lines: list = field(default_factory=list)
    shots: list = field(default_factory=list)

    def add(self, line):
        self.lines.append(line)

    def comment(self, text):
        self.lines.append("")
        self.lines.append("# " + text)

    def tap(self, where):
        self.add(f"tap {where[0]:g} {where[1]:g}")

    def wait(self, frames):
        self.add(f"wait {frames}")

    def wait_scene(self, name, frames=SWITCH):
        self.add(f"wait-scene {name} max {frames}")

    def wait_node(self, tags, frames=SWITCH):
        self.add(f"wait-node {'/'.join(str(t) for t in tags)} max {frames}")

    def shot(self, name):
        self.shots.append(name)
        self.add(f"screenshot {name}.png")


class Playthrough:
    def __init__(self, values, seed):
        self.v = values
        self.rand = Lrand48(seed)
        self.levels = {level.id: level for level in values["level.levelarray"]}
        self.total = values["level.total"]
        self.script = Script()

    def item_place(self, level):
        """Builds the level's play scene in the game's order; returns where image 0 stands."""
        order = shuffled_order(self.rand, level.item_count)
        return self.v[f"gamelayer.item_pos_{level.item_count}"][order.index(0)]

    def answer(self, level, right, window=ANSWER_WINDOW):
        s = self.script
        s.add(f"# the right item of level {level.id} stands at {right[0]:g},{right[1]:g}")
        for _ in range(window):
            s.tap(right)
        # The right answer's voice line draws one number, 0.6 s after the tap.
        self.rand.next()
        s.wait_node([WIN_LAYER], 400)
        s.wait(WIN_LAYER_SETTLED)
        s.shot(f"level{level.id:02d}_won")

    def play_from_overlay(self, level, name):
        """A play scene behind its start overlay: press start, then answer."""
        s = self.script
        right = self.item_place(level)
        s.wait_scene("GameScene")
        s.wait_node([START_LAYER, 0])
        s.wait(OVERLAY_READY)
        s.shot(name)
        s.tap(self.v["center"])
        s.wait(ANSWER_FROM)
        return right

    def play_after_next(self, level):
        """A play scene reached through Next: it starts with its instruction at once."""
        s = self.script
        right = self.item_place(level)
        s.tap(self.v["winlayer.next_pos"])
        s.wait_node([BUTTON_LAYER])
        s.wait(SETTLE)
        s.shot(f"level{level.id:02d}")
        s.wait(ANSWER_FROM - SETTLE)
        return right

    def launch(self):
        s = self.script
        s.comment("launch: logo, welcome, loading, start screen")
        s.wait_scene("LogoScene", 10)
        s.shot("logo")
        s.wait_scene("WelcomeScene")
        s.wait(150)
        s.shot("welcome")
        s.wait_scene("LoadingScene")
        s.shot("loading")
        s.wait_scene("StartScene")
        s.wait(SETTLE)
        s.shot("start")

    def info_panel(self):
        s = self.script
        s.comment("information panel opened and closed")
        s.tap(self.v["start.guide_pos"])
        s.wait_node([INFO_PANEL])
        s.wait(30)
        s.shot("info_panel")
        s.tap(self.v["start.close_pos"])
        s.wait(30)
        s.shot("info_closed")

    def level_selection(self, name):
        s = self.script
        s.wait_scene("LevelScene")
        s.wait(SETTLE)
        s.shot(name)

    def paused_level(self, level):
        """Paused and continued. The pause button reacts once the countdown runs, so pressing it on
        every frame finds the start; a second pause, at a known frame, gives the pictures."""
        s = self.script
        right = self.play_after_next(level)
        s.comment(f"level {level.id}: paused and continued")
        for _ in range(ANSWER_WINDOW):
            s.tap(self.v["gamelayer.pause_pos"])
        s.wait_node([PAUSE_LAYER], 10)
        s.tap(self.v["pauselayer.continue_pos"])
        s.wait(2)
        s.tap(self.v["gamelayer.pause_pos"])
        s.wait_node([PAUSE_LAYER], 10)
        s.wait(SETTLE)
        s.shot(f"level{level.id:02d}_paused")
        s.tap(self.v["pauselayer.continue_pos"])
        s.wait(SETTLE)
        s.shot(f"level{level.id:02d}_continued")
        self.answer(level, right, 1)

    def timed_out_level(self, level):
        s = self.script
        self.play_after_next(level)
        s.comment(f"level {level.id}: left to time out, then tried again")
        s.wait_node([GAME_LAYER, END_MOUSE], (level.time + 10) * FPS)
        s.wait(20)
        s.shot(f"level{level.id:02d}_time_running_out")
        s.wait_scene("FailScene")
        s.wait(SETTLE)
        s.shot("fail")
        s.tap(self.v["faillayer.refresh_pos"])
        right = self.play_from_overlay(level, f"level{level.id:02d}_again")
        self.answer(level, right)

    def to_level_one(self):
        """From the launch straight to level 1: the start screen's play, the level selection's first."""
        s = self.script
        s.wait_scene("StartScene")
        s.wait(SETTLE)
        s.tap(self.v["start.play_pos"])
        s.wait_scene("LevelScene")
        s.wait(SETTLE)
        s.tap(self.v["level.init_pos"])

    def generate(self):
        s = self.script
        self.launch()
        self.info_panel()
        s.comment("level selection")
        s.tap(self.v["start.play_pos"])
        self.level_selection("levels_first")
        s.comment("level 1 from the level selection")
        s.tap(self.v["level.init_pos"])
        level = self.levels[1]
        self.answer(level, self.play_from_overlay(level, "level01"))
        for number in range(2, self.total + 1):
            level = self.levels[number]
            s.comment(f"level {number} through Next")
            if number == PAUSED_LEVEL:
                self.paused_level(level)
            elif number == TIMED_OUT_LEVEL:
                self.timed_out_level(level)
            else:
                self.answer(level, self.play_after_next(level))
        s.comment("the last level won: the finish scene by itself; play again, then return")
        s.wait_scene("FinishScene")
        s.wait(240)
        s.shot("finish")
        s.tap(self.v["finish.playagain_pos"])
        self.item_place(self.levels[1])
        s.wait_scene("GameScene")
        s.wait_node([START_LAYER, 0])
        s.wait(OVERLAY_READY)
        s.tap(self.v["center"])
        s.wait(30)
        s.shot("play_again")
        s.tap(self.v["gamelayer.return_pos"])
        self.level_selection("levels_after")
        return s


def relaunch_script(values):
    """A second launch on the same progress: both pages of the level selection."""
    s = Script()
    s.comment("second launch: the progress of the first is kept")
    s.wait_scene("StartScene")
    s.wait(SETTLE)
    s.tap(values["start.play_pos"])
    s.wait_scene("LevelScene")
    s.wait(SETTLE)
    s.shot("relaunch_page1")
    s.add("swipe 600 240 200 240 10")
    s.wait(SETTLE)
    s.shot("relaunch_page2")
    return s


def write(script, path):
    Path(path).write_text("\n".join(script.lines) + "\n", encoding="utf-8")
