#!/usr/bin/env python3
"""The art tools: the committed models and templates are what the scripts write, and the model
rules pick the right model for people, pets and each world, drawing small parts with their
carrier without losing any object the game refers to."""
import copy
import filecmp
import importlib.util
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "tools", "art")


def load(name):
    spec = importlib.util.spec_from_file_location(name, os.path.join(ART, name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


apply_models = load("apply_models")


def renderer(shape, model=None, rid=None):
    c = {"type": "MeshRenderer", "fields": {"_shape": shape, "_color": [1, 1, 1, 1]}}
    if model:
        c["fields"]["_model"] = model
    if rid:
        c["id"] = rid
    return c


def part(name, shape, pid, model=None, rid=None):
    return {"name": name, "id": pid, "components": [renderer(shape, model, rid)]}


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def model_of(doc, name):
    for c in find(doc["root"], name).get("components", []):
        if c.get("type") == "MeshRenderer":
            return c["fields"].get("_model")
    return "no renderer"


class Rules(unittest.TestCase):
    def test_people_pets_and_worlds_get_their_own_models(self):
        person = {"root": {"name": "Guest", "children": [part("Torso", "Capsule", 2), part("Head", "Sphere", 3)]}}
        # A pet's torso is a capsule too; one that was once taken for a person wears its face.
        pet = {"root": {"name": "PetModel_Dog", "children": [part("Torso", "Capsule", 2, "Character/Body"),
                                                             part("Head", "Sphere", 3, "Character/Head")]}}
        penguin = {"root": {"name": "PetModel_Penguin", "children": [
            part("Torso", "Capsule", 2, "Character/Body"), part("Beak", "Box", 3)]}}

        def room(world):
            return {"root": {"name": "Room0", "children": [
                {"name": "Walls1", "id": 2, "children": [part("Body", "Box", 3)]}, part("Roof1", "Box", 4)]}}

        cases = [
            (person, "Prefab/Guest.json", {"Torso": "Character/Body", "Head": "Character/Head"}),
            (pet, "Prefab/PetModel/Prefab_Pet_2.json", {"Torso": "Pet/BodyTall", "Head": None}),
            (penguin, "Prefab/PetModel/Prefab_Pet_5.json", {"Torso": None}),
            (room(1), "Prefab/Moorvale1/Room0.json", {"Body": "Place/Walls", "Roof1": "Place/Roof"}),
            (room(2), "Prefab/Moorvale2/Room0.json", {"Body": "Place/WallsTimber", "Roof1": "Place/RoofTiled"}),
            (room(3), "Prefab/Moorvale3/Room0.json", {"Body": "Place/WallsLog", "Roof1": "Place/RoofSnowy"}),
        ]
        for doc, path, want in cases:
            apply_models.apply(doc, path)
            for name, model in want.items():
                self.assertEqual(model_of(doc, name), model, "%s: %s" % (path, name))

    def test_a_model_drawing_its_neighbours_takes_only_their_unreferenced_renderers(self):
        car = {"root": {"name": "Car", "id": 1, "children": [{"name": "Body", "id": 10, "children": [
            part("Chassis", "Box", 11), part("LightL", "Box", 12), part("LightR", "Box", 13, rid=14),
            part("Wheel0", "Cylinder", 15), part("Cabin", "Box", 16), part("Windshield", "Box", 17)]}]}}
        self.assertTrue(apply_models.apply(car, "Prefab/Car.json"))
        self.assertEqual(model_of(car, "Chassis"), "Vehicle/Car")
        self.assertEqual(model_of(car, "Cabin"), "Vehicle/Cabin")
        # Drawn by the body and the cabin now: no renderer, the object and its id kept.
        for name, pid in (("LightL", 12), ("Windshield", 17)):
            self.assertEqual(model_of(car, name), "no renderer")
            self.assertEqual(find(car["root"], name)["id"], pid)
        # A renderer something refers to stays, and the turning wheel stays a part.
        self.assertEqual(model_of(car, "LightR"), None)
        self.assertEqual(model_of(car, "Wheel0"), None)
        again = copy.deepcopy(car)
        self.assertFalse(apply_models.apply(again, "Prefab/Car.json"), "a second run changes nothing")
        self.assertEqual(again, car)


class Committed(unittest.TestCase):
    def test_the_committed_models_and_templates_are_what_the_scripts_write(self):
        content = os.path.join(ROOT, "content")
        with tempfile.TemporaryDirectory() as tmp:
            copy_dir = os.path.join(tmp, "content")
            for sub in ("Models", "Prefab", "Scenes"):
                shutil.copytree(os.path.join(content, sub), os.path.join(copy_dir, sub))
            for script in ("make_models.py", "apply_models.py", "make_event_scenery.py"):
                subprocess.run([sys.executable, os.path.join(ART, script), copy_dir], check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for sub in ("Models", "Prefab", "Scenes"):
                for here, _, files in os.walk(os.path.join(copy_dir, sub)):
                    for f in files:
                        written = os.path.join(here, f)
                        shipped = os.path.join(content, os.path.relpath(written, copy_dir))
                        self.assertTrue(os.path.exists(shipped), "not committed: " + shipped)
                        self.assertTrue(filecmp.cmp(written, shipped, shallow=False),
                                        "out of date, run tools/art: " + shipped)

    def test_every_model_a_template_names_is_shipped(self):
        content = os.path.join(ROOT, "content")
        missing = []
        for sub in ("Prefab", "Scenes"):
            for here, _, files in os.walk(os.path.join(content, sub)):
                for f in files:
                    if not f.endswith(".json"):
                        continue
                    with open(os.path.join(here, f), encoding="utf-8") as fh:
                        text = fh.read()
                    for name in set(re.findall(r'"_model":\s*"([^"]+)"', text)):
                        if not os.path.exists(os.path.join(content, "Models", name + ".glb")):
                            missing.append("%s: %s" % (os.path.join(sub, f), name))
        self.assertEqual(missing, [], "drawn as bare shapes: a model the template names is not shipped")


if __name__ == "__main__":
    unittest.main()
