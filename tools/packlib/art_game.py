"""Play screen: backgrounds, the win and pause layer sheet, the time bar sheet and the word sheet."""
import math

from PIL import Image

from . import panda, shapes, text, words
from .common import (
    GRASS,
    GREY,
    ORANGE,
    OUTLINE,
    PINK,
    RED,
    SKY,
    SUN,
    art_picture,
    rasterise,
    save_png,
    svg_doc,
)
from .sheet import write_sheet

FRAMES = 8






def win_star(earned):
    return svg_doc(100, 100, shapes.star(50, 53, 45, earned, 4.5))


def cheer_pose(k, jump=10):
    p = k / FRAMES
    swing = math.sin(p * 2 * math.pi)
    confetti = "".join(
        f'<rect x="{x}" y="{(y + 30 * p) % 60 + 4:.1f}" width="8" height="5" rx="1.5" fill="{c}" '
        f'transform="rotate({(k * 40 + x) % 180} {x + 4} {(y + 30 * p) % 60 + 6:.1f})"/>'
        for x, y, c in ((14, 10, RED), (40, 40, SUN), (160, 20, "#9B7EDE"), (186, 46, GRASS), (30, 0, SKY), (170, 0, ORANGE))
    )
    return {
        "arm_l": 138 + 14 * swing,
        "arm_r": 138 - 14 * swing,
        "shoulder": 46,
        "arm_len": 56,
        "eyes": "happy",
        "mouth": "open",
        "bob": -abs(math.sin(p * 2 * math.pi)) * jump,
        "extra": confetti,
    }


def sleep_pose(k):
    p = k / FRAMES
    return {
        "eyes": "closed",
        "mouth": "o",
        "sit": True,
        "tilt": 6,
        "breathe": 1.0 + 0.035 * math.sin(p * 2 * math.pi),
        "arm_l": 8,
        "arm_r": 8,
        "extra": f'<g transform="translate(8 6)">{panda.zzz(p)}</g>',
    }




def land(step, variant):
    """Ground tile 25 x 25 units; step 0..5 grows from bare soil to full grass."""
    grass_h = 4 + step * 2.2
    green = ("#A8D88A", "#7CC66A")[variant] if step >= 3 else ("#B8DC96", "#9ED08A")[variant]
    blades = ""
    if step >= 1:
        for k, x in enumerate((4, 9, 14, 19)):
            h = 2 + step * 1.3 + (k % 2)
            blades += f'<path d="M {x} {18 - grass_h + 4} l 1.5 {-h} l 1.5 {h} Z" fill="{green}"/>'
    flower = ""
    if step == 5:
        colour = ("#FFB3C1", "#FFE28A")[variant]
        flower = (
            f'<circle cx="17" cy="{10 - step * 0.6:.1f}" r="2.6" fill="{colour}"/>'
            f'<circle cx="17" cy="{10 - step * 0.6:.1f}" r="1.1" fill="#FFFFFF"/>'
        )
    body = (
        '<rect x="0" y="12" width="25" height="13" rx="3" fill="#C89B6D"/>'
        '<rect x="0" y="21" width="25" height="4" rx="2" fill="#A97D54"/>'
        + (f'<rect x="0" y="{16 - grass_h + 4:.1f}" width="25" height="{grass_h:.1f}" rx="3" fill="{green}"/>' if step else
           '<circle cx="12" cy="15" r="1.6" fill="#A97D54"/>')
        + blades
        + flower
    )
    return svg_doc(25, 25, body)


def mouse(kind):
    """The time bar's mouse, facing right: 0 sitting and waiting, 1 running."""
    legs = (
        '<ellipse cx="22" cy="38" rx="6" ry="3" fill="#8E889C"/><ellipse cx="34" cy="38" rx="6" ry="3" fill="#8E889C"/>'
        if kind == 0
        else '<ellipse cx="16" cy="37" rx="6" ry="3" fill="#8E889C" transform="rotate(-25 16 37)"/>'
        '<ellipse cx="40" cy="37" rx="6" ry="3" fill="#8E889C" transform="rotate(25 40 37)"/>'
    )
    tilt = 0 if kind == 0 else -6
    body = (
        f'<g transform="rotate({tilt} 28 28)">'
        f'<path d="M 8 30 Q -2 24 2 14" fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linecap="round"/>'
        + legs
        + f'<ellipse cx="26" cy="28" rx="17" ry="11" fill="{GREY}" stroke="{OUTLINE}" stroke-width="2.2"/>'
        f'<circle cx="37" cy="13" r="7" fill="{GREY}" stroke="{OUTLINE}" stroke-width="2.2"/>'
        f'<circle cx="37" cy="13" r="3.6" fill="{PINK}"/>'
        f'<path d="M 34 18 Q 46 16 52 26 Q 44 32 34 28 Z" fill="{GREY}" stroke="{OUTLINE}" stroke-width="2.2" '
        f'stroke-linejoin="round"/>'
        f'<circle cx="42" cy="22" r="2.2" fill="{OUTLINE}"/><circle cx="42.7" cy="21.3" r="0.8" fill="#FFFFFF"/>'
        f'<circle cx="52" cy="26" r="2.3" fill="{PINK}" stroke="{OUTLINE}" stroke-width="1"/>'
        f'<circle cx="22" cy="24" r="4" fill="#D6D2E0"/>'
        "</g>"
    )
    return svg_doc(56, 44, body)


def mouse_on_tile(ctx, mouse_svg):
    """A mouse (44 x 35) with the grown ground tile of its own second under it, 44 x 62 units.

    The mice stand where no tile is laid (the first, middle and last second): the tile they
    carry keeps the path whole. The picture is centred on the mouse's place, timebar_error (18)
    above the row of tiles, so the tile sits 31 units below the centre and the top stays empty."""
    picture = Image.new("RGBA", (ctx.px(44), ctx.px(62)), (0, 0, 0, 0))
    tile = rasterise(land(5, 0), ctx.px(25), ctx.px(25))
    picture.alpha_composite(tile, ((picture.width - tile.width) // 2, picture.height - tile.height))
    runner = rasterise(mouse_svg, ctx.px(44), ctx.px(35))
    picture.alpha_composite(runner, (0, (picture.height - runner.height) // 2))
    return picture


def puff(k, count=6):
    """A dust puff that bursts as the mouse sets off; frame k of count."""
    p = (k + 1) / count
    parts = []
    for j in range(6):
        angle = math.radians(j * 60 + 20)
        r = 6 + 16 * p
        parts.append(
            f'<circle cx="{24 + r * math.cos(angle):.1f}" cy="{24 + r * math.sin(angle):.1f}" r="{7 - 4 * p:.1f}" '
            f'fill="#FFFFFF" stroke="{GREY}" stroke-width="1.5" opacity="{1.0 - 0.8 * p:.2f}"/>'
        )
    return svg_doc(48, 48, "".join(parts))




def start_button(lang, ctx):
    """The start overlay's button, 220 x 84: low enough to leave the shadow above it whole."""
    w, h = 220, 84
    image = rasterise(
        svg_doc(
            w,
            h,
            f'<rect x="6" y="11" width="208" height="70" rx="35" fill="{OUTLINE}" opacity="0.25"/>'
            f'<rect x="6" y="6" width="208" height="70" rx="35" fill="{GRASS}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<rect x="30" y="13" width="160" height="14" rx="7" fill="#FFFFFF" opacity="0.3"/>'
            f'<circle cx="44" cy="41" r="25" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M 38 29 L 56 41 L 38 53 Z" fill="{ORANGE}" stroke="{ORANGE}" stroke-width="4" stroke-linejoin="round"/>',
        ),
        ctx.px(w),
        ctx.px(h),
    )
    label = text.render(words.word("start", lang), lang, ctx.px(38), max_width=ctx.px(132))
    return text.centred(image, label, ctx.px(140), ctx.px(41))


def time_caption(lang, ctx):
    label = text.render(words.word("time", lang), lang, ctx.px(40), max_width=ctx.px(150))
    clock = rasterise(
        svg_doc(
            50,
            50,
            f'<circle cx="25" cy="27" r="20" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M 25 27 L 25 15 M 25 27 L 33 31" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>'
            f'<rect x="19" y="2" width="12" height="6" rx="3" fill="{RED}" stroke="{OUTLINE}" stroke-width="2"/>',
        ),
        ctx.px(44),
        ctx.px(44),
    )
    gap = ctx.px(6)
    canvas = Image.new("RGBA", (clock.width + gap + label.width, max(clock.height, label.height)), (0, 0, 0, 0))
    canvas.alpha_composite(clock, (0, (canvas.height - clock.height) // 2))
    canvas.alpha_composite(label, (clock.width + gap, (canvas.height - label.height) // 2))
    return canvas


def build(ctx):
    save_png(art_picture(ctx, "GameScene/bg.svg", 800, 480), ctx.path("default", "GameScene/bg.png"))
    save_png(art_picture(ctx, "GameScene/bg_pause.svg", 800, 480), ctx.path("default", "GameScene/bg_pause.png"))

    layer = {"win.png": art_picture(ctx, "GameScene/win.svg", 520, 380)}
    for n, size in ((1, 76), (2, 96), (3, 76)):
        layer["win_star%d.png" % n] = rasterise(win_star(True), ctx.px(size), ctx.px(size))
        layer["win_star%d_gray.png" % n] = rasterise(win_star(False), ctx.px(size), ctx.px(size))
    for k in range(FRAMES):
        layer["w_frame%d.png" % (k + 1)] = rasterise(panda.svg(cheer_pose(k), 200, 250, 0, 10), ctx.px(140), ctx.px(175))
        layer["p_frame%d.png" % (k + 1)] = rasterise(panda.svg(sleep_pose(k), 260, 240, 10, 0), ctx.px(195), ctx.px(180))
    write_sheet(ctx.path("default", "GameScene/layer.plist"), layer)

    bar = {
        "cloud1.png": art_picture(ctx, "GameScene/cloud1.svg", 160, 80),
        "cloud2.png": art_picture(ctx, "GameScene/cloud2.svg", 120, 62),
        "level.png": art_picture(ctx, "GameScene/level.svg", 120, 78),
        "mouse1.png": mouse_on_tile(ctx, mouse(0)),
        "mouse2.png": mouse_on_tile(ctx, mouse(1)),
        "mouse3.png": rasterise(puff(0), ctx.px(30), ctx.px(30)),
    }
    for step in range(6):
        bar["land%d.png" % (step + 1)] = rasterise(land(step, 0), ctx.px(25), ctx.px(25))
        bar["land%d.png" % (step + 7)] = rasterise(land(step, 1), ctx.px(25), ctx.px(25))
    for k in range(6):
        bar["init%d.png" % (k + 1)] = rasterise(puff(k), ctx.px(30), ctx.px(30))
    for n in range(1, 25):
        bar["%d.png" % n] = text.render(str(n), "default", ctx.px(40))
    write_sheet(ctx.path("default", "GameScene/timebar.plist"), bar)

    for lang in words.languages_for("start", "time"):
        write_sheet(
            ctx.path(lang, "GameScene/zzz.plist"),
            {"start.png": start_button(lang, ctx), "word_time.png": time_caption(lang, ctx)},
        )
