#!/usr/bin/env bash
# Installs what is missing, builds the app, starts the local back end and runs
# the app against it from the boot scene: the desktop player when there is a
# display, else the headless player for 30 s of game time, which then says on
# which route it ended and writes a picture of its last frame. The app runs its
# start-up up to the session loader. VORNAK_DEV_PORT picks the back end's port
# (default 8765); the back end's log goes to build/devserver.log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"

port="${VORNAK_DEV_PORT:-8765}"
url="http://127.0.0.1:${port}"
server_log=build/devserver.log
build/devserver/vornak-devserver --port "$port" >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT

# Ours is up once it says it listens; another program on the port would answer
# too, so an answer alone proves nothing.
for _ in $(seq 100); do
  grep -q "listening on" "$server_log" && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "run.sh: the local back end stopped at start; port ${port} may be taken (VORNAK_DEV_PORT picks another)." >&2
    sed 's/^/  /' "$server_log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q "listening on" "$server_log"; then
  echo "run.sh: the local back end did not start listening within 10 s; its log is ${server_log}." >&2
  exit 1
fi
if ! curl -fsS --max-time 5 -o /dev/null "${url}/localhost.api.json"; then
  echo "run.sh: the local back end on ${url} does not answer with the version file; its log is ${server_log}." >&2
  exit 1
fi

flags=(--url-pointer "$url" --url-logs "$url")
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x build/player/vornak ]]; then
  build/player/vornak "${flags[@]}" "$@"
else
  build/player/vornak-headless "${flags[@]}" --frames 1800 --last-frame build/last-frame.png "$@"
fi
