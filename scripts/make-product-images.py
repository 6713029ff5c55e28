#!/usr/bin/env python3
"""Writes our own simple product pictures (SVG) into assets/images/product_images/: one per picture of the
product catalogue, drawn from a few device shapes (ceiling sensors, high-bay sensors, a module, a push-button
coupler, DIN-rail devices). The build renders them to the PNG files the catalogue names. Run once after
changing the table; the output is committed."""
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "images" / "product_images"

BODY = "#f4f5f7"
EDGE = "#9aa1ab"
DARK = "#3c4250"
LENS = "#d9dde3"
ACCENT = "#2f80c8"
LED = "#3cb371"


def svg(content):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">\n'
            f'{content}</svg>\n')


def shadow(cx, cy, rx, ry):
    return f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000" fill-opacity="0.08"/>\n'


def ceiling_sensor(lens):
    parts = shadow(120, 196, 88, 12)
    parts += f'  <circle cx="120" cy="112" r="86" fill="{BODY}" stroke="{EDGE}" stroke-width="3"/>\n'
    parts += f'  <circle cx="120" cy="112" r="70" fill="none" stroke="{LENS}" stroke-width="2"/>\n'
    if lens == "dome":
        parts += f'  <circle cx="120" cy="112" r="34" fill="{LENS}" stroke="{EDGE}" stroke-width="2"/>\n'
        for r in (12, 22):
            parts += f'  <circle cx="120" cy="112" r="{r}" fill="none" stroke="{EDGE}" stroke-width="1.5"/>\n'
    elif lens == "quattro":
        parts += f'  <rect x="88" y="80" width="64" height="64" rx="14" fill="{LENS}" stroke="{EDGE}" stroke-width="2"/>\n'
        parts += f'  <path d="M120 82 V142 M90 112 H150" stroke="{EDGE}" stroke-width="1.5"/>\n'
    elif lens == "slim":
        parts += f'  <rect x="80" y="100" width="80" height="24" rx="12" fill="{LENS}" stroke="{EDGE}" stroke-width="2"/>\n'
    elif lens == "hf":
        parts += f'  <circle cx="120" cy="112" r="10" fill="{DARK}"/>\n'
        parts += f'  <path d="M96 88 A34 34 0 0 1 144 88 M86 78 A48 48 0 0 1 154 78" fill="none" stroke="{ACCENT}" stroke-width="3" stroke-linecap="round"/>\n'
    elif lens == "us":
        for cx in (96, 144):
            parts += f'  <circle cx="{cx}" cy="112" r="16" fill="{DARK}"/>\n'
            parts += f'  <circle cx="{cx}" cy="112" r="7" fill="{EDGE}"/>\n'
    elif lens == "dual":
        for cx in (94, 146):
            parts += f'  <circle cx="{cx}" cy="112" r="20" fill="{LENS}" stroke="{EDGE}" stroke-width="2"/>\n'
    elif lens == "light":
        parts += f'  <circle cx="120" cy="112" r="16" fill="#fff6cc" stroke="{EDGE}" stroke-width="2"/>\n'
        for i in range(8):
            parts += (f'  <rect x="118" y="80" width="4" height="10" rx="2" fill="#f2b705" '
                      f'transform="rotate({i * 45} 120 112)"/>\n')
    parts += f'  <circle cx="166" cy="150" r="4" fill="{LED}"/>\n'
    return svg(parts)


def highbay_sensor(rings):
    parts = shadow(120, 206, 62, 10)
    parts += f'  <path d="M72 40 H168 L160 120 H80 Z" fill="{BODY}" stroke="{EDGE}" stroke-width="3" stroke-linejoin="round"/>\n'
    parts += f'  <path d="M80 120 H160 A40 56 0 0 1 80 120 Z" fill="{LENS}" stroke="{EDGE}" stroke-width="2"/>\n'
    for i in range(1, rings + 1):
        parts += f'  <path d="M{80 + i * 10} 120 A{40 - i * 10} {56 - i * 14} 0 0 0 {160 - i * 10} 120" fill="none" stroke="{EDGE}" stroke-width="1.5"/>\n'
    parts += f'  <rect x="72" y="54" width="96" height="6" fill="{ACCENT}"/>\n'
    return svg(parts)


def zhaga_module():
    parts = shadow(120, 178, 76, 10)
    parts += f'  <ellipse cx="120" cy="138" rx="74" ry="30" fill="{EDGE}"/>\n'
    parts += f'  <rect x="46" y="108" width="148" height="30" fill="{EDGE}"/>\n'
    parts += f'  <ellipse cx="120" cy="108" rx="74" ry="30" fill="{BODY}" stroke="{EDGE}" stroke-width="2"/>\n'
    parts += f'  <ellipse cx="120" cy="108" rx="26" ry="11" fill="{LENS}" stroke="{EDGE}" stroke-width="1.5"/>\n'
    parts += f'  <rect x="112" y="134" width="16" height="12" fill="{DARK}"/>\n'
    return svg(parts)


def push_button_coupler():
    parts = shadow(120, 206, 80, 10)
    parts += f'  <rect x="40" y="32" width="160" height="160" rx="18" fill="{BODY}" stroke="{EDGE}" stroke-width="3"/>\n'
    for x in (54, 124):
        for y in (46, 116):
            parts += f'  <rect x="{x}" y="{y}" width="62" height="62" rx="10" fill="#fff" stroke="{EDGE}" stroke-width="2"/>\n'
            parts += f'  <circle cx="{x + 31}" cy="{y + 50}" r="3" fill="{ACCENT}"/>\n'
    return svg(parts)


def din_device(width, ports=0, vents=False, antenna=False, leds=2, label=ACCENT):
    x = 120 - width // 2
    parts = shadow(120, 214, width // 2 + 8, 8)
    parts += f'  <rect x="{x}" y="30" width="{width}" height="176" rx="8" fill="{BODY}" stroke="{EDGE}" stroke-width="3"/>\n'
    for y in (38, 184):
        for i in range(max(1, width // 28)):
            cx = x + 14 + i * 28
            if cx + 8 <= x + width:
                parts += f'  <circle cx="{cx}" cy="{y + 7}" r="6" fill="{LENS}" stroke="{EDGE}" stroke-width="1.5"/>\n'
    parts += f'  <rect x="{x}" y="62" width="{width}" height="14" fill="{label}"/>\n'
    for i in range(leds):
        parts += f'  <circle cx="{x + 16 + i * 16}" cy="94" r="5" fill="{LED if i == 0 else ACCENT}"/>\n'
    for i in range(ports):
        px = x + 12 + i * 30
        parts += f'  <rect x="{px}" y="120" width="24" height="22" rx="2" fill="{DARK}"/>\n'
        parts += f'  <rect x="{px + 6}" y="138" width="12" height="4" fill="{BODY}"/>\n'
    if vents:
        for i in range(5):
            parts += f'  <rect x="{x + 14}" y="{116 + i * 12}" width="{width - 28}" height="5" rx="2" fill="{LENS}"/>\n'
    if antenna:
        parts += f'  <path d="M{x + width - 22} 134 a16 16 0 0 1 16 -16 M{x + width - 22} 146 a28 28 0 0 1 28 -28" fill="none" stroke="{ACCENT}" stroke-width="3" stroke-linecap="round"/>\n'
        parts += f'  <circle cx="{x + width - 22}" cy="134" r="4" fill="{ACCENT}"/>\n'
    return svg(parts)


PICTURES = {
    "Quorvane_Sensor_Dual_US_DB_WEB": ceiling_sensor("us"),
    "Quorvane_Sensor_EasyAir_SNS210_DB_WEB": ceiling_sensor("dome"),
    "Quorvane_Sensor_HF_360_DB_WEB": ceiling_sensor("hf"),
    "QUORVANE_SENSOR_IR_MICRO_DB_WEB_RGB": ceiling_sensor("dome"),
    "QUORVANE_SENSOR_IS_345_MX_HIGHBAY_DB_WEB_RGB": highbay_sensor(2),
    "QUORVANE_SENSOR_IS_3360_MX_HIGHBAY_DB_WEB_RGB": highbay_sensor(3),
    "Quorvane_Sensor_Single_US_DB_WEB": ceiling_sensor("hf"),
    "Quorvane_Sensor_US_360_DB_WEB": ceiling_sensor("us"),
    "Quorvane_Zhaga_G1OM_DB_WEB": zhaga_module(),
    "LMS_QUORVANE_DALI_KEY4_DB_WEB": push_button_coupler(),
    "LMS_QUORVANE_LIGHT_SENSOR_DUAL_DB": ceiling_sensor("light"),
    "LMS_QUORVANE_SENSOR_DUAL_HF_DB_WEB": ceiling_sensor("dual"),
    "LMS_QUORVANE_SENSOR_IR_QUATTRO_HD_DB_WEB": ceiling_sensor("quattro"),
    "LMS_QUORVANE_SENSOR_IR_QUATTRO_SLIM_DB": ceiling_sensor("slim"),
    "LMS_QUORVANE_WIFI_DB_WEB": din_device(108, antenna=True),
    "LMS_Quorvane_KNX_Interface_DB": din_device(72, label="#2e9b57"),
    "SENSOREN_STEINEL_IR_MICRO_DB_WEB_RGB": ceiling_sensor("dome"),
    "Quorvane_LAN_DR_Connect": din_device(108, ports=1),
    "Quorvane_EnOcean_Gateway_DB_WEB": din_device(72, antenna=True, leds=1),
    "QUORVANE_APEX_ETHERNET_DALI_GATEWAY_5604500_DB_WEB": din_device(108, ports=1, leds=3),
    "QUORVANE_APEX_POWER_SUPPLY_GATEWAY_5604600_DB_WEB": din_device(72, vents=True, leds=1),
    "QUORVANE_APEX_POWER_SUPPLY_SERVER_5604200_DB_WEB": din_device(108, vents=True, leds=1),
    "QUORVANE_APEX_POWER_SUPPLY_SWITCH_5604300_DB_WEB": din_device(90, vents=True, leds=1),
    "QUORVANE_APEX_SERVER_5604100_DB_WEB": din_device(144, ports=2, leds=4),
    "QUORVANE_APEX_SWITCH_5_PORT_5604400_DB_WEB": din_device(164, ports=5, leds=5),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for old in OUT.glob("*.svg"):
        old.unlink()
    for name, content in PICTURES.items():
        (OUT / f"{name}.svg").write_text(content)


if __name__ == "__main__":
    main()
