"""Intro pictures: the maker's picture, the animated brand logo (numbered JPEG frames) and loading."""
import math

from PIL import Image

from . import panda, text
from .common import GRASS, ORANGE, OUTLINE, PANDA_BLACK, PURPLE, RED, SKY, SUN, rasterise, save_jpg, save_png, svg_doc

LOGO_W, LOGO_H = 300, 180
BRAND = "Quorvel"
LETTER_COLOURS = (RED, ORANGE, SUN, GRASS, SKY, PURPLE, RED)
GROUND = 136
BOX_X = 50

# The eight logo frames the animations are made of: (lift, squash, lid, sparkle)
# 1 at rest, 2 crouching, 3 just off the ground, 4 high in the air, 5 landing squash,
# 6 stretching up with the lid popping, 7 big jump with the lid open, 8 the logo shining.
LOGO_FRAMES = (
    (0, 1.0, 0, False),
    (0, 0.78, 0, False),
    (14, 1.12, 0, False),
    (46, 1.05, 0, False),
    (0, 0.84, 0, False),
    (4, 1.2, 25, False),
    (40, 1.0, 45, False),
    (0, 1.0, 0, True),
)


def _cube(x, y, squash=1.0, lid=0.0, size=50):
    """The brand's jumping box with a face; (x, y) is the middle of its bottom edge."""
    w = size / math.sqrt(squash)
    h = size * squash
    lid_part = (
        f'<g transform="translate({-w / 2 - 2:.1f} {-h:.1f}) rotate({-lid:.1f})">'
        f'<rect x="0" y="-10" width="{w + 4:.1f}" height="12" rx="5" fill="#FF8A1F" stroke="{OUTLINE}" stroke-width="4"/></g>'
    )
    stars = ""
    if lid >= 40:
        # Sparkles out of the open box, right of the lid (which swings up to the left) and drawn
        # over it, so none is half hidden.
        stars = "".join(
            f'<path d="M {dx} {-h - dy - 10} Q {dx} {-h - dy} {dx + 10} {-h - dy} Q {dx} {-h - dy} {dx} {-h - dy + 10} '
            f'Q {dx} {-h - dy} {dx - 10} {-h - dy} Q {dx} {-h - dy} {dx} {-h - dy - 10} Z" fill="{SUN}" '
            f'stroke="{OUTLINE}" stroke-width="2" stroke-linejoin="round"/>'
            for dx, dy in ((26, 4), (50, 16), (34, 30))
        )
    return (
        f'<g transform="translate({x:.1f} {y:.1f})">'
        f'<rect x="{-w / 2:.1f}" y="{-h:.1f}" width="{w:.1f}" height="{h:.1f}" rx="9" fill="{ORANGE}" '
        f'stroke="{OUTLINE}" stroke-width="4"/>'
        f'<rect x="{-w / 2 + 5:.1f}" y="{-h + 6:.1f}" width="{w - 10:.1f}" height="{h * 0.22:.1f}" rx="5" fill="#FFC27A"/>'
        f'<circle cx="{-w * 0.18:.1f}" cy="{-h * 0.5:.1f}" r="4.2" fill="{OUTLINE}"/>'
        f'<circle cx="{w * 0.18:.1f}" cy="{-h * 0.5:.1f}" r="4.2" fill="{OUTLINE}"/>'
        f'<path d="M {-w * 0.14:.1f} {-h * 0.3:.1f} Q 0 {-h * 0.16:.1f} {w * 0.14:.1f} {-h * 0.3:.1f}" '
        f'fill="none" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>'
        + lid_part
        + stars
        + "</g>"
    )


def _word(shine):
    letters = "".join(f'<tspan fill="{LETTER_COLOURS[i]}">{BRAND[i]}</tspan>' for i in range(len(BRAND)))
    word = (
        f'<text x="88" y="{GROUND - 4}" font-family="DejaVu Sans" font-weight="bold" font-size="42" '
        f'stroke="{OUTLINE}" stroke-width="2.6" paint-order="stroke" stroke-linejoin="round">{letters}</text>'
    )
    sparkles = ""
    if shine:
        sparkles = "".join(
            f'<path d="M {x} {y - 9} Q {x} {y} {x + 9} {y} Q {x} {y} {x} {y + 9} Q {x} {y} {x - 9} {y} Q {x} {y} {x} {y - 9} Z" '
            f'fill="{SUN}" stroke="{OUTLINE}" stroke-width="1.8"/>'
            for x, y in ((100, 70), (284, 80), (190, 156), (18, 100), (70, 156))
        )
    return word + sparkles


def logo_frames():
    frames = []
    for lift, squash, lid, shine in LOGO_FRAMES:
        shadow = 24 - lift * 0.15
        frames.append(
            f'<ellipse cx="{BOX_X}" cy="{GROUND + 3}" rx="{shadow:.1f}" ry="4" fill="{OUTLINE}" opacity="0.15"/>'
            + _word(shine)
            + _cube(BOX_X, GROUND - lift, squash, lid)
        )
    return frames


def welcome(ctx):
    """The maker's picture on the white logo screen: a friendly sun above the maker's name."""
    w, h = 400, 300
    picture = rasterise(
        svg_doc(
            w,
            h,
            "".join(
                f'<path d="M 200 120 L {200 + 92 * math.cos(math.radians(a - 8)):.1f} {120 + 92 * math.sin(math.radians(a - 8)):.1f} '
                f'L {200 + 92 * math.cos(math.radians(a + 8)):.1f} {120 + 92 * math.sin(math.radians(a + 8)):.1f} Z" fill="#FFE9A0"/>'
                for a in range(0, 360, 30)
            )
            + f'<circle cx="200" cy="120" r="56" fill="{SUN}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<circle cx="182" cy="112" r="6" fill="{OUTLINE}"/><circle cx="218" cy="112" r="6" fill="{OUTLINE}"/>'
            f'<path d="M 178 134 Q 200 152 222 134" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="168" cy="132" r="7" fill="#FFB3C1" opacity="0.8"/><circle cx="232" cy="132" r="7" fill="#FFB3C1" opacity="0.8"/>',
        ),
        ctx.px(w),
        ctx.px(h),
    )
    name = text.render(BRAND, "default", ctx.px(44), fill=ORANGE)
    return text.centred(picture, name, ctx.px(200), ctx.px(252))


def loading(ctx):
    """A peeking panda with three dots: the start screen is on its way."""
    w, h = 260, 200
    dots = "".join(
        f'<circle cx="{96 + 34 * k}" cy="184" r="9" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
        for k, c in enumerate((RED, SUN, GRASS))
    )
    body = f'<g transform="translate(30 -4)">{panda.body({"eyes": "open", "mouth": "smile", "arm_l": 0, "arm_r": 0})}</g>'
    paws = "".join(
        f'<ellipse cx="{x}" cy="148" rx="17" ry="12" fill="{PANDA_BLACK}" stroke="{OUTLINE}" stroke-width="5"/>'
        for x in (92, 168)
    )
    svg = svg_doc(
        w,
        h,
        f'<clipPath id="c"><rect width="{w}" height="152"/></clipPath><g clip-path="url(#c)">{body}</g>'
        f'<rect x="20" y="150" width="220" height="14" rx="7" fill="{OUTLINE}"/>' + paws + dots,
    )
    return rasterise(svg, ctx.px(w), ctx.px(h))


def build(ctx):
    save_png(welcome(ctx), ctx.path("default", "Box/welcome.png"))
    for index, body in enumerate(logo_frames()):
        image = rasterise(svg_doc(LOGO_W, LOGO_H, body), ctx.px(LOGO_W), ctx.px(LOGO_H))
        flat = Image.new("RGB", image.size, (255, 255, 255))
        flat.paste(image, mask=image.getchannel("A"))
        save_jpg(flat, ctx.path("default", "Box/start/%d.jpg" % (index + 1)))
    save_png(loading(ctx), ctx.path("default", "loading.png"))
