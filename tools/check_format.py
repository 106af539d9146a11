"""Checks that every C++ source of the repository is formatted by its .clang-format.

Walks the source folders (build trees and .git left out), runs clang-format in dry-run mode on
them in batches and fails, naming the files, when any would change.

Usage: check_format.py [REPO_ROOT]   (default: the folder above tools/)
       CLANG_FORMAT=/path/to/clang-format to use another binary than the one on PATH
"""

import os
import shutil
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
SKIPPED_DIRS = {".git", "build"}
BATCH = 100


def sources(root):
    found = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("."))
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    binary = os.environ.get("CLANG_FORMAT") or shutil.which("clang-format")
    if not binary:
        print("check_format: clang-format is not installed (tools/setup.sh installs it)", file=sys.stderr)
        return 2
    files = sources(root)
    unformatted = []
    for start in range(0, len(files), BATCH):
        batch = files[start:start + BATCH]
        result = subprocess.run([binary, "--dry-run", "--Werror", "--style=file", *batch], cwd=root,
                                capture_output=True, text=True)
        if result.returncode != 0:
            for line in result.stderr.splitlines():
                # "path:line:col: error: code should be clang-formatted [-Wclang-format-violations]"
                if "clang-format-violations" in line:
                    path = line.split(":", 1)[0]
                    if path not in unformatted:
                        unformatted.append(path)
            if not unformatted:
                print(result.stderr, file=sys.stderr)
                return 2
    print(f"check_format: {len(files)} sources, {len(unformatted)} not formatted")
    if unformatted:
        print("run clang-format -i on:", file=sys.stderr)
        for path in unformatted:
            print("  " + path, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
