"""SVG pieces shared by the pictures: stars, round buttons and their pictograms."""
import math

from .common import GREY, GOLD, OUTLINE, WHITE

LINE = 4  # outline width in a 100-unit picture: about 3 % of its height plus a little for small sizes


def star_path(cx, cy, outer, inner_ratio=0.5, points=5, rotation=-90):
    coords = []
    for k in range(points * 2):
        radius = outer if k % 2 == 0 else outer * inner_ratio
        angle = math.radians(rotation + k * 180 / points)
        coords.append("%.2f %.2f" % (cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return "M " + " L ".join(coords) + " Z"


def star(cx, cy, outer, earned=True, line=LINE):
    fill = GOLD if earned else GREY
    shine = "#FFE58A" if earned else "#D6D2E0"
    return (
        f'<path d="{star_path(cx, cy, outer, 0.52)}" fill="{fill}" stroke="{OUTLINE}" '
        f'stroke-width="{line}" stroke-linejoin="round"/>'
        f'<path d="{star_path(cx - outer * 0.1, cy - outer * 0.12, outer * 0.42, 0.5)}" fill="{shine}" opacity="0.8"/>'
    )


PICTOGRAMS = {
    "play": '<path d="M 40 30 L 72 50 L 40 70 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>',
    "pause": '<rect x="33" y="30" width="12" height="40" rx="5" fill="#FFFFFF"/>'
    '<rect x="55" y="30" width="12" height="40" rx="5" fill="#FFFFFF"/>',
    "home": '<path d="M 50 26 L 76 48 L 68 48 L 68 72 L 56 72 L 56 58 L 44 58 L 44 72 L 32 72 L 32 48 L 24 48 Z" '
    'fill="#FFFFFF" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>',
    "next": '<path d="M 28 44 L 52 44 L 52 30 L 76 50 L 52 70 L 52 56 L 28 56 Z" fill="#FFFFFF" '
    'stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>',
    "return": '<path d="M 40 36 L 58 36 A 16 16 0 0 1 58 68 L 40 68" fill="none" stroke="#FFFFFF" '
    'stroke-width="10" stroke-linecap="round"/>'
    '<path d="M 22 36 L 42 22 L 42 50 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>',
    "refresh": '<path d="M 70 44 A 21 21 0 1 0 66 64" fill="none" stroke="#FFFFFF" stroke-width="10" '
    'stroke-linecap="round"/>'
    '<path d="M 60 30 L 78 28 L 76 48 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>',
    "soundon": '<path d="M 24 42 L 36 42 L 50 28 L 50 72 L 36 58 L 24 58 Z" fill="#FFFFFF" stroke="#FFFFFF" '
    'stroke-width="5" stroke-linejoin="round"/>'
    '<path d="M 60 38 Q 67 50 60 62" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>'
    '<path d="M 68 30 Q 80 50 68 70" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>',
    "soundoff": '<path d="M 24 42 L 36 42 L 50 28 L 50 72 L 36 58 L 24 58 Z" fill="#FFFFFF" stroke="#FFFFFF" '
    'stroke-width="5" stroke-linejoin="round"/>'
    '<path d="M 60 40 L 76 60 M 76 40 L 60 60" fill="none" stroke="#FFFFFF" stroke-width="7" '
    'stroke-linecap="round"/>',
    "close": '<path d="M 34 34 L 66 66 M 66 34 L 34 66" fill="none" stroke="#FFFFFF" stroke-width="12" '
    'stroke-linecap="round"/>',
    "info": '<circle cx="50" cy="30" r="7" fill="#FFFFFF"/>'
    '<path d="M 42 44 L 54 44 L 54 70 L 60 70 M 40 70 L 60 70" fill="none" stroke="#FFFFFF" stroke-width="9" '
    'stroke-linecap="round" stroke-linejoin="round"/>',
}


def round_button(pictogram, colour):
    """A 100 x 100 round button: accent disc with the outline, a flat shine and a white pictogram."""
    return (
        f'<circle cx="50" cy="52" r="44" fill="{OUTLINE}" opacity="0.25"/>'
        f'<circle cx="50" cy="49" r="44" fill="{colour}" stroke="{OUTLINE}" stroke-width="{LINE}"/>'
        f'<path d="M 20 40 A 32 30 0 0 1 80 40 A 40 22 0 0 0 20 40 Z" fill="{WHITE}" opacity="0.28"/>'
        f'<g transform="translate(0 -1)">{PICTOGRAMS[pictogram]}</g>'
    )
