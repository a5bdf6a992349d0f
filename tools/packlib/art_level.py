"""Level selection: background, level sheet (frame, lock, stars, dots, numbers) and the button sheet."""
import os

from . import backdrops, shapes, text
from .common import GREY, OUTLINE, ORANGE, PURPLE, RED, WHITE, rasterise, save_png, svg_doc
from .sheet import write_sheet

BUTTONS = {
    "continue": ("play", ORANGE),
    "home": ("home", PURPLE),
    "next": ("next", ORANGE),
    "pause": ("pause", PURPLE),
    "refresh": ("refresh", PURPLE),
    "return": ("return", RED),
    "soundon": ("soundon", ORANGE),
    "soundoff": ("soundoff", GREY),
}

LEVELS = 24


def frame_svg():
    return svg_doc(
        120,
        124,
        f'<rect x="5" y="8" width="110" height="112" rx="24" fill="{OUTLINE}" opacity="0.2"/>'
        f'<rect x="5" y="4" width="110" height="112" rx="24" fill="#8FD3F4" stroke="{OUTLINE}" stroke-width="4"/>'
        f'<rect x="13" y="12" width="94" height="70" rx="18" fill="#BDE6F8"/>',
    )


def lock_svg():
    return svg_doc(
        60,
        60,
        f'<path d="M 18 28 L 18 20 A 12 12 0 0 1 42 20 L 42 28" fill="none" stroke="{OUTLINE}" stroke-width="11" '
        f'stroke-linecap="round"/>'
        f'<path d="M 18 28 L 18 20 A 12 12 0 0 1 42 20 L 42 28" fill="none" stroke="#D6D2E0" stroke-width="5" '
        f'stroke-linecap="round"/>'
        f'<rect x="9" y="26" width="42" height="30" rx="8" fill="{GREY}" stroke="{OUTLINE}" stroke-width="3"/>'
        f'<circle cx="30" cy="38" r="4.5" fill="{OUTLINE}"/><rect x="28" y="39" width="4" height="10" rx="2" fill="{OUTLINE}"/>',
    )


def dot_svg(selected):
    fill = ORANGE if selected else WHITE
    return svg_doc(24, 24, f'<circle cx="12" cy="12" r="9.5" fill="{fill}" stroke="{OUTLINE}" stroke-width="2.5"/>')


def star_svg(earned):
    return svg_doc(30, 30, shapes.star(15, 16, 13.5, earned, 2.2))


def button_svg(name):
    pictogram, colour = BUTTONS[name]
    return svg_doc(100, 100, shapes.round_button(pictogram, colour))


def number(n, height):
    return text.render(str(n), "default", height)


def build(ctx):
    save_png(rasterise(backdrops.level(), ctx.px(800), ctx.px(480)), ctx.path("default", "LevelScene/bg.png"))
    frames = {
        "frame.png": rasterise(frame_svg(), ctx.px(120), ctx.px(124)),
        "lock.png": rasterise(lock_svg(), ctx.px(60), ctx.px(60)),
        "star.png": rasterise(star_svg(True), ctx.px(30), ctx.px(30)),
        "star_gray.png": rasterise(star_svg(False), ctx.px(30), ctx.px(30)),
        "dot_selected.png": rasterise(dot_svg(True), ctx.px(24), ctx.px(24)),
        "dot_not.png": rasterise(dot_svg(False), ctx.px(24), ctx.px(24)),
    }
    for n in range(1, LEVELS + 1):
        frames["%d.png" % n] = number(n, ctx.px(58))
    write_sheet(ctx.path("default", "LevelScene/level.plist"), frames)
    side = ctx.px(80)
    buttons = {name + ".png": rasterise(button_svg(name), side, side) for name in sorted(BUTTONS)}
    write_sheet(ctx.path("default", "LevelScene/btn.plist"), buttons)
    os.makedirs(ctx.path("default", "LevelScene"), exist_ok=True)
