#!/usr/bin/env bash
# Installs what is missing, builds the app, starts the local back end and runs
# the app against it: the desktop player when there is a display, else the
# headless player for a while. The app runs its start-up up to the session loader.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"

port="${VORNAK_DEV_PORT:-8765}"
url="http://127.0.0.1:${port}"
build/devserver/vornak-devserver --port "$port" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/${port}") 2>/dev/null && break
  sleep 0.1
done

flags=(--scene Boot --url-pointer "$url" --url-logs "$url")
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x build/player/vornak ]]; then
  build/player/vornak "${flags[@]}" "$@"
else
  build/player/vornak-headless "${flags[@]}" --frames 100000 "$@"
fi
