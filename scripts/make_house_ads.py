#!/usr/bin/env python3
"""Writes the game's house-ad pictures to content/Sprites/HouseAds as RGB PNG files.

Two full-screen ads (a lake at dusk with a lodge, a steaming sauna hut) and a small banner badge,
drawn from gradients and simple shapes. Deterministic: the same script writes the same bytes, so
regenerating leaves git clean. Standard library only.

    scripts/make_house_ads.py [output-folder]
"""
import math
import os
import struct
import sys
import zlib


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b = pixel(x / width, y / height)
            rows += bytes((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b)))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lake(u, v):
    sky = mix((250, 170, 110), (70, 60, 120), 1 - v / 0.55) if v < 0.55 else None
    if sky is not None:
        if math.hypot(u - 0.7, v - 0.38) < 0.08:
            return (255, 225, 150)
        hill = 0.5 - 0.08 * math.sin(u * 7.0) - 0.05 * math.sin(u * 13.0 + 1.0)
        if v > hill:
            return (40, 70, 60)
        lodge = 0.3 < u < 0.46 and 0.43 < v < 0.55
        roof = abs(u - 0.38) < (v - 0.36) * 0.9 and 0.36 < v <= 0.43
        if lodge:
            return (150, 90, 60) if not (0.36 < u < 0.4 and 0.47 < v < 0.52) else (255, 220, 120)
        if roof:
            return (110, 50, 40)
        return sky
    ripple = 0.5 + 0.5 * math.sin(u * 40 + v * 90)
    return mix((40, 80, 130), (70, 120, 170), ripple * (v - 0.55) * 2)


def sauna(u, v):
    base = mix((60, 40, 50), (180, 110, 80), v)
    hut = 0.2 < u < 0.8 and 0.45 < v < 0.85
    roof = abs(u - 0.5) < (v - 0.25) * 1.5 and 0.25 < v <= 0.45
    if hut:
        plank = int(v * 40) % 2
        door = 0.42 < u < 0.58 and 0.6 < v < 0.85
        return (90, 55, 35) if door else ((170, 110, 70) if plank else (150, 95, 60))
    if roof:
        return (80, 45, 40)
    for i in range(3):
        cx = 0.62 + 0.05 * math.sin(v * 20 + i)
        if abs(u - cx) < 0.03 and 0.05 + i * 0.06 < v < 0.25:
            return mix(base, (235, 235, 240), 0.7)
    return base


def badge(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if d > 0.48:
        return (33, 82, 107)
    if d > 0.42:
        return (250, 210, 120)
    return lake(u, 0.25 + v * 0.6)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Sprites", "HouseAds")
    os.makedirs(out, exist_ok=True)
    png(os.path.join(out, "HouseAd_Lake.png"), 240, 320, lake)
    png(os.path.join(out, "HouseAd_Sauna.png"), 240, 320, sauna)
    png(os.path.join(out, "HouseAd_Banner.png"), 64, 64, badge)


if __name__ == "__main__":
    main()
