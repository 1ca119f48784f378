#!/usr/bin/env python3
"""Writes the game's icons as SVG sources under content/Sprites.

Every icon the content and the code name has a drawing here: currencies, items, supplies,
quests, skills, skins, pets, mounts, room looks, live-event pieces and the HUD buttons. The game
draws the SVG files with librsvg at the screen's density, so nothing here is a bitmap. The look is
one family: a soft dark outline, a flat fill with one lighter highlight, drawn on a 128 x 128
view box. Deterministic: the same script writes the same bytes, so rebuilding leaves git clean.
Standard library only.

    tools/art/make_icons.py [content-folder]
"""
import colorsys
import csv
import math
import os
import sys

INK = "#3a2b2f"
STROKE = 'stroke="%s" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"' % INK


def shade(hex_colour, k):
    """The colour made lighter (k > 1) or darker (k < 1) in value."""
    r, g, b = (int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    if k > 1:
        s = s / k
        v = min(1.0, v * k)
    else:
        v = v * k
    r, g, b = colorsys.hsv_to_rgb(h, s, v)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def hue(index, count, s=0.62, v=0.88, offset=0.0):
    r, g, b = colorsys.hsv_to_rgb((offset + index / max(1, count)) % 1.0, s, v)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def svg(*parts):
    body = "\n".join("  " + p for p in parts if p)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            + body + "\n</svg>\n")


# Pieces, each a string of SVG elements.
def disc(cx, cy, r, fill, stroke=True):
    return '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx, cy, r, fill, STROKE if stroke else "")


def rect(x, y, w, h, rx, fill, stroke=True, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s %s/>' % (
        x, y, w, h, rx, fill, STROKE if stroke else "", extra)


def path(d, fill, stroke=True, extra=""):
    return '<path d="%s" fill="%s" %s %s/>' % (d, fill, STROKE if stroke else "", extra)


def line(d, colour=INK, width=5):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, colour, width))


def text(x, y, s, size, fill="#ffffff"):
    return ('<text x="%g" y="%g" font-family="DejaVu Sans" font-weight="bold" font-size="%g" '
            'text-anchor="middle" fill="%s" stroke="%s" stroke-width="3" paint-order="stroke">%s</text>'
            % (x, y, size, fill, INK, s))


def shine(cx, cy, rx, ry, angle=-30):
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="0.45" '
            'transform="rotate(%g %g %g)"/>' % (cx, cy, rx, ry, angle, cx, cy))


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


# Whole drawings.
def coin(face, mark="$", rim=None):
    rim = rim or shade(face, 0.72)
    return svg(disc(64, 66, 50, rim), disc(64, 62, 40, face, stroke=False),
               '<circle cx="64" cy="62" r="40" fill="none" stroke="%s" stroke-width="3"/>' % shade(face, 0.8),
               text(64, 78, mark, 46), shine(46, 42, 12, 6))


def banknotes(colour):
    return svg(rect(14, 44, 96, 56, 8, shade(colour, 0.75), extra='transform="rotate(-8 64 72)"'),
               rect(18, 34, 96, 56, 8, colour),
               disc(66, 62, 15, shade(colour, 1.3)), text(66, 72, "$", 26, colour))


def gem(colour):
    return svg(path("M34 30 L94 30 L116 54 L64 112 L12 54 Z", colour),
               path("M12 54 L116 54 M34 30 L50 54 L64 112 M94 30 L78 54 L64 112 M50 54 L64 30 L78 54",
                    "none", extra=""),
               path("M34 30 L64 30 L50 54 L12 54 Z", shade(colour, 1.35), stroke=False, extra='opacity="0.8"'))


def clover(colour):
    leaves = "".join(disc(64 + dx, 58 + dy, 21, colour) for dx, dy in ((-18, -18), (18, -18), (-18, 18), (18, 18)))
    return svg(line("M64 72 Q70 100 88 114", shade(colour, 0.6), 9), leaves,
               disc(64, 58, 9, shade(colour, 1.3), stroke=False), shine(42, 36, 8, 4))


def bolt(colour):
    return svg(disc(64, 64, 54, shade(colour, 0.5)),
               path("M72 14 L34 72 L60 72 L52 114 L94 52 L68 52 Z", colour), shine(60, 40, 6, 3, -60))


def ticket(colour, mark):
    d = "M14 36 H114 V52 A12 12 0 0 0 114 76 V92 H14 V76 A12 12 0 0 0 14 52 Z"
    return svg(path(d, colour), line("M86 40 V88", shade(colour, 0.7), 3), text(50, 78, mark, 36),
               shine(36, 46, 14, 4, 0))


def shirt(colour):
    d = "M44 18 L20 30 L8 58 L28 66 L32 54 L32 112 L96 112 L96 54 L100 66 L120 58 L108 30 L84 18 Q64 34 44 18 Z"
    return svg(path(d, colour), path("M44 18 Q64 40 84 18", "none"), disc(64, 62, 4, shade(colour, 0.6), stroke=False),
               disc(64, 80, 4, shade(colour, 0.6), stroke=False), shine(46, 46, 8, 4, -60))


def skateboard(colour):
    return svg(path("M10 58 Q10 46 24 46 H104 Q118 46 118 58 Q118 66 104 66 H24 Q10 66 10 58 Z", colour),
               rect(30, 66, 16, 8, 2, "#8a8a8a"), rect(82, 66, 16, 8, 2, "#8a8a8a"),
               disc(38, 84, 10, "#f2e6c8"), disc(90, 84, 10, "#f2e6c8"), shine(40, 52, 16, 3, 0))


def scooter(colour):
    return svg(line("M30 90 H96 L88 26", colour, 12), line("M76 26 H100", INK, 8),
               disc(30, 94, 14, "#4a4a4a"), disc(98, 94, 14, "#4a4a4a"),
               disc(30, 94, 5, "#dddddd", stroke=False), disc(98, 94, 5, "#dddddd", stroke=False))


def wheel(colour):
    spokes = "".join(line("M64 64 L%.1f %.1f" % (64 + 30 * math.cos(a), 64 + 30 * math.sin(a)), INK, 4)
                     for a in (i * math.pi / 3 for i in range(6)))
    return svg(disc(64, 64, 48, "#3f3f46"), disc(64, 64, 32, colour), spokes, disc(64, 64, 9, shade(colour, 1.3)))


def cat_face(colour):
    return svg(path("M22 60 L26 16 L52 38 Z", colour), path("M106 60 L102 16 L76 38 Z", colour),
               '<ellipse cx="64" cy="70" rx="46" ry="40" fill="%s" %s/>' % (colour, STROKE),
               disc(46, 64, 7, INK, stroke=False), disc(82, 64, 7, INK, stroke=False),
               disc(48, 62, 2.5, "#ffffff", stroke=False), disc(84, 62, 2.5, "#ffffff", stroke=False),
               path("M58 78 L70 78 L64 85 Z", "#e8708a", stroke=False),
               line("M64 85 Q58 94 50 90 M64 85 Q70 94 78 90", INK, 3),
               line("M30 80 L10 76 M30 86 L10 90 M98 80 L118 76 M98 86 L118 90", INK, 2.5))


def paw(colour):
    toes = "".join(disc(x, y, 12, colour) for x, y in ((34, 46), (54, 30), (76, 30), (96, 46)))
    return svg(toes, '<ellipse cx="65" cy="80" rx="30" ry="26" fill="%s" %s/>' % (colour, STROKE))


def house(colour, roof, number=None):
    parts = [rect(24, 56, 80, 58, 4, colour), path("M12 62 L64 18 L116 62 Z", roof),
             rect(54, 80, 20, 34, 3, shade(colour, 0.6)), rect(32, 68, 16, 14, 2, "#bfe3f2"),
             rect(80, 68, 16, 14, 2, "#bfe3f2")]
    if number is not None:
        parts.append(text(64, 56, str(number), 26))
    return svg(*parts)


def bed(frame, blanket, back):
    return svg(rect(6, 6, 116, 116, 22, back, stroke=False), rect(18, 34, 14, 74, 4, frame),
               rect(26, 62, 86, 30, 6, blanket), rect(30, 50, 30, 16, 7, "#ffffff"),
               rect(18, 88, 96, 10, 3, frame), rect(104, 70, 10, 38, 3, frame), shine(80, 70, 16, 3, 0))


def bug(colour):
    legs = line("M40 56 L20 44 M38 72 L16 72 M40 88 L20 100 M88 56 L108 44 M90 72 L112 72 M88 88 L108 100", INK, 5)
    return svg(legs, '<ellipse cx="64" cy="74" rx="30" ry="36" fill="%s" %s/>' % (colour, STROKE),
               disc(64, 36, 16, shade(colour, 0.55)), line("M64 42 V108", INK, 3),
               disc(52, 66, 6, shade(colour, 0.55), stroke=False), disc(76, 84, 6, shade(colour, 0.55), stroke=False),
               line("M58 24 L48 10 M70 24 L80 10", INK, 4), shine(50, 58, 8, 4, -50))


def medal(colour, number):
    return svg(path("M40 8 L56 48 L72 48 L56 8 Z", "#d9534f"), path("M88 8 L72 48 L56 48 L72 8 Z", "#3d7fd9"),
               disc(64, 78, 38, colour), path(star_points(64, 78, 24, 11), shade(colour, 1.25), stroke=False),
               text(64, 88, str(number), 28))


def trophy(colour, number):
    return svg(path("M30 20 H98 V44 Q98 82 64 84 Q30 82 30 44 Z", colour),
               line("M30 30 Q8 30 14 52 Q20 66 34 62 M98 30 Q120 30 114 52 Q108 66 94 62", INK, 6),
               rect(56, 82, 16, 16, 2, shade(colour, 0.75)), rect(36, 98, 56, 16, 4, shade(colour, 0.6)),
               text(64, 62, str(number), 30), shine(46, 36, 6, 12, 10))


def gift(colour, ribbon):
    return svg(rect(16, 50, 96, 62, 6, colour), rect(10, 34, 108, 22, 6, shade(colour, 1.15)),
               rect(56, 34, 16, 78, 0, ribbon), path("M64 34 Q40 4 30 24 Q26 36 64 34 Q88 36 98 24 Q88 4 64 34 Z", ribbon))


def star(colour):
    return svg(path(star_points(64, 66, 54, 24), colour), shine(50, 44, 10, 5))


def no_ads():
    return svg(rect(14, 30, 100, 68, 12, "#f6f1e7"), text(64, 80, "AD", 40, "#d9534f"),
               disc(64, 64, 52, "none"), '<circle cx="64" cy="64" r="52" fill="none" stroke="#d9534f" stroke-width="10"/>',
               line("M28 28 L100 100", "#d9534f", 10))


def question():
    return svg(disc(64, 64, 52, "#b9b3c9"), text(64, 86, "?", 64))


def arrow_up(colour):
    return svg(disc(64, 64, 54, colour), path("M64 22 L100 62 H78 V102 H50 V62 H28 Z", "#ffffff"))


def bell(colour):
    return svg(path("M30 86 Q30 34 64 30 Q98 34 98 86 Z", colour), rect(20, 84, 88, 12, 6, shade(colour, 0.8)),
               disc(64, 24, 8, colour), disc(64, 104, 8, shade(colour, 0.7)), shine(48, 52, 6, 14, 15))


def padlock(colour, open_=False):
    shackle = "M40 58 V40 Q40 16 64 16 Q88 16 88 40 V%d" % (44 if open_ else 58)
    return svg(line(shackle, INK, 14), line(shackle, "#c9c9d1", 7), rect(26, 56, 76, 58, 10, colour),
               disc(64, 80, 8, INK, stroke=False), rect(60, 82, 8, 18, 3, INK, stroke=False))


def broom(colour):
    return svg(line("M92 14 L60 70", "#9b6b3f", 9), path("M52 62 L78 78 L62 114 L18 98 Z", colour),
               line("M34 100 L52 72 M46 106 L64 78 M58 110 L72 84", shade(colour, 0.6), 3))


def steam_bucket(colour):
    return svg(line("M44 40 Q36 28 44 16 M64 40 Q56 28 64 16 M84 40 Q76 28 84 16", "#9ec7d9", 6),
               path("M28 56 H100 L92 110 H36 Z", colour), line("M28 72 H100 M32 94 H96", shade(colour, 0.6), 4))


def person(colour, tool=None):
    parts = [path("M32 114 Q32 70 64 70 Q96 70 96 114 Z", colour), disc(64, 44, 22, "#f5d6b8")]
    if tool == "mop":
        parts = [line("M100 20 L92 112", "#9b6b3f", 7), rect(80, 104, 26, 10, 4, "#7fb0d9")] + parts
    return svg(*parts)


def magnet():
    return svg(path("M22 20 H50 V66 Q50 82 64 82 Q78 82 78 66 V20 H106 V66 Q106 110 64 110 Q22 110 22 66 Z", "#d9534f"),
               rect(22, 20, 28, 16, 2, "#e8e8ee"), rect(78, 20, 28, 16, 2, "#e8e8ee"))


def ripple(colour):
    return svg(disc(64, 64, 52, shade(colour, 1.4)), disc(64, 64, 36, shade(colour, 1.15)), disc(64, 64, 18, colour))


def boxes(colour):
    return svg(rect(16, 66, 46, 44, 4, colour), rect(66, 66, 46, 44, 4, colour), rect(40, 20, 46, 44, 4, shade(colour, 1.15)),
               line("M39 66 V80 M89 66 V80 M63 20 V34", shade(colour, 0.6), 4))


def coin_stack(colour):
    parts = [rect(24, 94 - i * 16, 80, 22, 11, colour if i % 2 == 0 else shade(colour, 0.9)) for i in range(4)]
    return svg(*parts, text(64, 54, "$", 28))


def heart_coin(colour):
    return svg(disc(64, 64, 50, colour),
               path("M64 96 Q26 70 34 48 Q42 30 64 46 Q86 30 94 48 Q102 70 64 96 Z", "#e8607a"))


def shoe(colour):
    return svg(path("M16 82 Q18 50 40 46 L58 62 Q86 60 110 80 Q116 96 100 100 H22 Q14 96 16 82 Z", colour),
               line("M8 40 H34 M4 56 H26 M12 72 H24", "#9ec7d9", 5), rect(16, 96, 96, 8, 4, INK, stroke=False))


def bubble():
    return svg(path("M16 20 H112 Q120 20 120 28 V84 Q120 92 112 92 H56 L34 114 L38 92 H16 Q8 92 8 84 V28 Q8 20 16 20 Z",
                    "#ffffff"))


def can(colour):
    return svg(rect(34, 14, 60, 100, 12, colour), rect(40, 8, 48, 10, 4, "#c9c9d1"), rect(34, 46, 60, 30, 0, "#ffffff"),
               shine(48, 36, 4, 16, 0))


def bottle(colour):
    return svg(path("M52 8 H76 V36 Q98 48 98 70 V112 H30 V70 Q30 48 52 36 Z", colour),
               rect(38, 70, 52, 26, 4, "#f6f1e7"), rect(52, 4, 24, 10, 3, "#8a5a3a"))


def sushi():
    return svg('<ellipse cx="64" cy="82" rx="50" ry="26" fill="#ffffff" %s/>' % STROKE,
               path("M18 70 Q64 20 110 70 Q64 84 18 70 Z", "#f08a5d"),
               line("M44 54 Q50 66 46 74 M64 46 Q70 60 66 76 M84 54 Q88 66 84 74", "#ffd0b5", 4),
               rect(56, 62, 16, 44, 3, "#2f4f3a"))


def toilet_paper():
    return svg(rect(18, 30, 70, 76, 8, "#ffffff"), '<ellipse cx="88" cy="68" rx="22" ry="38" fill="#f1f1f1" %s/>' % STROKE,
               '<ellipse cx="88" cy="68" rx="8" ry="14" fill="#c9b8a6" %s/>' % STROKE, path("M18 106 H64 V118 H18 Z", "#ffffff"))


def ramen():
    return svg(line("M70 10 L98 58 M84 8 L104 54", "#b9875a", 5), path("M10 58 H118 Q114 112 64 114 Q14 112 10 58 Z", "#d9534f"),
               '<ellipse cx="64" cy="58" rx="54" ry="12" fill="#f5d27a" %s/>' % STROKE,
               line("M30 58 Q40 52 50 58 Q60 64 70 58 Q80 52 90 58", "#e8b84a", 3), disc(44, 56, 8, "#ffffff"),
               line("M24 84 H104", "#ffffff", 4))


def towel(colour):
    return svg(rect(20, 20, 88, 92, 10, colour), rect(20, 20, 88, 20, 10, shade(colour, 0.85)),
               line("M20 92 H108 M20 100 H108", "#ffffff", 4))


def tea():
    return svg(line("M50 34 Q42 24 50 12 M70 34 Q62 24 70 12", "#9ec7d9", 5),
               path("M18 46 H98 Q96 100 58 106 Q20 100 18 46 Z", "#7fbf7f"),
               line("M96 56 Q118 58 110 76 Q104 88 88 86", INK, 6), '<ellipse cx="58" cy="48" rx="40" ry="8" fill="#c9e6b0"/>')


def coal():
    return svg(path("M20 90 L34 50 L64 36 L96 46 L110 86 L80 104 L40 104 Z", "#3f3f46"),
               path("M34 50 L64 36 L58 66 Z", "#6b6b75", stroke=False), path("M64 36 L96 46 L76 72 L58 66 Z", "#56565f", stroke=False),
               disc(84, 86, 6, "#f08a3d", stroke=False), disc(46, 86, 4, "#f0c23d", stroke=False))


def paper_and_coal():
    return svg(rect(14, 24, 56, 76, 6, "#ffffff", extra='transform="rotate(-10 42 62)"'),
               line("M26 44 H56 M26 58 H56 M26 72 H50", "#c9c9d1", 4),
               path("M58 100 L66 72 L86 62 L108 70 L116 98 L96 112 L70 112 Z", "#3f3f46"))


def onigiri():
    return svg(path("M64 12 Q80 12 104 70 Q116 106 64 108 Q12 106 24 70 Q48 12 64 12 Z", "#ffffff"),
               rect(40, 76, 48, 32, 6, "#2f4f3a"))


def hud_shop():
    return svg(path("M18 44 H110 L102 112 H26 Z", "#f08a5d"), line("M44 56 V34 Q44 14 64 14 Q84 14 84 34 V56", INK, 7),
               text(64, 96, "$", 30))


def hud_gear():
    teeth = "".join(rect(56, 8, 16, 24, 4, "#9aa3b5", extra='transform="rotate(%d 64 64)"' % a) for a in range(0, 360, 45))
    return svg(teeth, disc(64, 64, 40, "#9aa3b5"), disc(64, 64, 14, "#f6f1e7"))


def hud_map():
    return svg(path("M10 28 L44 16 L84 28 L118 16 V100 L84 112 L44 100 L10 112 Z", "#c9e6b0"),
               line("M44 16 V100 M84 28 V112", shade("#c9e6b0", 0.6), 4),
               path("M64 36 Q82 36 82 54 Q82 68 64 88 Q46 68 46 54 Q46 36 64 36 Z", "#d9534f"), disc(64, 54, 7, "#ffffff"))


def hud_list():
    rows = "".join(rect(42, 28 + i * 26, 64, 14, 6, "#f6f1e7") + disc(28, 35 + i * 26, 8, "#7fbf7f") for i in range(3))
    return svg(rect(8, 10, 112, 108, 14, "#f0c75e"), rows)


def hud_tree(colour):
    return svg(rect(56, 70, 16, 44, 3, "#9b6b3f"), disc(64, 48, 36, colour), disc(40, 62, 20, shade(colour, 0.9)),
               disc(88, 62, 20, shade(colour, 0.9)), shine(52, 34, 10, 5))


def hud_video():
    return svg(rect(10, 24, 108, 80, 14, "#5b8dd9"), path("M50 44 L86 64 L50 84 Z", "#ffffff"))


def hud_mail():
    return svg(rect(10, 28, 108, 74, 10, "#ffffff"), line("M14 34 L64 72 L114 34", INK, 5), disc(102, 30, 12, "#d9534f"))


def hud_compass():
    return svg(disc(64, 64, 52, "#f6f1e7"), path("M64 18 L76 64 L64 110 L52 64 Z", "#d9534f"),
               path("M64 64 L76 64 L64 110 L52 64 Z", "#9aa3b5", stroke=False), disc(64, 64, 6, INK, stroke=False))


def hud_alarm():
    return svg(line("M30 110 L40 96 M98 110 L88 96", INK, 6), disc(28, 30, 14, "#f5c542"), disc(100, 30, 14, "#f5c542"),
               disc(64, 68, 44, "#ffffff"), line("M64 68 V42 M64 68 L82 78", INK, 6), text(64, 22, "z", 22, "#7fb0d9"))


def hud_crown(colour):
    return svg(path("M14 98 L20 36 L44 64 L64 24 L84 64 L108 36 L114 98 Z", colour), rect(14, 94, 100, 16, 4, shade(colour, 0.8)),
               disc(64, 24, 7, "#e8607a"), disc(20, 36, 6, "#5b8dd9"), disc(108, 36, 6, "#5b8dd9"))


def ids(content, table):
    """The Id column of a content table."""
    with open(os.path.join(content, "Configs", table), encoding="utf-8", newline="") as f:
        return [row["Id"] for row in csv.DictReader(f, delimiter="\t") if row.get("Id")]


def icons(content):
    """Every icon: its path under content/ (no extension) and its SVG text."""
    out = {}
    ui = "Sprites/IconUI/"
    gold, silver, rose = "#f5c542", "#8fd0e8", "#f29bb4"
    worlds = {1: gold, 2: silver, 3: rose}
    for w, c in worlds.items():
        out[ui + "Icon_UI_Coin_Top%d" % w] = coin(c)
        out[ui + "Icon_UI_Hotel%d" % w] = house("#f6e7c8", ("#d9534f", "#5b8dd9", "#b06ad9")[w - 1], w)
    out[ui + "Icon_UI_Coin"] = coin(gold)
    out[ui + "Icon_UI_Coin_Bonus"] = coin(gold, "+")
    out[ui + "Icon_UI_Cash"] = banknotes("#6cc070")
    out["Sprites/CashIcon"] = banknotes("#6cc070")
    out["Sprites/CashIcon2"] = banknotes("#5bb0c9")
    out[ui + "Icon_UI_Gem"] = gem("#e8607a")
    out[ui + "Icon_UI_Clover"] = clover("#5fbf4f")
    out[ui + "Icon_UI_BuffSpeedStaff"] = bolt("#f5c542")
    out[ui + "Icon_UI_Mount"] = skateboard("#5b8dd9")
    out[ui + "Icon_UI_MountItem"] = wheel("#f08a5d")
    out[ui + "Icon_UI_Skin"] = shirt("#e8607a")
    out[ui + "Icon_UI_Pet"] = paw("#f0a860")
    out[ui + "Icon_UI_Pass"] = ticket("#b06ad9", "★")
    out[ui + "Icon_UI_LiveOpsItem1"] = gift("#5b8dd9", "#f5c542")
    out[ui + "Icon_UI_LiveOpsItem2"] = gift("#e8607a", "#ffffff")
    out[ui + "Icon_UI_LiveOpsPoint"] = star("#f5c542")
    out[ui + "Icon_UI_NoAds"] = no_ads()
    out[ui + "Icon_UI_Fallback"] = question()
    out[ui + "Icon_UI_TicketSilver"] = ticket("#c9ced9", "S")
    out[ui + "Icon_UI_TicketGold"] = ticket("#f5c542", "G")
    out[ui + "Icon_UI_TicketSilverGold"] = ticket("#e0c9a0", "SG")
    out[ui + "Icon_UI_OskrelToken"] = coin("#9b7fe0", "O")
    out[ui + "Icon_UI_SEIToken"] = coin("#e05f7f", "S")
    out[ui + "Icon_UI_QuorToken"] = coin("#4fb5a8", "Q")
    # Supplies and the bubble a guest asks with.
    out[ui + "Bubble_Request"] = bubble()
    out[ui + "Icon_UI_SodaCan"] = can("#d9534f")
    out[ui + "Icon_UI_Sake"] = bottle("#7fb0d9")
    out[ui + "Icon_UI_Sushi"] = sushi()
    out[ui + "Icon_UI_ToiletPaper"] = toilet_paper()
    out[ui + "Icon_UI_Ramen"] = ramen()
    out[ui + "Icon_UI_Towel"] = towel("#7fc6d9")
    out[ui + "Icon_UI_Tea"] = tea()
    out[ui + "Icon_UI_SaunaCoal"] = coal()
    out[ui + "Icon_UI_PaperAndCoal"] = paper_and_coal()
    out[ui + "Icon_UI_Onigiri"] = onigiri()
    # Quests.
    out[ui + "Icon_Quest_Checkin"] = bell("#f5c542")
    out[ui + "Icon_Quest_Sauna"] = steam_bucket("#c98a5a")
    out[ui + "Icon_Quest_CleanRoom"] = broom("#f0c75e")
    out[ui + "Icon_Quest_Cleaner"] = person("#7fb0d9", "mop")
    out[ui + "Icon_Quest_UnlockRoom"] = bed("#9b6b3f", "#e8607a", "#f6e7c8")
    out[ui + "Icon_Quest_UnlockArea"] = padlock("#f5c542", open_=True)
    out[ui + "Icon_Quest_Upgrade"] = arrow_up("#5fbf4f")
    # Skills.
    out[ui + "Icon_Skill_Tip"] = heart_coin(gold)
    out[ui + "Icon_Skill_Speed"] = shoe("#5b8dd9")
    out[ui + "Icon_Skill_Income"] = coin_stack(gold)
    out[ui + "Icon_Skill_CleanSpeed"] = broom("#7fc6d9")
    out[ui + "Icon_Skill_CleanRadius"] = ripple("#7fc6d9")
    out[ui + "Icon_Skill_CashRadius"] = magnet()
    out[ui + "Icon_Skill_Carry"] = boxes("#c98a5a")
    # HUD buttons.
    out[ui + "Icon_Hud_Shop"] = hud_shop()
    out[ui + "Icon_Hud_Settings"] = hud_gear()
    out[ui + "Icon_Hud_Map"] = hud_map()
    out[ui + "Icon_Hud_Quests"] = hud_list()
    out[ui + "Icon_Hud_Skills"] = hud_tree("#5fbf4f")
    out[ui + "Icon_Hud_Ads"] = hud_video()
    out[ui + "Icon_Hud_Mail"] = hud_mail()
    out[ui + "Icon_Hud_Hotels"] = house("#f6e7c8", "#d9534f")
    out[ui + "Icon_Hud_Premium"] = hud_crown("#f5c542")
    out[ui + "Icon_Hud_Compass"] = hud_compass()
    out[ui + "Icon_Hud_Wake"] = hud_alarm()
    out[ui + "Icon_Hud_VIP"] = hud_crown("#b06ad9")
    # Collections: one colour each, from one wheel so that neighbours differ.
    skins = ids(content, "ConfigSkin.tsv")
    for i, skin in enumerate(skins):
        out["Sprites/IconSkin/Icon_Skin_" + skin] = shirt(hue(i, len(skins), offset=0.02))
    mounts = ids(content, "ConfigMount.tsv")
    for i, mount in enumerate(mounts):
        out["Sprites/IconMount/Icon_Mount_" + mount] = (skateboard if i % 2 == 0 else scooter)(
            hue(i, len(mounts), offset=0.55))
    fur = ("#f0a860", "#8a8a96", "#f6f1e7", "#4a4a52", "#e0c08a", "#c97a4a")
    for i, pet in enumerate(ids(content, "ConfigPet.tsv")):
        out["Sprites/IconPet/Icon_Pet_" + pet] = cat_face(fur[i % len(fur)])
    for w, back in worlds.items():
        for look in range(16):
            out["Sprites/IconRoomUpgrade/Icon_Room_%d_%d" % (look, w)] = bed(
                "#9b6b3f" if look < 8 else "#5a4a6a", hue(look, 16, 0.55, 0.9), shade(back, 1.6))
    live = "Sprites/IconLiveOps/"
    themes = {"Mouse": "#a0a0aa", "HLW": "#f08a3d", "Xmas": "#d9534f", "NewYear": "#f5c542", "LNY": "#e04a3a",
              "Valentine": "#f29bb4"}
    for name, c in themes.items():
        out[live + "Icon_Bug_" + name] = bug(c)
    for i, c in enumerate(("#f5c542", "#c9ced9", "#d99a5a", "#8fd0e8", "#b06ad9"), start=1):
        out[live + "Icon_Badge_%d" % i] = medal(c, i)
        out[live + "Icon_Leaderboard_Prize_%d" % i] = trophy(c, i)
    out[live + "Icon_CleanPoint"] = star("#7fc6d9")
    out[live + "Icon_Poison"] = bottle("#8fd05a")
    out[live + "Icon_Chemical"] = bottle("#b06ad9")
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    for rel, text_ in sorted(icons(content).items()):
        target = os.path.join(content, rel + ".svg")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(text_)
        # The vector source replaces any bitmap of the same name.
        png = os.path.join(content, rel + ".png")
        if os.path.exists(png):
            os.remove(png)


if __name__ == "__main__":
    main()
