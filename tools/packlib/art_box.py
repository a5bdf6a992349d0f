"""Intro pictures: the maker's picture, the animated brand logo (numbered JPEG frames) and loading."""
import math

from PIL import Image

from . import panda, text
from .common import GRASS, ORANGE, OUTLINE, PURPLE, RED, SKY, SUN, rasterise, save_jpg, save_png, svg_doc

LOGO_W, LOGO_H = 300, 180
FIRST, SECOND = 12, 12  # frames of the two logo animations
BRAND = "Quorvel"
LETTER_COLOURS = (RED, ORANGE, SUN, GRASS, SKY, PURPLE, RED)


def _cube(x, y, squash=1.0, angle=0.0, size=46):
    """The brand's jumping box with a face; (x, y) is the middle of its bottom edge."""
    w = size / math.sqrt(squash)
    h = size * squash
    return (
        f'<g transform="translate({x:.1f} {y:.1f}) rotate({angle:.1f}) translate({-w / 2:.1f} {-h:.1f})">'
        f'<rect width="{w:.1f}" height="{h:.1f}" rx="9" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="4"/>'
        f'<rect x="4" y="4" width="{w - 8:.1f}" height="{h * 0.28:.1f}" rx="6" fill="#FFC27A"/>'
        f'<circle cx="{w * 0.33:.1f}" cy="{h * 0.5:.1f}" r="4" fill="{OUTLINE}"/>'
        f'<circle cx="{w * 0.67:.1f}" cy="{h * 0.5:.1f}" r="4" fill="{OUTLINE}"/>'
        f'<path d="M {w * 0.38:.1f} {h * 0.68:.1f} Q {w * 0.5:.1f} {h * 0.8:.1f} {w * 0.62:.1f} {h * 0.68:.1f}" '
        f'fill="none" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/></g>'
    )


def _hop(t, x0, x1, height, ground):
    """Position and squash of a hop at t in 0..1 from x0 to x1."""
    x = x0 + (x1 - x0) * t
    y = ground - 4 * height * t * (1 - t)
    squash = 0.8 if t in (0.0, 1.0) else 1.1
    return x, y, squash


def logo_frames():
    ground = 150
    frames = []
    # First animation: two hops from the left edge to the left of the word.
    for k in range(FIRST):
        if k < 6:
            x, y, s = _hop(k / 5, -10, 40, 40, ground)
        else:
            x, y, s = _hop((k - 6) / 5, 40, 90, 50, ground)
        frames.append(f'<ellipse cx="{x:.1f}" cy="{ground + 3}" rx="22" ry="4" fill="{OUTLINE}" opacity="0.15"/>' + _cube(x, y, s))
    # Second animation: a big jump onto the ground beside the word while its letters pop in.
    for k in range(SECOND):
        t = min(1.0, k / 6)
        x, y, s = _hop(t, 90, 48, 70, ground)
        angle = 0 if t in (0.0, 1.0) else -360 * t
        letters = min(len(BRAND), max(0, k - 3))
        frames.append(
            f'<ellipse cx="{x:.1f}" cy="{ground + 3}" rx="22" ry="4" fill="{OUTLINE}" opacity="0.15"/>'
            + _cube(x, y, s if k != 11 else 1.0, angle)
            + "".join(_letter(i, k - 3 - i) for i in range(letters))
        )
    return frames


def _letter(i, age):
    scale = (0.5, 1.25, 1.0)[min(age, 2)]
    x = 98 + i * 27
    return (
        f'<text x="{x}" y="122" font-family="DejaVu Sans" font-weight="bold" font-size="{40 * scale:.1f}" '
        f'text-anchor="middle" fill="{LETTER_COLOURS[i]}" stroke="{OUTLINE}" stroke-width="3.5" '
        f'paint-order="stroke" stroke-linejoin="round">{BRAND[i]}</text>'
    )


def welcome(ctx):
    """The maker's picture on the white logo screen: a friendly sun above the maker's name."""
    w, h = 400, 240
    picture = rasterise(
        svg_doc(
            w,
            h,
            "".join(
                f'<path d="M 200 96 L {200 + 92 * math.cos(math.radians(a - 8)):.1f} {96 + 92 * math.sin(math.radians(a - 8)):.1f} '
                f'L {200 + 92 * math.cos(math.radians(a + 8)):.1f} {96 + 92 * math.sin(math.radians(a + 8)):.1f} Z" fill="#FFE9A0"/>'
                for a in range(0, 360, 30)
            )
            + f'<circle cx="200" cy="96" r="56" fill="{SUN}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<circle cx="182" cy="88" r="6" fill="{OUTLINE}"/><circle cx="218" cy="88" r="6" fill="{OUTLINE}"/>'
            f'<path d="M 178 110 Q 200 128 222 110" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="168" cy="108" r="7" fill="#FFB3C1" opacity="0.8"/><circle cx="232" cy="108" r="7" fill="#FFB3C1" opacity="0.8"/>',
        ),
        ctx.px(w),
        ctx.px(h),
    )
    name = text.render("Tavomi", "default", ctx.px(44), fill=ORANGE)
    return text.centred(picture, name, ctx.px(200), ctx.px(204))


def loading(ctx):
    """A peeking panda with three dots: the start screen is on its way."""
    w, h = 260, 200
    dots = "".join(
        f'<circle cx="{96 + 34 * k}" cy="184" r="9" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
        for k, c in enumerate((RED, SUN, GRASS))
    )
    body = f'<g transform="translate(30 -4) scale(1)">{panda.body({"eyes": "open", "mouth": "smile", "arm_l": 150, "arm_r": 150})}</g>'
    svg = svg_doc(w, h, f'<clipPath id="c"><rect width="{w}" height="160"/></clipPath><g clip-path="url(#c)">{body}</g>'
                  f'<rect x="20" y="150" width="220" height="14" rx="7" fill="{OUTLINE}"/>' + dots)
    return rasterise(svg, ctx.px(w), ctx.px(h))


def build(ctx):
    save_png(welcome(ctx), ctx.path("default", "Box/welcome.png"))
    for index, body in enumerate(logo_frames()):
        image = rasterise(svg_doc(LOGO_W, LOGO_H, body), ctx.px(LOGO_W), ctx.px(LOGO_H))
        flat = Image.new("RGB", image.size, (255, 255, 255))
        flat.paste(image, mask=image.getchannel("A"))
        save_jpg(flat, ctx.path("default", "Box/start/%d.jpg" % (index + 1)))
    save_png(loading(ctx), ctx.path("default", "loading.png"))
