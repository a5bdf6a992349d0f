"""Level selection: background, level sheet (frame, lock, stars, dots, numbers) and the button sheet."""
from PIL import Image

from . import shapes, text
from .common import OUTLINE, ORANGE, PURPLE, RED, WHITE, art_picture, rasterise, save_png, svg_doc
from .sheet import write_sheet

BUTTONS = {
    "continue": ("play", ORANGE),
    "home": ("home", PURPLE),
    "next": ("next", ORANGE),
    "pause": ("pause", PURPLE),
    "refresh": ("refresh", PURPLE),
    "return": ("return", RED),
    "soundon": ("soundon", ORANGE),
    "soundoff": ("soundoff", ORANGE),
}

LEVELS = 24






def dot_svg(selected):
    fill = ORANGE if selected else WHITE
    return svg_doc(24, 24, f'<circle cx="12" cy="12" r="9.5" fill="{fill}" stroke="{OUTLINE}" stroke-width="2.5"/>')


def star_svg(earned):
    return svg_doc(30, 30, shapes.star(15, 16, 13.5, earned, 2.2))


def button_svg(name):
    pictogram, colour = BUTTONS[name]
    return svg_doc(100, 100, shapes.round_button(pictogram, colour))


# The frame's light panel is 94 units wide (frame.svg); a number leaves 6 units of it on each side.
NUMBER_ROOM = 82


def number_size(ctx, height):
    """One text size for every level number, the widest within the light panel."""
    while height > 8 and max(text.render(str(n), "default", height).width for n in range(10, LEVELS + 1)) > ctx.px(
            NUMBER_ROOM):
        height = int(height * 0.95)
    return height


def number(n, height, lift):
    """The level's number with lift pixels of empty room under it: centred on the frame, the
    digits stand in its light panel and leave the bottom band to the stars."""
    digits = text.render(str(n), "default", height)
    picture = Image.new("RGBA", (digits.width, digits.height + lift), (0, 0, 0, 0))
    picture.alpha_composite(digits, (0, 0))
    return picture


def build(ctx):
    save_png(art_picture(ctx, "LevelScene/bg.svg", 800, 480), ctx.path("default", "LevelScene/bg.png"))
    frames = {
        "frame.png": art_picture(ctx, "LevelScene/frame.svg", 120, 124),
        "lock.png": art_picture(ctx, "LevelScene/lock.svg", 60, 60),
        "star.png": rasterise(star_svg(True), ctx.px(30), ctx.px(30)),
        "star_gray.png": rasterise(star_svg(False), ctx.px(30), ctx.px(30)),
        "dot_selected.png": rasterise(dot_svg(True), ctx.px(24), ctx.px(24)),
        "dot_not.png": rasterise(dot_svg(False), ctx.px(24), ctx.px(24)),
    }
    size = number_size(ctx, ctx.px(54))
    for n in range(1, LEVELS + 1):
        frames["%d.png" % n] = number(n, size, ctx.px(20))
    write_sheet(ctx.path("default", "LevelScene/level.plist"), frames)
    side = ctx.px(80)
    buttons = {name + ".png": rasterise(button_svg(name), side, side) for name in sorted(BUTTONS)}
    write_sheet(ctx.path("default", "LevelScene/btn.plist"), buttons)
