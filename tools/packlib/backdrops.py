"""Pale full-screen backgrounds (800 x 480 design units): no outlines, one soft sky blend at most."""
from .common import GRASS, SUN, WARM_WHITE, svg_doc


def _cloud(x, y, s, opacity=0.95):
    return (
        f'<g transform="translate({x} {y}) scale({s})" fill="#FFFFFF" opacity="{opacity}">'
        '<ellipse cx="0" cy="0" rx="46" ry="22"/><circle cx="-18" cy="-14" r="20"/>'
        '<circle cx="14" cy="-20" r="26"/></g>'
    )


def _sky(top="#BEE8FA", bottom="#EEF9FD"):
    return (
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
        '<rect width="800" height="480" fill="url(#sky)"/>'
    )


def _hills(y, colour_back="#CDEBC0", colour_front="#B5DFA3"):
    return (
        f'<path d="M 0 {y} Q 140 {y - 60} 300 {y - 10} T 620 {y - 20} T 800 {y - 30} L 800 480 L 0 480 Z" '
        f'fill="{colour_back}"/>'
        f'<path d="M 0 {y + 40} Q 200 {y - 10} 420 {y + 30} T 800 {y + 20} L 800 480 L 0 480 Z" '
        f'fill="{colour_front}"/>'
    )


def _sun(x, y, r):
    return f'<circle cx="{x}" cy="{y}" r="{r + 14}" fill="{SUN}" opacity="0.35"/><circle cx="{x}" cy="{y}" r="{r}" fill="#FFE28A"/>'


def _flowers(points):
    out = []
    for k, (x, y) in enumerate(points):
        colour = ("#FFB3C1", "#FFE28A", "#D9CCF5")[k % 3]
        out.append(
            f'<g transform="translate({x} {y})">'
            + "".join(
                f'<circle cx="{dx}" cy="{dy}" r="5" fill="{colour}"/>' for dx, dy in ((0, -6), (6, 0), (0, 6), (-6, 0))
            )
            + '<circle r="3.5" fill="#FFF3C4"/></g>'
        )
    return "".join(out)


def start():
    body = (
        _sky("#A9E0F7", "#EAF8FD")
        + _sun(700, 80, 46)
        + _cloud(140, 90, 1.1)
        + _cloud(520, 60, 0.8)
        + _hills(360)
        + _flowers([(60, 430), (250, 450), (470, 440), (690, 455), (760, 420)])
    )
    return svg_doc(800, 480, body)


def level():
    body = _sky("#C6EBFA", "#F2FBFE") + _cloud(110, 70, 0.8, 0.8) + _cloud(690, 60, 0.9, 0.8) + _hills(420, "#DCF0D2", "#CBE8BE")
    return svg_doc(800, 480, body)


def game():
    body = (
        _sky("#B4E4F8", "#F0FAFE")
        + f'<path d="M 0 400 Q 200 380 400 396 T 800 392 L 800 480 L 0 480 Z" fill="#CBE8BE"/>'
        + f'<rect x="0" y="432" width="800" height="48" fill="#E9DCC5"/>'
        + _flowers([(30, 410), (780, 412)])
    )
    return svg_doc(800, 480, body)


def finish():
    confetti = []
    colours = ("#F2665E", "#FF9F43", "#9B7EDE", "#7CC66A", "#FFD35C", "#8FD3F4")
    for k in range(40):
        x = (k * 197) % 800
        y = (k * 113) % 330
        confetti.append(
            f'<rect x="{x}" y="{y}" width="10" height="6" rx="2" fill="{colours[k % 6]}" opacity="0.55" '
            f'transform="rotate({(k * 37) % 180} {x + 5} {y + 3})"/>'
        )
    body = _sky("#FFE9C2", WARM_WHITE) + "".join(confetti) + _hills(380, "#D5EDC6", "#C1E4AF")
    return svg_doc(800, 480, body)


def fail():
    body = _sky("#C9D7EE", "#EEF2FA") + _cloud(150, 80, 1.0, 0.9) + _cloud(650, 110, 1.2, 0.9) + _hills(390, "#D3E6CB", "#C2DDB8")
    rain = "".join(
        f'<path d="M {x} {y} l -4 12" stroke="#A9BEDD" stroke-width="3" stroke-linecap="round"/>'
        for x, y in ((110, 120), (160, 140), (200, 115), (610, 150), (660, 170), (700, 145))
    )
    return svg_doc(800, 480, body + rain)


def grass_colour():
    return GRASS
