#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it only
# installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsimdjson-dev libcurl4-openssl-dev libsqlite3-dev zlib1g-dev
  libpng-dev libjpeg62-turbo-dev libturbojpeg0-dev
  libqrencode-dev libzbar-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev fonts-dejavu-core
  fonts-inter fonts-material-design-icons-iconfont
  libcpp-httplib-dev libcli11-dev libspdlog-dev
  libicu-dev libpcre2-dev libidn2-dev
  xvfb xauth curl
  libssl-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
