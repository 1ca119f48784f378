#!/usr/bin/env python3
"""Writes the game's placeholder item icons to content/Sprites/IconUI as small RGBA PNG files.

Each supply kind gets a simple outlined drawing (a soda can, a sake bottle, a rice ball...) so
that a player can tell the request bubbles apart, and the bubble itself gets a white speech
balloon. Shapes are signed distances, sampled 4 x 4 per pixel for smooth edges. Deterministic:
the same script writes the same bytes, so regenerating leaves git clean. Standard library only.

    scripts/make_icons.py [output-folder]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 96
OUTLINE = 2.5
INK = (40, 32, 36)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Not an exact distance, close enough for outlines this thin.
    def d(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1.0) * min(rx, ry)

    return d


def rbox(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return d


def polygon(points, r=0.0):
    """Convex polygon, corners rounded by r."""

    def d(x, y):
        inside = True
        best = 1e9
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if ex * wy - ey * wx < 0:
                inside = False
        return (-best if inside else best) - r

    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, minus):
    return lambda x, y: max(shape(x, y), -minus(x, y))


# Each icon is a list of (shape, fill colour, outlined) layers painted in order.
ICONS = {
    "Icon_UI_ToiletPaper": [
        (rbox(18, 30, 78, 78, 6), (245, 245, 240), True),
        (ellipse(48, 30, 30, 12), (230, 230, 225), True),
        (ellipse(48, 30, 10, 4), (150, 140, 130), True),
        (rbox(66, 52, 84, 90, 2), (250, 250, 246), True),
    ],
    "Icon_UI_SodaCan": [
        (rbox(26, 14, 70, 84, 8), (215, 40, 45), True),
        (rbox(29, 10, 67, 22, 4), (200, 200, 210), True),
        (rbox(26, 42, 70, 58, 0), (250, 250, 250), False),
        (circle(48, 50, 6), (215, 40, 45), False),
    ],
    "Icon_UI_SaunaCoal": [
        (circle(34, 60, 20), (60, 58, 62), True),
        (circle(62, 62, 18), (75, 72, 78), True),
        (circle(48, 38, 17), (50, 48, 52), True),
        (circle(44, 34, 5), (255, 140, 40), False),
        (circle(66, 58, 4), (255, 110, 30), False),
    ],
    "Icon_UI_PaperAndCoal": [
        (rbox(12, 26, 50, 66, 5), (245, 245, 240), True),
        (ellipse(31, 26, 19, 8), (230, 230, 225), True),
        (ellipse(31, 26, 7, 3), (150, 140, 130), True),
        (circle(66, 66, 16), (60, 58, 62), True),
        (circle(62, 62, 4), (255, 140, 40), False),
    ],
    "Icon_UI_Sushi": [
        (rbox(16, 46, 80, 76, 12), (250, 250, 245), True),
        (rbox(12, 32, 84, 54, 10), (250, 130, 80), True),
        (rbox(40, 30, 56, 78, 1), (30, 50, 35), True),
    ],
    "Icon_UI_Ramen": [
        (rbox(58, 10, 64, 56, 2), (190, 140, 80), True),
        (rbox(68, 14, 74, 56, 2), (190, 140, 80), True),
        (cut(circle(48, 46, 36), rbox(0, 0, 96, 46)), (200, 50, 45), True),
        (ellipse(48, 46, 36, 8), (245, 205, 90), True),
        (circle(36, 45, 6), (250, 250, 245), False),
    ],
    "Icon_UI_Towel": [
        (rbox(14, 24, 82, 78, 8), (120, 190, 235), True),
        (rbox(14, 44, 82, 52, 0), (250, 250, 250), False),
        (rbox(14, 60, 82, 64, 0), (250, 250, 250), False),
        (rbox(14, 24, 82, 34, 6), (95, 165, 215), True),
    ],
    "Icon_UI_Tea": [
        (cut(circle(72, 52, 13), circle(72, 52, 6)), (110, 160, 90), True),
        (rbox(18, 32, 74, 82, 12), (110, 160, 90), True),
        (ellipse(46, 34, 26, 6), (190, 215, 120), True),
        (rbox(38, 10, 42, 24, 2), (225, 225, 225), False),
        (rbox(50, 6, 54, 22, 2), (225, 225, 225), False),
    ],
    "Icon_UI_Sake": [
        (rbox(36, 6, 52, 34, 4), (245, 245, 240), True),
        (rbox(24, 28, 64, 88, 14), (245, 245, 240), True),
        (rbox(28, 50, 60, 72, 2), (40, 80, 170), False),
        (rbox(66, 62, 88, 86, 4), (245, 245, 240), True),
    ],
    "Icon_UI_Onigiri": [
        (polygon([(48, 10), (86, 80), (10, 80)], 8), (250, 250, 245), True),
        (rbox(34, 58, 62, 90, 2), (30, 45, 35), True),
    ],
}

# The onboarding goals' icons: a desk bell, a broom, a house, a cleaner, a steaming hut, an arrow
# up and a flag.
ICONS.update(
    {
        "Icon_Quest_Checkin": [
            (rbox(12, 70, 84, 80, 3), (150, 110, 70), True),
            (cut(circle(48, 68, 30), rbox(0, 68, 96, 96)), (240, 200, 70), True),
            (circle(48, 34, 6), (240, 200, 70), True),
        ],
        "Icon_Quest_CleanRoom": [
            (polygon([(44, 8), (52, 8), (54, 56), (42, 56)], 1), (170, 120, 70), True),
            (polygon([(30, 54), (66, 54), (78, 88), (18, 88)], 3), (235, 200, 90), True),
            (circle(76, 26, 7), (255, 255, 255), True),
        ],
        "Icon_Quest_UnlockRoom": [
            (polygon([(48, 10), (88, 46), (8, 46)], 3), (200, 70, 60), True),
            (rbox(18, 44, 78, 86, 2), (235, 200, 150), True),
            (rbox(40, 58, 56, 86, 2), (120, 80, 50), True),
        ],
        "Icon_Quest_Cleaner": [
            (circle(48, 28, 16), (240, 200, 160), True),
            (rbox(24, 48, 72, 88, 12), (90, 150, 210), True),
            (rbox(36, 56, 60, 72, 3), (250, 250, 250), False),
        ],
        "Icon_Quest_Sauna": [
            (polygon([(48, 30), (86, 58), (10, 58)], 3), (150, 100, 60), True),
            (rbox(18, 56, 78, 88, 2), (200, 150, 100), True),
            (circle(34, 16, 7), (230, 230, 235), False),
            (circle(50, 10, 6), (230, 230, 235), False),
            (circle(64, 18, 7), (230, 230, 235), False),
        ],
        "Icon_Quest_Upgrade": [
            (polygon([(48, 8), (86, 50), (10, 50)], 3), (80, 190, 90), True),
            (rbox(34, 48, 62, 88, 3), (80, 190, 90), True),
        ],
        "Icon_Quest_UnlockArea": [
            (rbox(20, 8, 28, 90, 2), (120, 90, 60), True),
            (polygon([(28, 12), (82, 28), (28, 46)], 2), (220, 60, 60), True),
        ],
    }
)

# The currencies and what the shop hands out: a coin per world (gold, silver-blue, rose), a gem, a
# four-leaf clover, a lightning bolt for the staff speed buff, a pass ticket with a star, a crossed
# advert for no-ads, the fund's tickets and the two tokens.
def coin(rim, face):
    return [
        (circle(48, 48, 38), rim, True),
        (circle(48, 48, 28), face, True),
        (rbox(44, 30, 52, 66, 3), rim, False),
    ]


def ticket(colour, mark):
    return [
        (cut(rbox(10, 26, 86, 70, 6), union(circle(10, 48, 9), circle(86, 48, 9))), colour, True),
        (rbox(30, 30, 33, 66, 0), (255, 255, 255), False),
        (polygon([(58, 32), (63, 44), (76, 45), (66, 53), (69, 66), (58, 59), (47, 66), (50, 53), (40, 45), (53, 44)]), mark, True),
    ]


ICONS.update(
    {
        "Icon_UI_Coin_Top1": coin((220, 160, 40), (250, 205, 70)),
        "Icon_UI_Coin_Top2": coin((110, 150, 200), (180, 210, 240)),
        "Icon_UI_Coin_Top3": coin((200, 100, 120), (245, 170, 185)),
        "Icon_UI_Gem": [
            (polygon([(24, 34), (36, 18), (60, 18), (72, 34), (48, 82)], 2), (80, 200, 235), True),
            (polygon([(24, 34), (72, 34), (48, 82)], 1), (40, 160, 215), False),
            (polygon([(36, 34), (48, 20), (60, 34)], 1), (170, 235, 250), False),
        ],
        "Icon_UI_Clover": [
            (circle(36, 34, 15), (70, 170, 70), True),
            (circle(60, 34, 15), (70, 170, 70), True),
            (circle(36, 58, 15), (70, 170, 70), True),
            (circle(60, 58, 15), (70, 170, 70), True),
            (rbox(45, 60, 51, 90, 3), (60, 130, 50), True),
            (circle(48, 46, 7), (120, 210, 100), False),
        ],
        "Icon_UI_BuffSpeedStaff": [
            (polygon([(56, 6), (22, 54), (44, 54), (36, 90), (74, 38), (52, 38)], 2), (250, 200, 40), True),
        ],
        "Icon_UI_Pass": ticket((240, 140, 60), (255, 230, 90)),
        "Icon_UI_NoAds": [
            (rbox(14, 28, 82, 68, 8), (245, 245, 240), True),
            (rbox(24, 38, 72, 58, 2), (120, 120, 130), False),
            (cut(circle(48, 48, 40), circle(48, 48, 32)), (220, 50, 50), True),
            (polygon([(22, 70), (70, 22), (74, 26), (26, 74)]), (220, 50, 50), False),
        ],
        "Icon_UI_TicketSilver": ticket((190, 195, 205), (240, 240, 245)),
        "Icon_UI_TicketGold": ticket((225, 170, 50), (255, 225, 110)),
        "Icon_UI_TicketSilverGold": ticket((190, 195, 205), (255, 215, 80)),
        "Icon_UI_OskrelToken": coin((120, 80, 170), (185, 150, 230)),
        "Icon_UI_SEIToken": coin((190, 40, 60), (240, 110, 120)),
    }
)

# The request bubble: a round balloon with a tail pointing down at the guest.
BUBBLE = [
    (union(circle(64, 56, 50), polygon([(50, 96), (78, 96), (64, 124)], 2)), (255, 255, 255), True),
]


def render(layers, size):
    px = bytearray(size * size * 4)
    steps = 4
    offs = [(i + 0.5) / steps for i in range(steps)]
    for y in range(size):
        for x in range(size):
            r = g = b = a = 0.0
            for sy in offs:
                for sx in offs:
                    fx, fy = x + sx, y + sy
                    col = None
                    for shape, fill, outlined in layers:
                        d = shape(fx, fy)
                        if d <= 0:
                            col = fill
                        elif outlined and d <= OUTLINE:
                            col = INK
                    if col:
                        r += col[0]
                        g += col[1]
                        b += col[2]
                        a += 1
            n = steps * steps
            o = (y * size + x) * 4
            if a:
                px[o : o + 4] = bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
    return px


def write_png(path, size, px):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(px[y * size * 4 : (y + 1) * size * 4]) for y in range(size))
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "Sprites", "IconUI")
    os.makedirs(out, exist_ok=True)
    for name, layers in ICONS.items():
        write_png(os.path.join(out, name + ".png"), SIZE, render(layers, SIZE))
    write_png(os.path.join(out, "Bubble_Request.png"), 128, render(BUBBLE, 128))


if __name__ == "__main__":
    main()
