"""Ending screens: the finish scene (cheering panda, title word, play-again) and the fail scene (crying panda)."""
import math

from PIL import Image

from . import panda, text, words
from .art_game import cheer_pose
from .common import ORANGE, OUTLINE, art_picture, rasterise, save_png, svg_doc
from .sheet import write_sheet

FRAMES = 8
HALF = 6  # frames of each half of the crying cycle


def title_frames(lang, ctx):
    """The title word popping in: grows past its size, settles, with a small wobble."""
    w, h = ctx.px(480), ctx.px(120)
    word = text.render(words.word("finish", lang), lang, ctx.px(80), max_width=ctx.px(440))
    scales = (0.2, 0.45, 0.75, 1.05, 1.15, 1.05, 0.98, 1.0)
    angles = (-12, -8, -4, 3, 5, 2, -1, 0)
    frames = {}
    for k, (scale, angle) in enumerate(zip(scales, angles)):
        canvas = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        size = (max(1, round(word.width * scale)), max(1, round(word.height * scale)))
        piece = word.convert("RGBa").resize(size, Image.LANCZOS).rotate(angle, Image.BICUBIC, expand=True).convert("RGBA")
        if piece.width > w or piece.height > h:
            ratio = min(w / piece.width, h / piece.height)
            piece = piece.convert("RGBa").resize(
                (int(piece.width * ratio), int(piece.height * ratio)), Image.LANCZOS
            ).convert("RGBA")
        frames["frame%d.png" % (k + 1)] = text.centred(canvas, piece)
    return frames


def play_again(lang, ctx):
    w, h = 280, 96
    button = rasterise(
        svg_doc(
            w,
            h,
            f'<rect x="6" y="12" width="268" height="78" rx="39" fill="{OUTLINE}" opacity="0.25"/>'
            f'<rect x="6" y="6" width="268" height="78" rx="39" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<path d="M 30 26 A 40 20 0 0 1 250 26 A 110 18 0 0 0 30 26 Z" fill="#FFFFFF" opacity="0.3"/>'
            f'<path d="M 62 40 A 18 18 0 1 0 58 56" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M 54 28 L 68 27 L 66 43 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>',
        ),
        ctx.px(w),
        ctx.px(h),
    )
    label = text.render(words.word("playagain", lang), lang, ctx.px(36), max_width=ctx.px(176))
    return text.centred(button, label, ctx.px(172), ctx.px(45))


def cry_pose(k):
    if k < HALF:  # first half: the tears well up
        p = k / (HALF - 1)
        return {"eyes": "sad", "mouth": "sad", "tears": 0.3 + 0.7 * p, "flow": 0.0, "tilt": -3 + 6 * p, "arm_l": 6, "arm_r": 6}
    p = (k - HALF) / HALF
    shake = 3 * math.sin(p * 4 * math.pi)
    return {
        "eyes": "closed",
        "mouth": "wail",
        "tears": 1.0,
        "flow": 0.3 + 0.7 * p,
        "bob": -abs(shake),
        "tilt": shake,
        "arm_l": -28,
        "arm_r": -28,
        "arms_front": True,
    }


def build(ctx):
    save_png(art_picture(ctx, "FinishScene/bg.svg", 800, 480), ctx.path("default", "FinishScene/bg.png"))
    cheer = {
        "frame%d.png" % (k + 1): rasterise(panda.svg(cheer_pose(k, 18), 200, 260, 0, 20), ctx.px(180), ctx.px(234))
        for k in range(FRAMES)
    }
    write_sheet(ctx.path("default", "FinishScene/panda.plist"), cheer)
    for lang in words.languages_for("finish", "playagain"):
        frames = title_frames(lang, ctx)
        frames["playagain.png"] = play_again(lang, ctx)
        write_sheet(ctx.path(lang, "FinishScene/word.plist"), frames)

    save_png(art_picture(ctx, "FailScene/bg.svg", 800, 480), ctx.path("default", "FailScene/bg.png"))
    cry = {
        "frame%d.png" % (k + 1): rasterise(panda.svg(cry_pose(k), 200, 250, 0, 6), ctx.px(200), ctx.px(250))
        for k in range(2 * HALF)
    }
    write_sheet(ctx.path("default", "FailScene/panda_fail.plist"), cry)
