"""Start screen: background, the start sheet (panda frames, buttons, animals, decor) and the word sheet."""
import math


from . import levels, panda, shapes, text, words
from .common import GRASS, ORANGE, OUTLINE, PURPLE, RED, WARM_WHITE, art_picture, rasterise, save_png, svg_doc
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
    # Heading and hint stacked with a clear gap, the pair centred in the band under the picture
    # (168..324); every language's words take two lines in some of them.
    title = text.render(words.word("info", lang), lang, ctx.px(34), max_width=ctx.px(500), max_height=ctx.px(84))
    hint = text.render(
        words.word("info_hint", lang), lang, ctx.px(19), fill=OUTLINE, stroke_ratio=0, max_width=ctx.px(480),
        max_height=ctx.px(46),
    )
    gap = ctx.px(14)
    top = ctx.px(168) + (ctx.px(156) - title.height - gap - hint.height) // 2
    text.centred(panel, title, ctx.px(280), top + title.height / 2)
    text.centred(panel, hint, ctx.px(280), top + title.height + gap + hint.height / 2)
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
    save_png(art_picture(ctx, "StartScene/bg.svg", 800, 480), ctx.path("default", "StartScene/bg.png"))
    sheet = {
        "start.png": rasterise(svg_doc(100, 100, shapes.round_button("play", GRASS)), ctx.px(100), ctx.px(100)),
        "guide.png": rasterise(svg_doc(100, 100, shapes.round_button("info", PURPLE)), ctx.px(72), ctx.px(72)),
        "close.png": rasterise(svg_doc(100, 100, shapes.round_button("close", RED)), ctx.px(48), ctx.px(48)),
        "lion.png": art_picture(ctx, "StartScene/lion.svg", 120, 124),
        "mouse.png": art_picture(ctx, "StartScene/mouse.svg", 88, 102),
        "round.png": art_picture(ctx, "StartScene/round.svg", 300, 300),
        "tiao.png": art_picture(ctx, "StartScene/tiao.svg", 480, 100),
    }
    for k in range(FRAMES):
        sheet["frame%d.png" % (k + 1)] = rasterise(panda.svg(wave_pose(k), 200, 250, 0, 8), ctx.px(176), ctx.px(220))
    write_sheet(ctx.path("default", "StartScene/start.plist"), sheet)
    for lang in words.languages_for("title", "info", "info_hint"):
        write_sheet(
            ctx.path(lang, "StartScene/word.plist"),
            {"info.png": info_panel(lang, ctx), "title.png": title(lang, ctx)},
        )
