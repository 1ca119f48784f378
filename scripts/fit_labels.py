#!/usr/bin/env python3
"""Lets every label of the UI templates shrink to fit its box.

A label keeps its designed font size while its text fits; a longer translation (French and
Vietnamese run longer than English) shrinks it, down to half that size, instead of overflowing
or breaking a word. The script sets the label's auto-size fields where a template has not set
them itself, so a label that chose its own sizes keeps them. Idempotent: running it again
changes nothing. Rewrites only the files it changes, in each template's own layout.

    scripts/fit_labels.py [template-folder ...]    (default: content/Prefab/UI)
"""
import json
import os
import sys

DEFAULT_SIZE = 36.0  # the label's own default when a template gives none
MIN_SIZE = 10.0


def fit(node):
    changed = False
    for comp in node.get("components", []):
        if comp.get("type") != "Text":
            continue
        fields = comp.setdefault("fields", {})
        if "enableAutoSizing" in fields:
            continue
        size = float(fields.get("fontSize", DEFAULT_SIZE))
        fields["enableAutoSizing"] = True
        fields["fontSizeMax"] = size
        fields["fontSizeMin"] = max(MIN_SIZE, round(size * 0.5))
        changed = True
    for child in node.get("children", []):
        changed |= fit(child)
    return changed


def main(folders):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folders = folders or [os.path.join(root, "content", "Prefab", "UI")]
    for folder in folders:
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            data = json.loads(text)
            if "root" in data and fit(data["root"]):
                # Keep the file's own layout: one line, or one-space indents.
                one_line = "\n" not in text.strip()
                out = json.dumps(data, indent=None if one_line else 1, ensure_ascii=False)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(out + ("\n" if text.endswith("\n") else ""))
                print("fitted", os.path.relpath(path, root))


if __name__ == "__main__":
    main(sys.argv[1:])
