#!/usr/bin/env bash
# Set up Elemira on Debian 12: install what is missing, configure, build, then
#   ./setup.sh start   start the desktop program
#   ./setup.sh test    run every test headless
# Safe to run again: installed packages and an existing build are reused.
set -euo pipefail
cd "$(dirname "$0")"

action=${1:-start}
case "$action" in start|test|build) ;; *) echo "usage: $0 start|test|build" >&2; exit 2 ;; esac

packages=(g++ cmake ninja-build pkg-config ccache poppler-utils
          qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          nec2c fonts-liberation
          desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Elemira needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build=${ELEMIRA_BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build"

case "$action" in
  start) exec "$build/bin/elemira" ;;
  test)  QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j2 ;;
  build) ;;
esac
