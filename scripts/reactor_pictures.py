#!/usr/bin/env python3
"""Writes the jacketed reactor window's pictures (SVG) into resources/pictures."""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "pictures")
FONT = 'font-family="Liberation Sans, sans-serif"'


def svg(name, w, h, body):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')


# The reactor: a vessel in a cooling jacket, the feed nozzle on top, the jacket inlet low on the left, the jacket
# outlet high on the right, the product outlet at the bottom, the stirrer drive on top.
reactor = (
    '<rect x="10" y="14" width="122" height="146" rx="18" fill="#9fb8d0" stroke="#000" stroke-width="1.5"/>'
    '<rect x="20" y="22" width="102" height="130" rx="12" fill="#800000" stroke="#000" stroke-width="1"/>'
    '<rect x="0" y="107" width="11" height="7" fill="#9fb8d0" stroke="#000" stroke-width="1"/>'
    '<rect x="131" y="49" width="11" height="7" fill="#9fb8d0" stroke="#000" stroke-width="1"/>'
    '<rect x="46" y="0" width="7" height="23" fill="#c0c0c0" stroke="#000" stroke-width="1"/>'
    '<rect x="73" y="151" width="7" height="14" fill="#c0c0c0" stroke="#000" stroke-width="1"/>'
    '<rect x="68" y="4" width="18" height="10" fill="#404040" stroke="#000" stroke-width="1"/>'
    '<line x1="20" y1="60" x2="122" y2="60" stroke="#d08080" stroke-width="0.8" stroke-dasharray="3,2"/>'
)
svg("reactor2014.svg", 142, 165, reactor)

svg("arrowright3535.svg", 73, 12,
    '<polygon points="72.5,6 61,0.5 61,3.5 0.5,3.5 0.5,8.5 61,8.5 61,11.5" fill="#ffff00" stroke="#000" stroke-width="1"/>')
svg("arrowup1515.svg", 12, 95,
    '<polygon points="6,0.5 11.5,12 8.5,12 8.5,94.5 3.5,94.5 3.5,12 0.5,12" fill="#ffff00" stroke="#000" stroke-width="1"/>')

# The disturbance measurement under the jacket inlet: a temperature transmitter; with feed forward its signal runs on.
tt = ('<line x1="16" y1="0" x2="16" y2="6" stroke="#000" stroke-width="1" stroke-dasharray="2,1"/>'
      '<circle cx="16" cy="14" r="8" fill="#fff" stroke="#000" stroke-width="1"/>'
      f'<text x="16" y="17" text-anchor="middle" {FONT} font-size="7" font-weight="bold">TT</text>')
svg("disturbance3578.svg", 32, 24, tt)
svg("disturbance3579.svg", 32, 24, tt + '<line x1="24" y1="14" x2="32" y2="14" stroke="#000" stroke-width="1" stroke-dasharray="2,1"/>')

# The feed-forward mark beside the primary controller: left of it in the single loop, right of it in the cascade.
ff = (f'<rect x="0.5" y="0.5" width="15" height="8" fill="#fff" stroke="#000" stroke-width="1"/>'
      f'<text x="8" y="7" text-anchor="middle" {FONT} font-size="6.5" font-weight="bold">FF</text>')
svg("feedforward3585.svg", 16, 9, ff)
svg("feedforward3586.svg", 16, 9, ff)

# The stirrer paddle from broadside (1301) to edge-on (1307): black on the reactor's dark red.
for i in range(7):
    half = 15 * (6 - i) / 6
    body = '<rect x="0" y="0" width="33" height="13" fill="#800000"/>'
    body += '<line x1="16.5" y1="0" x2="16.5" y2="13" stroke="#000" stroke-width="2"/>'
    if half > 0.5:
        body += f'<rect x="{16.5 - half:.2f}" y="4" width="{2 * half:.2f}" height="5" fill="#000"/>'
    svg(f"stirrer{1301 + i}.svg", 33, 13, body)


def ylabel(name, h, text):
    svg(name, 40, h, f'<text transform="translate(26,{h / 2}) rotate(-90)" text-anchor="middle" {FONT} '
                     f'font-size="11" fill="#000">{text}</text>')


ylabel("ylabel3594.svg", 100, "Primary Temp (\u00b0C)")
ylabel("ylabel3596.svg", 112, "Secondary Temp (\u00b0C)")
ylabel("ylabel3597.svg", 100, "Secondary CO (%)")
