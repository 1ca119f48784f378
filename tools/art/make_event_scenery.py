#!/usr/bin/env python3
"""Writes the live-event variants of world 1's static scenery from the normal one.

The variant replaces the normal scenery while the event runs, so it keeps every object of it with
the same place and the same obstacles (the walkable grid and every path stay as they were) and only
changes looks or adds decorations without obstacles, out of the guests' ways.

    python3 tools/art/make_event_scenery.py [content-dir]

Deterministic: run on an unchanged tree it leaves `git status` clean.
"""
import copy
import json
import os
import sys


def renderer(shape, colour, model=None):
    fields = {"_shape": shape, "_color": list(colour), "_lit": True}
    if model:
        fields["_model"] = model
    return {"type": "MeshRenderer", "fields": fields}


def part(name, position, scale, shape, colour, model=None, rotation=None):
    p = {"name": name, "position": list(position)}
    if rotation:
        p["rotation"] = list(rotation)
    p["scale"] = list(scale)
    p["components"] = [renderer(shape, colour, model)]
    return p


def group(name, position, children):
    return {"name": name, "position": list(position), "children": children,
            "components": [{"type": "DistanceCullable", "fields": {"_cullMode": "DisableRenderer"}}]}


RED, GREEN, GOLD, BLUE, SNOW = (0.85, 0.16, 0.15, 1), (0.16, 0.6, 0.28, 1), (0.98, 0.8, 0.25, 1), \
    (0.25, 0.45, 0.85, 1), (0.96, 0.97, 1.0, 1)


def xmas_tree(name, position, height):
    """A fir with baubles and a star, with parcels at its foot."""
    parts = [part("Fir", (0, height / 2, 0), (height * 0.55, height / 2, height * 0.55), "Cylinder",
                  (0.12, 0.45, 0.22, 1), "Nature/XmasTree")]
    parcels = [((0.75, 0.2, -0.55), 0.42, RED, 15), ((-0.7, 0.17, -0.6), 0.34, BLUE, -20),
               ((0.1, 0.22, -0.9), 0.46, GREEN, 40), ((-0.35, 0.14, -1.15), 0.28, GOLD, 5)]
    for i, (p, size, colour, turn) in enumerate(parcels):
        parts.append(part("Present%d" % i, p, (size, size * 0.9, size), "Box", colour, "Nature/Present",
                          rotation=(0, turn, 0)))
    return group(name, position, parts)


def snowman(name, position):
    return group(name, position, [
        part("Base", (0, 0.4, 0), (0.8, 0.8, 0.8), "Sphere", SNOW),
        part("Middle", (0, 1.0, 0), (0.58, 0.58, 0.58), "Sphere", SNOW),
        part("Head", (0, 1.45, 0), (0.4, 0.4, 0.4), "Sphere", SNOW),
        part("Nose", (0, 1.45, -0.24), (0.07, 0.07, 0.2), "Box", (0.95, 0.5, 0.12, 1)),
        part("Scarf", (0, 1.24, 0), (0.46, 0.08, 0.46), "Cylinder", RED),
        part("Hat", (0, 1.72, 0), (0.26, 0.14, 0.26), "Cylinder", (0.12, 0.1, 0.1, 1)),
    ])


def xmas(static):
    root = copy.deepcopy(static["root"])
    root["name"] = "Moorvale1_Static_Xmas"
    lamp = 0
    for obj in root["children"]:
        for child in obj.get("children", []):
            for comp in child.get("components", []):
                if comp.get("type") != "MeshRenderer":
                    continue
                fields = comp["fields"]
                # Snow on every crown; the lamps alternate red and green along the drive.
                if child["name"] == "Crown":
                    fields["_model"] = "Nature/SnowyCrown"
                elif child["name"] == "Light":
                    fields["_color"] = list(RED if lamp % 2 == 0 else GREEN)
                    lamp += 1
    # On the lawn before the first rooms and beside the drive's start, where no one walks.
    root["children"].append(xmas_tree("XmasTree", (-3.6, 0, -5.6), 3.2))
    root["children"].append(snowman("Snowman", (-8.2, 0, -6.5)))
    root["children"].append(xmas_tree("XmasTreeSmall", (6.2, 0, -10.5), 2.0))
    return {"root": root}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    prefab = os.path.join(content, "Prefab")
    with open(os.path.join(prefab, "Moorvale1_Static.json")) as f:
        static = json.load(f)
    with open(os.path.join(prefab, "Moorvale1_Static_Xmas.json"), "w") as f:
        json.dump(xmas(static), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
