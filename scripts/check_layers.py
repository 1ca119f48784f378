#!/usr/bin/env python3
"""Fails on any include that points up a layer: platform < kit < game < server < app.

Each layer may include its own files and those of the layers below it. Prints every upward
include as FILE:LINE: message, and exits 1 when there is one. Usage: check_layers.py [ROOT]
"""
import os
import re
import sys

LAYERS = ["platform", "kit", "game", "server", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def layer_of(path):
    first = path.replace("\\", "/").split("/", 1)[0]
    return first if first in RANK else None


def check(root):
    problems = []
    for layer in LAYERS:
        top = os.path.join(root, layer)
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if not target.startswith(tuple(l + "/" for l in LAYERS)):
                            # a path relative to the file itself stays in its folder or below it
                            # unless it climbs out with ".."
                            resolved = os.path.normpath(os.path.join(os.path.dirname(rel), target))
                            target = resolved.replace(os.sep, "/")
                        other = layer_of(target)
                        if other is not None and RANK[other] > RANK[layer]:
                            problems.append(f"{rel}:{number}: {layer}/ includes {m.group(1)} "
                                            f"from the {other}/ layer above it")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = check(os.path.abspath(root))
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} include(s) point up a layer "
              f"(order: {' < '.join(LAYERS)})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
