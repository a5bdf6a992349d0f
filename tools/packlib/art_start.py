"""Start screen: background, the start sheet (panda frames, buttons, animals, decor) and the word sheet."""
import math


from . import backdrops, levels, panda, shapes, text, words
from .common import GRASS, ORANGE, OUTLINE, PINK, PURPLE, RED, WARM_WHITE, rasterise, save_png, svg_doc
from .sheet import write_sheet

FRAMES = 8


def wave_pose(k):
    p = k / FRAMES
    return {
        "arm_r": 135 + 30 * math.sin(p * 2 * math.pi),
        "arm_l": 12,
        "eyes": "happy" if k in (3, 4) else "open",
        "mouth": "open" if k in (2, 3, 4, 5) else "smile",
        "bob": -3 * abs(math.sin(p * 2 * math.pi)),
        "tilt": 4 * math.sin(p * 2 * math.pi),
    }


def lion():
    mane = "".join(
        f'<circle cx="{60 + 38 * math.cos(math.radians(a)):.1f}" cy="{52 + 36 * math.sin(math.radians(a)):.1f}" r="14" '
        f'fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="3.5"/>'
        for a in range(0, 360, 30)
    )
    body = (
        f'<ellipse cx="60" cy="102" rx="30" ry="20" fill="#FFC960" stroke="{OUTLINE}" stroke-width="3.5"/>'
        f'<path d="M 88 104 Q 110 100 108 82" fill="none" stroke="{OUTLINE}" stroke-width="3.5" stroke-linecap="round"/>'
        f'<circle cx="108" cy="80" r="6" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="3"/>'
        + mane
        + f'<circle cx="60" cy="52" r="36" fill="{ORANGE}"/>'
        f'<circle cx="60" cy="54" r="30" fill="#FFC960" stroke="{OUTLINE}" stroke-width="3.5"/>'
        f'<circle cx="36" cy="28" r="8" fill="#FFC960" stroke="{OUTLINE}" stroke-width="3"/>'
        f'<circle cx="84" cy="28" r="8" fill="#FFC960" stroke="{OUTLINE}" stroke-width="3"/>'
        f'<circle cx="49" cy="48" r="4.5" fill="{OUTLINE}"/><circle cx="71" cy="48" r="4.5" fill="{OUTLINE}"/>'
        f'<circle cx="50.5" cy="46.5" r="1.5" fill="#FFFFFF"/><circle cx="72.5" cy="46.5" r="1.5" fill="#FFFFFF"/>'
        f'<ellipse cx="60" cy="62" rx="13" ry="9" fill="#FFF3C4"/>'
        f'<path d="M 55 58 L 65 58 L 60 64 Z" fill="#7A4A3A" stroke="#7A4A3A" stroke-width="2" stroke-linejoin="round"/>'
        f'<path d="M 52 68 Q 60 74 68 68" fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linecap="round"/>'
        f'<circle cx="40" cy="62" r="4.5" fill="{PINK}" opacity="0.7"/><circle cx="80" cy="62" r="4.5" fill="{PINK}" opacity="0.7"/>'
    )
    return svg_doc(120, 124, body)


def big_mouse():
    body = (
        f'<path d="M 70 96 Q 100 96 96 70" fill="none" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>'
        f'<ellipse cx="50" cy="88" rx="24" ry="22" fill="#B9B4C7" stroke="{OUTLINE}" stroke-width="3.2"/>'
        f'<ellipse cx="50" cy="92" rx="13" ry="12" fill="#D6D2E0"/>'
        f'<circle cx="24" cy="26" r="17" fill="#B9B4C7" stroke="{OUTLINE}" stroke-width="3.2"/>'
        f'<circle cx="76" cy="26" r="17" fill="#B9B4C7" stroke="{OUTLINE}" stroke-width="3.2"/>'
        f'<circle cx="24" cy="26" r="10" fill="{PINK}"/><circle cx="76" cy="26" r="10" fill="{PINK}"/>'
        f'<ellipse cx="50" cy="50" rx="27" ry="24" fill="#B9B4C7" stroke="{OUTLINE}" stroke-width="3.2"/>'
        f'<circle cx="40" cy="46" r="4.5" fill="{OUTLINE}"/><circle cx="60" cy="46" r="4.5" fill="{OUTLINE}"/>'
        f'<circle cx="41.5" cy="44.5" r="1.5" fill="#FFFFFF"/><circle cx="61.5" cy="44.5" r="1.5" fill="#FFFFFF"/>'
        f'<circle cx="50" cy="57" r="4" fill="{PINK}" stroke="{OUTLINE}" stroke-width="1.5"/>'
        f'<path d="M 44 63 Q 50 67 56 63" fill="none" stroke="{OUTLINE}" stroke-width="2.2" stroke-linecap="round"/>'
        f'<path d="M 30 56 L 16 53 M 30 60 L 16 62 M 70 56 L 84 53 M 70 60 L 84 62" stroke="{OUTLINE}" '
        f'stroke-width="1.6" stroke-linecap="round"/>'
        f'<ellipse cx="38" cy="108" rx="10" ry="5" fill="#8E889C"/><ellipse cx="62" cy="108" rx="10" ry="5" fill="#8E889C"/>'
    )
    return svg_doc(100, 116, body)


def round_disc():
    rays = "".join(
        f'<path d="M 150 150 L {150 + 150 * math.cos(math.radians(a - 7)):.1f} {150 + 150 * math.sin(math.radians(a - 7)):.1f} '
        f'L {150 + 150 * math.cos(math.radians(a + 7)):.1f} {150 + 150 * math.sin(math.radians(a + 7)):.1f} Z" '
        f'fill="#FFF0B8"/>'
        for a in range(0, 360, 30)
    )
    body = rays + f'<circle cx="150" cy="150" r="112" fill="#FFE9A0"/><circle cx="150" cy="150" r="92" fill="#FFF3C8"/>'
    return svg_doc(300, 300, body)


def ribbon():
    body = (
        f'<path d="M 8 34 L 64 34 L 64 96 L 8 96 L 30 65 Z" fill="#C8443C" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M 472 34 L 416 34 L 416 96 L 472 96 L 450 65 Z" fill="#C8443C" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M 40 16 Q 240 -4 440 16 L 440 84 Q 240 64 40 84 Z" fill="{RED}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M 52 26 Q 240 8 428 26" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.35" stroke-linecap="round"/>'
    )
    return svg_doc(480, 100, body)


def info_panel(lang, ctx):
    w, h = 560, 340
    panel = rasterise(
        svg_doc(
            w,
            h,
            f'<rect x="6" y="12" width="548" height="322" rx="36" fill="{OUTLINE}" opacity="0.25"/>'
            f'<rect x="6" y="6" width="548" height="322" rx="36" fill="{WARM_WHITE}" stroke="{OUTLINE}" stroke-width="6"/>'
            f'<rect x="30" y="26" width="500" height="138" rx="26" fill="#D4F0FB"/>'
            f'<path d="M 238 95 L 300 95" stroke="{ORANGE}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M 292 75 L 322 95 L 292 115 Z" fill="{ORANGE}" stroke="{ORANGE}" stroke-width="8" stroke-linejoin="round"/>',
        ),
        ctx.px(w),
        ctx.px(h),
    )
    cat, shape = levels.item_layers("cat", ctx.px(120))
    text.centred(panel, levels.target_picture(shape), ctx.px(160), ctx.px(95))
    text.centred(panel, cat, ctx.px(400), ctx.px(95))
    finger = rasterise(svg_doc(40, 50, _finger()), ctx.px(40), ctx.px(50))
    panel.alpha_composite(finger, (ctx.px(410), ctx.px(108)))
    title = text.render(words.word("info", lang), lang, ctx.px(34), max_width=ctx.px(500), max_height=ctx.px(92))
    text.centred(panel, title, ctx.px(280), ctx.px(222))
    hint = text.render(
        words.word("info_hint", lang), lang, ctx.px(19), fill=OUTLINE, stroke_ratio=0, max_width=ctx.px(480),
        max_height=ctx.px(48),
    )
    text.centred(panel, hint, ctx.px(280), ctx.px(294))
    return panel


def _finger():
    return (
        f'<path d="M 14 46 L 10 26 Q 8 20 13 20 Q 17 20 18 26 L 18 6 Q 18 1 22.5 1 Q 27 1 27 6 L 27 22 '
        f'Q 34 20 35 26 L 35 38 Q 35 46 28 48 Z" fill="#FFE0C2" stroke="{OUTLINE}" stroke-width="2.6" '
        f'stroke-linejoin="round"/>'
    )


def title(lang, ctx):
    return text.render(words.word("title", lang), lang, ctx.px(58), max_width=ctx.px(380))


def build(ctx):
    save_png(rasterise(backdrops.start(), ctx.px(800), ctx.px(480)), ctx.path("default", "StartScene/bg.png"))
    sheet = {
        "start.png": rasterise(svg_doc(100, 100, shapes.round_button("play", GRASS)), ctx.px(100), ctx.px(100)),
        "guide.png": rasterise(svg_doc(100, 100, shapes.round_button("info", PURPLE)), ctx.px(72), ctx.px(72)),
        "close.png": rasterise(svg_doc(100, 100, shapes.round_button("close", RED)), ctx.px(48), ctx.px(48)),
        "lion.png": rasterise(lion(), ctx.px(120), ctx.px(124)),
        "mouse.png": rasterise(big_mouse(), ctx.px(88), ctx.px(102)),
        "round.png": rasterise(round_disc(), ctx.px(300), ctx.px(300)),
        "tiao.png": rasterise(ribbon(), ctx.px(480), ctx.px(100)),
    }
    for k in range(FRAMES):
        sheet["frame%d.png" % (k + 1)] = rasterise(panda.svg(wave_pose(k), 200, 250, 0, 8), ctx.px(176), ctx.px(220))
    write_sheet(ctx.path("default", "StartScene/start.plist"), sheet)
    for lang in words.languages_for("title", "info", "info_hint"):
        write_sheet(
            ctx.path(lang, "StartScene/word.plist"),
            {"info.png": info_panel(lang, ctx), "title.png": title(lang, ctx)},
        )
