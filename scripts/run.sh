#!/usr/bin/env bash
# Installs what is missing, builds the app and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"
exec build/player/vornak-headless --scene Main --until-route /loading --frames 60 "$@"
