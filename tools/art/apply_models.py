#!/usr/bin/env python3
"""Points the templates' built-in shapes at the models that make_models.py builds.

A part keeps its place, scale, colour and every reference the game holds to it; only its
MeshRenderer gains a "_model" field, so the game draws the model in the shape's space instead of
the bare shape (and falls back to the shape if the model is missing). Run it again after adding
templates or rules; it changes nothing that is already right.

    tools/art/apply_models.py [content-folder]
"""
import glob
import json
import os
import sys

# (part name, shape, test on the part's parent chain and template) -> model
def any_place(parents, template):
    return True


def in_walls(parents, template):
    return bool(parents) and parents[-1].startswith("Walls")


def inside_room(parents, template):
    return "Inside" in parents


def character(parents, template):
    return template.get("character", False)


RULES = [
    ("Torso", "Capsule", any_place, "Character/Body"),
    ("Head", "Sphere", character, "Character/Head"),
    ("Sleeve", "Box", any_place, "Character/Arm"),
    ("Body", "Box", in_walls, "Place/Walls"),
    ("Roof1", "Box", any_place, "Place/Roof"),
    ("Roof2", "Box", any_place, "Place/Roof"),
    ("Roof3", "Box", any_place, "Place/Roof"),
    ("Roof", "Box", any_place, "Place/Roof"),
    ("Door", "Box", any_place, "Place/Door"),
    ("Window", "Box", any_place, "Place/Window"),
    ("Frame", "Box", inside_room, "Furniture/Bed"),
    ("Bath", "Cylinder", any_place, "Furniture/Tub"),
    ("Plant", "Capsule", any_place, "Furniture/Plant"),
    ("Bench", "Box", any_place, "Furniture/Bench"),
    ("Stove", "Box", any_place, "Furniture/Stove"),
    ("Crown", "Sphere", any_place, "Nature/Crown"),
    ("Ground", "Plane", any_place, "Ground/Lawn"),
    ("Path", "Box", any_place, "Ground/Path"),
]


def renderers(node, parents):
    for c in node.get("components", []):
        if c.get("type") == "MeshRenderer":
            yield node, c, parents
    for child in node.get("children", []):
        yield from renderers(child, parents + [node.get("name", "")])


def apply(doc):
    all_parts = []
    for root in [doc["root"]] if "root" in doc else doc["objects"]:
        all_parts += list(renderers(root, []))
    # A template with a capsule torso is a person: its ball head gets a face.
    template = {"character": any(n.get("name") == "Torso" and c.get("fields", {}).get("_shape") == "Capsule"
                                 for n, c, _ in all_parts)}
    changed = False
    for node, comp, parents in all_parts:
        fields = comp.setdefault("fields", {})
        shape = fields.get("_shape", "Box")
        shape = "Box" if shape == "Cube" else shape
        for name, want_shape, test, model in RULES:
            if node.get("name") == name and shape == want_shape and test(parents, template):
                if fields.get("_model") != model:
                    fields["_model"] = model
                    changed = True
                break
    return changed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    files = glob.glob(os.path.join(content, "Prefab", "**", "*.json"), recursive=True)
    files += glob.glob(os.path.join(content, "Scenes", "*.json"))
    for path in sorted(files):
        with open(path, encoding="utf-8") as f:
            raw = f.read()
        try:
            doc = json.loads(raw)
        except ValueError:
            continue
        if not isinstance(doc, dict) or ("root" not in doc and "objects" not in doc) or not apply(doc):
            continue
        second = raw.split("\n", 2)[1] if "\n" in raw else ""
        indent = len(second) - len(second.lstrip(" ")) or 1
        tail = "\n" if raw.endswith("\n") else ""
        # A file laid out by hand is left for a person to edit: rewriting it would bury the change.
        if json.dumps(json.loads(raw), indent=indent, ensure_ascii=False) + tail != raw:
            print("apply_models: %s is laid out by hand; set its models there" % path, file=sys.stderr)
            continue
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(json.dumps(doc, indent=indent, ensure_ascii=False) + tail)


if __name__ == "__main__":
    main()
