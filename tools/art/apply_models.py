#!/usr/bin/env python3
"""Points the templates' built-in shapes at the models that make_models.py builds.

A part keeps its place, scale, colour and every reference the game holds to it; only its
MeshRenderer gains a "_model" field, so the game draws the model in the shape's space instead of
the bare shape (and falls back to the shape if the model is missing). Where a model draws a
thing's small parts too (a car's lights, a bundle's band), those parts lose their MeshRenderer and
keep everything else. Run it again after adding templates or rules; it changes nothing that is
already right.

    tools/art/apply_models.py [content-folder]
"""
import glob
import json
import os
import re
import sys

# Tests on a part: its parent chain (names, root first) and what is known of its template.
def any_place(parents, template):
    return True


def in_walls(parents, template):
    return bool(parents) and parents[-1].startswith("Walls")


def inside_room(parents, template):
    return "Inside" in parents


def character(parents, template):
    return template["character"]


def person(parents, template):
    return not template["pet"]


def pet(parents, template):
    return template["pet"]


def penguin(parents, template):
    # The upright pet keeps its plain body: a four-legged one would not fit it.
    return template["pet"] and "Beak" in template["names"]


def pet_on_legs(parents, template):
    return template["pet"] and not penguin(parents, template)


def snowed(parents, template):
    # The Xmas scenery (make_event_scenery.py) has snow on its trees.
    return template["xmas"]


def world(n):
    return lambda parents, template: template["world"] == n


def named(prefix):
    return lambda parents, template: template["name"].startswith(prefix)


def under(name):
    return lambda parents, template: bool(parents) and parents[-1] == name


def both(a, b):
    return lambda parents, template: a(parents, template) and b(parents, template)


# (part name, shape or None for any, test, model or None to draw the bare shape, sibling parts the
# model draws too). The first rule whose name, shape and test match a part decides it. The sibling
# parts named next lose their MeshRenderer: the model carries their look, and they keep their place
# in the tree for everything else that refers to them.
RULES = [
    # Pets first: their torsos are capsules too, but they are not people.
    ("Torso", "Capsule", penguin, None, []),
    ("Torso", "Sphere", pet, "Pet/Body", []),
    ("Torso", "Capsule", pet_on_legs, "Pet/BodyTall", []),
    # A pet's head keeps its plain shape: a model of its own would be one more draw call in every
    # frame the pet follows the player through, and its face is a few pixels at the usual distance.
    ("Head", None, pet, None, []),
    ("Torso", "Capsule", person, "Character/Body", []),
] + [
    # The player's skins are torsos of their own, one shown at a time.
    ("Torso%d" % i, "Capsule", person, "Character/Body", []) for i in range(1, 9)
] + [
    ("Head", "Sphere", character, "Character/Head", []),
    ("Sleeve", "Box", any_place, "Character/Arm", []),
    # Worlds 2 and 3 build in their own ways.
    ("Body", "Box", both(in_walls, world(2)), "Place/WallsTimber", []),
    ("Body", "Box", both(in_walls, world(3)), "Place/WallsLog", []),
    ("Body", "Box", in_walls, "Place/Walls", []),
    ("Hall", "Box", world(2), "Place/WallsTimber", []),
    ("Hall", "Box", world(3), "Place/WallsLog", []),
    ("Hall", "Box", any_place, "Place/Walls", []),
    ("Booth", "Box", world(2), "Place/WallsTimber", []),
    ("Booth", "Box", world(3), "Place/WallsLog", []),
    ("Booth", "Box", any_place, "Place/Walls", []),
] + [
    (roof, "Box", test, model, [])
    for roof in ("Roof1", "Roof2", "Roof3", "Roof", "BoothRoof")
    for test, model in ((world(2), "Place/RoofTiled"), (world(3), "Place/RoofSnowy"), (any_place, "Place/Roof"))
] + [
    # Doors and windows share one model (their colours tell them apart): one draw for both.
    ("Door", "Box", any_place, "Place/Opening", []),
    ("Window", "Box", any_place, "Place/Opening", []),
    ("Frame", "Box", inside_room, "Furniture/Bed", []),
    ("Bath", "Cylinder", any_place, "Furniture/Tub", []),
    ("Plant", "Capsule", any_place, "Furniture/Plant", []),
    ("Bench", "Box", any_place, "Furniture/Bench", []),
    ("Stove", "Box", any_place, "Furniture/Stove", []),
    ("Crown", "Sphere", snowed, "Nature/SnowyCrown", []),
    ("Crown", "Sphere", world(2), "Nature/BlossomCrown", []),
    ("Crown", "Sphere", world(3), "Nature/SnowyCrown", []),
    ("Crown", "Sphere", any_place, "Nature/Crown", []),
    ("Ground", "Plane", any_place, "Ground/Lawn", ["Path"]),
    ("Light", "Sphere", both(world(2), lambda parents, template: bool(parents) and parents[-1].startswith("Lamp")),
     "Prop/Lantern", []),
    ("Chassis", "Box", any_place, "Vehicle/Car", ["LightL", "LightR", "TailL", "TailR"]),
    ("Cabin", "Box", any_place, "Vehicle/Cabin", ["Windshield", "Rear"]),
    ("Notes", "Box", any_place, "Prop/Cash", ["Band"]),
    ("Deck", "Box", named("Skateboard"), "Mount/Skateboard", []),
    ("Seat", "Box", named("XmasSleigh"), "Mount/Sleigh", ["Trim"]),
    # The lift and the garages are built of the same walls as the rooms: one model for them all.
    ("Shaft", "Box", both(named("Elevator"), world(2)), "Place/WallsTimber", []),
    ("Shaft", "Box", both(named("Elevator"), world(3)), "Place/WallsLog", []),
    ("Shaft", "Box", named("Elevator"), "Place/Walls", []),
    ("Desk", "Box", named("Reception"), "Furniture/Desk", []),
] + [
    (wall, "Box", both(named("Parking"), test), model, [])
    for wall in ("WallL", "WallR", "WallB", "Header")
    for test, model in ((world(2), "Place/WallsTimber"), (world(3), "Place/WallsLog"), (any_place, "Place/Walls"))
] + [
    ("Panel", "Box", both(named("Parking"), under("Door")), "Place/RollerDoor", ["Slat0", "Slat1", "Slat2"]),
    ("Model", None, both(named("Bonus"), under("Spot")), "Prop/BonusToken", []),
    ("Body", "Sphere", named("Bug_"), "Nature/Bug", []),
]


def renderers(node, parents, parent):
    for c in node.get("components", []):
        if c.get("type") == "MeshRenderer":
            yield node, c, parents, parent
    for child in node.get("children", []):
        yield from renderers(child, parents + [node.get("name", "")], node)


def names(node):
    yield node.get("name", "")
    for child in node.get("children", []):
        yield from names(child)


def template_of(doc, roots, all_parts, path):
    """What the rules need to know of a template: its name, world, and whether it is a person or
    a pet (a pet template has a torso, a head and ears or a tail, and lives under PetModel or is a
    world's Pet0)."""
    base = os.path.basename(path)
    match = re.search(r"Moorvale([123])", path)
    every = {n for r in roots for n in names(r)}
    is_pet = "PetModel" in path.replace(os.sep, "/").split("/") or base.startswith("Pet")
    return {
        "name": roots[0].get("name", "") if "root" in doc else base,
        "world": int(match.group(1)) if match else 1,
        "pet": is_pet,
        "xmas": "Xmas" in base,
        "names": every,
        # A template with a capsule torso is a person: its ball head gets a face.
        "character": not is_pet and any(n.get("name") == "Torso" and c.get("fields", {}).get("_shape") == "Capsule"
                                        for n, c, _, _ in all_parts),
    }


def fold(parent, sibling_names, where):
    """Takes the MeshRenderer off the named children of parent; returns whether any was taken."""
    changed = False
    for child in parent.get("children", []) if parent else []:
        if child.get("name") not in sibling_names:
            continue
        keep = []
        for c in child.get("components", []):
            if c.get("type") == "MeshRenderer" and "id" not in c:
                changed = True
                continue
            if c.get("type") == "MeshRenderer":
                print("apply_models: %s: %s's renderer is referred to; left as it is" % (where, child.get("name")),
                      file=sys.stderr)
            keep.append(c)
        if len(keep) != len(child.get("components", [])):
            child["components"] = keep
            if not keep:
                del child["components"]
    return changed


def apply(doc, path=""):
    roots = [doc["root"]] if "root" in doc else doc["objects"]
    all_parts = []
    for root in roots:
        all_parts += list(renderers(root, [], None))
    template = template_of(doc, roots, all_parts, path)
    changed = False
    for node, comp, parents, parent in all_parts:
        fields = comp.setdefault("fields", {})
        shape = fields.get("_shape", "Box")
        shape = "Box" if shape == "Cube" else shape
        for name, want_shape, test, model, folded in RULES:
            if node.get("name") != name or (want_shape and shape != want_shape) or not test(parents, template):
                continue
            if model is None and "_model" in fields:
                del fields["_model"]
                changed = True
            elif model is not None and fields.get("_model") != model:
                fields["_model"] = model
                changed = True
            if folded and fold(parent, folded, path):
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
        if not isinstance(doc, dict) or ("root" not in doc and "objects" not in doc) or not apply(doc, os.path.relpath(path, content)):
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
