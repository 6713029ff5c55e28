#!/usr/bin/env python3
"""Writes our own pictures of the default HCL day curve (assets/hcl/default.json) as SVG into
assets/images/hcl_curve/, one for the light and one for the dark theme: the course over the day between the
curve's extreme colour temperatures, with a tick every six hours; no text (the build renders without fonts). The build renders them to the PNG
files the scene configuration shows. Run once after changing the curve; the output is committed."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CURVE = ROOT / "assets" / "hcl" / "default.json"
OUT = ROOT / "assets" / "images" / "hcl_curve"

WIDTH, HEIGHT = 720, 240
LEFT, RIGHT, TOP, BOTTOM = 24, 16, 16, 24
WARM, NEUTRAL, COLD = "#fc9027", "#e1e1e1", "#209fff"
THEMES = {
    "bright": {"text": "#3c4250", "grid": "#d9dde3"},
    "dark": {"text": "#e5e5e5", "grid": "#4a4f5a"},
}


def points(sequence):
    """(minute of the day, kelvin) at each step of the sequence, closed at midnight."""
    minute, result = 0, []
    for step in sorted(sequence, key=lambda entry: entry["index"]):
        result.append((minute, step["colorTemperature"]["value"]))
        minute += step["distanceToNext"]
    result.append((minute, result[0][1]))
    return result, sequence[0]["colorTemperature"]["minimum"], sequence[0]["colorTemperature"]["maximum"]


def place(minute, kelvin, low, high):
    x = LEFT + (WIDTH - LEFT - RIGHT) * minute / 1440
    y = TOP + (HEIGHT - TOP - BOTTOM) * (high - kelvin) / (high - low)
    return x, y


def picture(curve, low, high, colours):
    parts = []
    for hour in range(0, 25, 6):
        x, _ = place(hour * 60, low, low, high)
        parts.append(f'  <line x1="{x:.1f}" y1="{TOP}" x2="{x:.1f}" y2="{HEIGHT - BOTTOM}" stroke="{colours["grid"]}"/>')
        parts.append(f'  <line x1="{x:.1f}" y1="{HEIGHT - BOTTOM}" x2="{x:.1f}" y2="{HEIGHT - BOTTOM + 8}" '
                     f'stroke="{colours["text"]}" stroke-width="2"/>')
    for kelvin in (low, (low + high) // 2, high):
        _, y = place(0, kelvin, low, high)
        parts.append(f'  <line x1="{LEFT}" y1="{y:.1f}" x2="{WIDTH - RIGHT}" y2="{y:.1f}" stroke="{colours["grid"]}"/>')
        parts.append(f'  <line x1="{LEFT - 8}" y1="{y:.1f}" x2="{LEFT}" y2="{y:.1f}" stroke="{colours["text"]}" stroke-width="2"/>')
    line = " ".join(f"{x:.1f},{y:.1f}" for x, y in (place(m, k, low, high) for m, k in curve))
    first_x, _ = place(0, low, low, high)
    last_x, base = place(1440, low, low, high)
    parts.append(f'  <polygon points="{first_x:.1f},{base:.1f} {line} {last_x:.1f},{base:.1f}" fill="url(#fill)" fill-opacity="0.35"/>')
    parts.append(f'  <polyline points="{line}" fill="none" stroke="url(#line)" stroke-width="4" stroke-linejoin="round"/>')
    gradient = (f'    <stop offset="0" stop-color="{COLD}"/><stop offset="0.5" stop-color="{NEUTRAL}"/>'
                f'<stop offset="1" stop-color="{WARM}"/>')
    defs = ('  <defs>\n'
            f'   <linearGradient id="line" x1="0" y1="{TOP}" x2="0" y2="{HEIGHT - BOTTOM}" gradientUnits="userSpaceOnUse">\n'
            f'{gradient}\n   </linearGradient>\n'
            f'   <linearGradient id="fill" x1="0" y1="{TOP}" x2="0" y2="{HEIGHT - BOTTOM}" gradientUnits="userSpaceOnUse">\n'
            f'{gradient}\n   </linearGradient>\n  </defs>')
    body = "\n".join([defs] + parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
            f'viewBox="0 0 {WIDTH} {HEIGHT}">\n{body}\n</svg>\n')


def main():
    curve, low, high = points(json.loads(CURVE.read_text())["colorSequence"])
    OUT.mkdir(parents=True, exist_ok=True)
    for name, colours in THEMES.items():
        (OUT / f"hcl-kurve-{name}.svg").write_text(picture(curve, low, high, colours))


if __name__ == "__main__":
    main()
