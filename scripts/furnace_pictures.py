#!/usr/bin/env python3
"""Writes the furnace window's pictures (SVG) into resources/pictures, the 26 flame pictures among them."""
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "pictures")
FONT = 'font-family="Liberation Sans, sans-serif"'


def svg(name, w, h, body):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')


def bubble(name, size, text, extra=""):
    c = size / 2
    svg(name, size, size, f'<circle cx="{c}" cy="{c}" r="{c - 1}" fill="#fff" stroke="#000" stroke-width="1"/>'
                          f'<text x="{c}" y="{c + 3}" text-anchor="middle" {FONT} font-size="8" '
                          f'font-weight="bold">{text}</text>{extra}')


# The furnace: a brick fire box with the coil, the stack on top, the burner opening at the bottom. The flame area
# (7..90 x 86..109 of 97 x 113) is left dark for the flame pictures.
svg("furnace3950.svg", 97, 113,
    '<rect x="1" y="8" width="95" height="104" fill="#b05030" stroke="#000" stroke-width="1.5"/>'
    '<rect x="44" y="0" width="9" height="9" fill="#808080" stroke="#000" stroke-width="1"/>'
    '<rect x="7" y="14" width="83" height="72" fill="#402020" stroke="#000" stroke-width="0.8"/>'
    '<polyline points="0,81 80,81 80,70 17,70 17,59 80,59 80,48 17,48 17,37 80,37 80,26 17,26 17,18 97,18" '
    'fill="none" stroke="#c0c0c0" stroke-width="2"/>'
    '<rect x="7" y="86" width="83" height="23" fill="#200000"/>')
svg("tcarrow3943.svg", 24, 30,
    '<polyline points="18,30 18,7 6,7" fill="none" stroke="#ffff00" stroke-width="3"/>'
    '<polygon points="0,7 7,2 7,12" fill="#ffff00" stroke="#000" stroke-width="0.5"/>')
svg("airvalve1203.svg", 23, 19,
    '<polygon points="2,2 11,2 2,17 11,17" fill="#fff" stroke="#000" stroke-width="1" transform="rotate(90 6.5 9.5)"/>'
    '<rect x="11" y="9" width="7" height="1" fill="#000"/>'
    '<path d="M17,3 v13 a6,6.5 0 0 0 0,-13 z" fill="#fff" stroke="#000" stroke-width="1"/>')
bubble("flowcontroller3960.svg", 25, "FC")
bubble("flowtransmitter3956.svg", 19, "FT")
bubble("ratio3963.svg", 26, "FY", '<text x="13" y="21" text-anchor="middle" font-size="6">R</text>')
bubble("multiplier3966.svg", 30, "\u00d7")
bubble("highselect3964.svg", 31, "&gt;", '<circle cx="15.5" cy="2" r="2" fill="#ffff00" stroke="#000" stroke-width="0.5"/>')
bubble("highselect3971.svg", 31, "&gt;", '<circle cx="2" cy="15.5" r="2" fill="#ffff00" stroke="#000" stroke-width="0.5"/>')
svg("arrowup3961.svg", 12, 26,
    '<polygon points="6,0.5 11.5,10 8.5,10 8.5,25.5 3.5,25.5 3.5,10 0.5,10" fill="#ffff00" stroke="#000" stroke-width="1"/>')
svg("arrowright3942.svg", 56, 12,
    '<polygon points="55.5,6 45,0.5 45,3.5 0.5,3.5 0.5,8.5 45,8.5 45,11.5" fill="#ffff00" stroke="#000" stroke-width="1"/>')
svg("arrowleft3941.svg", 36, 12,
    '<polygon points="0.5,6 11,0.5 11,3.5 35.5,3.5 35.5,8.5 11,8.5 11,11.5" fill="#ffff00" stroke="#000" stroke-width="1"/>')
svg("arrowleft3940.svg", 36, 12,
    '<polygon points="0.5,6 11,0.5 11,3.5 35.5,3.5 35.5,8.5 11,8.5 11,11.5" fill="#ffd000" stroke="#000" stroke-width="1"/>')
svg("arrowhead3965.svg", 5, 9, '<polygon points="0,4.5 5,0 5,9" fill="#000"/>')
svg("break3969.svg", 4, 10, '<line x1="3.5" y1="0" x2="0.5" y2="10" stroke="#000" stroke-width="1"/>')
svg("feedforward3955.svg", 22, 36,
    '<line x1="11" y1="0" x2="11" y2="14" stroke="#000" stroke-width="1" stroke-dasharray="2,1"/>'
    '<circle cx="11" cy="24" r="10" fill="#fff" stroke="#000" stroke-width="1"/>'
    f'<text x="11" y="27" text-anchor="middle" {FONT} font-size="7" font-weight="bold">FT</text>')


def ylabel(name, h, text):
    svg(name, 40, h, f'<text transform="translate(26,{h / 2}) rotate(-90)" text-anchor="middle" {FONT} '
                     f'font-size="11" fill="#000">{text}</text>')


ylabel("ylabel3954.svg", 80, "Temp (\u00b0C)")
ylabel("ylabel3952.svg", 110, "Air Flow (m3 / min)")
ylabel("ylabel3951.svg", 90, "Excess O2 (%)")
ylabel("ylabel3953.svg", 110, "Ratio (Air / Fuel)")

# The flame: a dark dithered background (4000 alone); flat tongues rising from the bottom edge, taller from band 1
# to 5, five shapes per band. The tongues are transparent so the colour beneath shows through them.
BACK = '<rect width="83" height="23" fill="#200000"/>' + "".join(
    f'<rect x="{x}" y="{y}" width="1" height="1" fill="#502010"/>' for x in range(0, 83, 2) for y in range(x % 4 // 2, 23, 2))


def flame(band, frame):
    rnd = random.Random(band * 10 + frame)
    height = 4 + 3.6 * band
    tongues = []
    x = 2.0
    while x < 80:
        w = rnd.uniform(5, 10)
        h = min(22.5, height * rnd.uniform(0.6, 1.1))
        tongues.append(f'M{x:.1f},23 Q{x + w / 2:.1f},{23 - 2 * h:.1f} {x + w:.1f},23 Z')
        x += w * rnd.uniform(0.7, 1.0)
    # The background with the tongues cut out: the colour panel beneath shows in them.
    return (f'<defs><mask id="m"><rect width="83" height="23" fill="#fff"/><path d="{" ".join(tongues)}" '
            f'fill="#000"/></mask></defs><g mask="url(#m)">{BACK}</g>')


svg("flame4000.svg", 83, 23, BACK)
for band in range(1, 6):
    for frame in range(1, 6):
        svg(f"flame{4000 + 10 * band + frame}.svg", 83, 23, flame(band, frame))
