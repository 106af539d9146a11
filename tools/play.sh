#!/usr/bin/env bash
# Builds the game and starts it in a window. Arguments go to the game (for example --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
exec build/release/app/idlegame "$@"
