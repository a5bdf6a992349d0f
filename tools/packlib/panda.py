"""The panda mascot as SVG, posed by a few parameters so every animation keeps its proportions.

Canvas 200 x 240 units: head (without ears) about 45 % of the panda's height, small body.
"""
import math

from .common import OUTLINE, PANDA_BLACK, PINK, SKY, WHITE, svg_doc

W, H = 200, 240
LINE = 6


def _arm(x, y, raise_deg, length=46):
    return (
        f'<g transform="translate({x} {y}) rotate({raise_deg:.1f})">'
        f'<rect x="-13" y="-8" width="26" height="{length}" rx="13" fill="{PANDA_BLACK}" '
        f'stroke="{OUTLINE}" stroke-width="{LINE}"/></g>'
    )


def _eye(cx, cy, kind, flip):
    patch = (
        f'<ellipse cx="{cx}" cy="{cy}" rx="15" ry="19" fill="{PANDA_BLACK}" '
        f'transform="rotate({30 * flip} {cx} {cy})"/>'
    )
    if kind == "open":
        inner = (
            f'<circle cx="{cx}" cy="{cy}" r="9" fill="{WHITE}"/>'
            f'<circle cx="{cx + flip * -1}" cy="{cy + 1}" r="5.5" fill="{PANDA_BLACK}"/>'
            f'<circle cx="{cx + 2}" cy="{cy - 2}" r="2.2" fill="{WHITE}"/>'
        )
    elif kind == "happy":
        inner = (
            f'<path d="M {cx - 8} {cy + 3} Q {cx} {cy - 9} {cx + 8} {cy + 3}" fill="none" '
            f'stroke="{WHITE}" stroke-width="4.5" stroke-linecap="round"/>'
        )
    elif kind == "closed":
        inner = (
            f'<path d="M {cx - 8} {cy} Q {cx} {cy + 7} {cx + 8} {cy}" fill="none" '
            f'stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>'
        )
    else:  # sad: open eye looking down under a worried brow
        inner = (
            f'<circle cx="{cx}" cy="{cy + 1}" r="9" fill="{WHITE}"/>'
            f'<circle cx="{cx}" cy="{cy + 4}" r="5.5" fill="{PANDA_BLACK}"/>'
            f'<circle cx="{cx + 2}" cy="{cy + 1}" r="2" fill="{WHITE}"/>'
            f'<path d="M {cx - 10 * flip} {cy - 16} L {cx + 9 * flip} {cy - 22}" stroke="{PANDA_BLACK}" '
            f'stroke-width="4" stroke-linecap="round"/>'
        )
    return patch + inner


def _mouth(kind):
    if kind == "smile":
        return (
            f'<path d="M 88 104 Q 100 116 112 104" fill="none" stroke="{OUTLINE}" stroke-width="4" '
            f'stroke-linecap="round"/>'
        )
    if kind == "open":
        return (
            f'<path d="M 86 103 Q 100 104 114 103 Q 112 124 100 124 Q 88 124 86 103 Z" fill="#7A2E3B" '
            f'stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<path d="M 92 117 Q 100 111 108 117 Q 104 123 100 123 Q 96 123 92 117 Z" fill="#FF8FA3"/>'
        )
    if kind == "o":
        return f'<ellipse cx="100" cy="110" rx="5" ry="6" fill="#7A2E3B" stroke="{OUTLINE}" stroke-width="3"/>'
    if kind == "sad":
        return (
            f'<path d="M 89 115 Q 100 105 111 115" fill="none" stroke="{OUTLINE}" stroke-width="4" '
            f'stroke-linecap="round"/>'
        )
    # wail: wide open sad mouth
    return (
        f'<path d="M 86 120 Q 100 98 114 120 Q 100 114 86 120 Z" fill="#7A2E3B" stroke="{OUTLINE}" '
        f'stroke-width="3.5" stroke-linejoin="round"/>'
    )


def _tears(amount, flow):
    """Tears under both eyes: amount 0..1 wells up, flow 0..1 runs them down the cheeks."""
    if amount <= 0:
        return ""
    parts = []
    for cx in (80, 120):
        r = 3 + 4 * amount
        y = 96 + 30 * flow
        parts.append(
            f'<path d="M {cx} {y - r * 2.2} Q {cx + r} {y - r * 0.2} {cx} {y + r} Q {cx - r} {y - r * 0.2} '
            f'{cx} {y - r * 2.2} Z" fill="{SKY}" stroke="{OUTLINE}" stroke-width="2.5"/>'
        )
        if flow > 0:
            parts.append(
                f'<path d="M {cx} 92 L {cx} {y - r}" stroke="{SKY}" stroke-width="{r * 0.9:.1f}" '
                f'stroke-linecap="round" opacity="0.9"/>'
            )
    return "".join(parts)


def body(pose):
    """SVG body (no document) of the panda in a pose dictionary."""
    bob = pose.get("bob", 0)
    tilt = pose.get("tilt", 0)
    breathe = pose.get("breathe", 1.0)
    arm_l = pose.get("arm_l", 10)
    arm_r = pose.get("arm_r", 10)
    legs = (
        f'<ellipse cx="74" cy="218" rx="20" ry="15" fill="{PANDA_BLACK}" stroke="{OUTLINE}" stroke-width="{LINE}"/>'
        f'<ellipse cx="126" cy="218" rx="20" ry="15" fill="{PANDA_BLACK}" stroke="{OUTLINE}" stroke-width="{LINE}"/>'
    )
    torso = (
        f'<g transform="translate(100 172) scale({1 + (breathe - 1) * 0.5:.3f} {breathe:.3f}) translate(-100 -172)">'
        f'<ellipse cx="100" cy="172" rx="46" ry="46" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="{LINE}"/>'
        f'<ellipse cx="100" cy="182" rx="26" ry="24" fill="#F3F0F8"/></g>'
    )
    feet = ""
    if pose.get("sit", False):  # sitting: the soles of both feet face the viewer in front of the body
        legs = ""
        feet = "".join(
            f'<ellipse cx="{x}" cy="212" rx="21" ry="19" fill="{PANDA_BLACK}" stroke="{OUTLINE}" stroke-width="{LINE}"/>'
            f'<ellipse cx="{x}" cy="216" rx="10" ry="8" fill="#5A5468"/>'
            + "".join(f'<circle cx="{x + dx}" cy="202" r="3.2" fill="#5A5468"/>' for dx in (-9, 0, 9))
            for x in (66, 134)
        )
    shoulder = pose.get("shoulder", 40)
    length = pose.get("arm_len", 46)
    arms = _arm(100 - shoulder, 148, arm_l, length) + _arm(100 + shoulder, 148, -arm_r, length)
    head = (
        f'<g transform="rotate({tilt} 100 90)">'
        f'<circle cx="56" cy="40" r="19" fill="{PANDA_BLACK}" stroke="{OUTLINE}" stroke-width="{LINE}"/>'
        f'<circle cx="144" cy="40" r="19" fill="{PANDA_BLACK}" stroke="{OUTLINE}" stroke-width="{LINE}"/>'
        f'<circle cx="56" cy="41" r="8" fill="#5A5468"/><circle cx="144" cy="41" r="8" fill="#5A5468"/>'
        f'<ellipse cx="100" cy="82" rx="56" ry="52" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="{LINE}"/>'
        + _eye(79, 80, pose.get("eyes", "open"), 1)
        + _eye(121, 80, pose.get("eyes", "open"), -1)
        + f'<ellipse cx="100" cy="98" rx="8" ry="5.5" fill="{PANDA_BLACK}"/>'
        f'<circle cx="68" cy="104" r="7" fill="{PINK}" opacity="0.7"/>'
        f'<circle cx="132" cy="104" r="7" fill="{PINK}" opacity="0.7"/>'
        + _mouth(pose.get("mouth", "smile"))
        + _tears(pose.get("tears", 0), pose.get("flow", 0))
        + "</g>"
    )
    front_arms = pose.get("arms_front", False)
    inner = legs + torso + feet + ("" if front_arms else arms) + head + (arms if front_arms else "")
    return f'<g transform="translate(0 {bob})">{inner}</g>' + pose.get("extra", "")


def svg(pose, width=W, height=H, dx=0, dy=0):
    """A document of width x height units with the panda placed at (dx, dy)."""
    return svg_doc(width, height, f'<g transform="translate({dx} {dy})">{body(pose)}</g>')


def _z(x, y, size, width, opacity=1.0, colour=OUTLINE):
    h = size / 2
    return (
        f'<path d="M {x - h:.1f} {y - h:.1f} L {x + h:.1f} {y - h:.1f} L {x - h:.1f} {y + h:.1f} L {x + h:.1f} {y + h:.1f}" '
        f'fill="none" stroke="{colour}" stroke-width="{width:.1f}" stroke-linecap="round" stroke-linejoin="round" '
        f'opacity="{opacity:.2f}"/>'
    )


def zzz(progress):
    """A sleep bubble with a big 'Z' that breathes and small z's rising out of it; progress 0..1 loops."""
    pulse = 1.0 + 0.12 * math.sin(progress * 2 * math.pi)
    parts = [
        f'<circle cx="146" cy="96" r="5" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="2.5"/>',
        f'<circle cx="158" cy="78" r="8" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<ellipse cx="186" cy="46" rx="34" ry="28" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="3.5"/>',
        _z(186, 46, 22 * pulse, 5.5),
    ]
    for k in range(2):
        p = (progress + k / 2) % 1.0
        parts.append(_z(210 + 14 * p, 18 - 22 * p, 8 + 6 * p, 3.5, min(1.0, 2.5 * (1 - p)), "#FFF3C4"))
    return "".join(parts)
