#!/usr/bin/env python3
"""Prints which folders of src/ include which, and fails on an include that
points up the layers (platform at the bottom, shell and main.cpp at the top).

    tests/layers/include_graph.py [SRC]
"""
import pathlib
import re
import sys

LAYERS = ["platform", "text", "vars", "eval", "output", "commands", "shell"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path, src):
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else "main"


def rank(folder):
    return LAYERS.index(folder) if folder in LAYERS else len(LAYERS)


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parents[2] / "src")
    edges = {}
    upward = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cc", ".cpp"):
            continue
        source = folder_of(path, src)
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            folder = target.split("/")[0] if "/" in target else source
            if folder == source:
                continue
            edges.setdefault((source, folder), 0)
            edges[(source, folder)] += 1
            if rank(folder) > rank(source):
                upward.append(f"{path.relative_to(src)} includes {target}")
    for (source, folder), count in sorted(edges.items(),
                                          key=lambda e: (-rank(e[0][0]), rank(e[0][1]))):
        print(f"{source:>8} -> {folder:<8} {count}")
    for line in upward:
        print("upward:", line, file=sys.stderr)
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
