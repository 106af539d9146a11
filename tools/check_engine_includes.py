#!/usr/bin/env python3
"""Checks the include graph between the engine's folders.

Each folder under engine/ is a node (engine/backend/<name> is a node of its own, apart from
engine/backend); an include from a file of one folder of a file of another is an edge. The
graph is printed, then the script fails when:
  - two or more folders reach each other through their includes (a cycle), naming the
    include lines that close it;
  - an SDL header is included outside engine/backend/sdl (and its tests).

Usage: check_engine_includes.py [REPO_ROOT]   (default: the folder above tools/)
"""

import os
import re
import sys
from collections import defaultdict

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SDL_INCLUDE = re.compile(r"^\s*#\s*include\s*[<\"](SDL[^>\"]*)[>\"]")
# Where SDL may be named: the SDL backend and the tests of it.
SDL_FOLDERS = ("engine/backend/sdl/", "tests/engine/backend/sdl/")
SKIPPED_DIRS = {".git", "build"}


def sources(root, top):
    """Repository-relative paths of the sources under root/top, sorted."""
    found = []
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS)
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def engine_folder(path):
    """The engine folder a repository path belongs to, or None outside engine/."""
    parts = path.split("/")
    if len(parts) < 3 or parts[0] != "engine":
        return None
    if parts[1] == "backend" and len(parts) > 3:
        return "backend/" + parts[2]
    return parts[1]


def resolve(root, including, included):
    """The repository path an include names: next to the including file first, then from the
    repository root (the include path every target has)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), included)).replace(os.sep, "/")
    if not beside.startswith("..") and os.path.isfile(os.path.join(root, beside)):
        return beside
    return os.path.normpath(included).replace(os.sep, "/")


def read_lines(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
        return handle.read().splitlines()


def folder_graph(root):
    """{(from, to): ["file:line -> included", ...]} for includes between engine folders, and
    the set of all engine folders with sources."""
    edges = defaultdict(list)
    folders = set()
    for path in sources(root, "engine"):
        source_folder = engine_folder(path)
        folders.add(source_folder)
        for number, line in enumerate(read_lines(root, path), 1):
            match = QUOTED_INCLUDE.match(line)
            if not match:
                continue
            target = resolve(root, path, match.group(1))
            target_folder = engine_folder(target)
            if target_folder is not None and target_folder != source_folder:
                edges[(source_folder, target_folder)].append(f"{path}:{number} -> {match.group(1)}")
    return edges, folders


def strongly_connected(nodes, edges):
    """Tarjan's components of the graph, each a sorted list, in a stable order."""
    successors = defaultdict(list)
    for (a, b) in sorted(edges):
        successors[a].append(b)
    index = {}
    low = {}
    stack = []
    on_stack = set()
    components = []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in successors[node]:
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            components.append(sorted(component))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return components


def layers(nodes, edges):
    """Folders by depth: 0 for those that include no other folder, then one more than the
    deepest folder each includes. Only meaningful without cycles."""
    depth = {}

    def depth_of(node):
        if node not in depth:
            depth[node] = 0
            depth[node] = 1 + max((depth_of(b) for (a, b) in edges if a == node), default=-1)
        return depth[node]

    grouped = defaultdict(list)
    for node in sorted(nodes):
        grouped[depth_of(node)].append(node)
    return [grouped[level] for level in sorted(grouped)]


def sdl_outside_backend(root):
    """Include lines of SDL headers outside the SDL backend, over the whole repository."""
    found = []
    for path in sources(root, "."):
        if path.startswith(SDL_FOLDERS):
            continue
        for number, line in enumerate(read_lines(root, path), 1):
            if SDL_INCLUDE.match(line):
                found.append(f"{path}:{number}: {line.strip()}")
    return found


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    if not os.path.isdir(os.path.join(root, "engine")):
        print(f"check_engine_includes: no engine/ folder under {root}")
        return 2
    edges, folders = folder_graph(root)

    print("Engine folders and the folders they include:")
    for folder in sorted(folders):
        targets = sorted(b for (a, b) in edges if a == folder)
        print(f"  {folder} -> {', '.join(targets) if targets else '(none)'}")

    failed = False
    cycles = [c for c in strongly_connected(folders, edges) if len(c) > 1]
    for cycle in cycles:
        failed = True
        print(f"CYCLE between engine folders: {' <-> '.join(cycle)}")
        members = set(cycle)
        for (a, b), lines in sorted(edges.items()):
            if a in members and b in members:
                print(f"  {a} -> {b}:")
                for line in lines:
                    print(f"    {line}")
    if not cycles:
        print("Order (each folder includes only folders on earlier lines):")
        for level, names in enumerate(layers(folders, edges)):
            print(f"  {level}: {' '.join(names)}")

    for line in sdl_outside_backend(root):
        failed = True
        print(f"SDL outside engine/backend/sdl: {line}")

    print("check_engine_includes: " + ("FAILED" if failed else "ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
