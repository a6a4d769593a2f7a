#!/usr/bin/env bash
# Set up Elemira on Debian 12: install what is missing, configure, build, then
#   ./setup.sh start   start the desktop program
#   ./setup.sh test    run the test suite headless (what a person runs
#                      before committing: one build, a few minutes)
#   ./setup.sh check   the full check CI runs: the test suite, the same
#                      suite again in a build checked by AddressSanitizer and
#                      UndefinedBehaviorSanitizer, and 30 s of each fuzzer
#   ./setup.sh build   configure and build only
# Safe to run again: installed packages and an existing build are reused.
set -euo pipefail
cd "$(dirname "$0")"

action=${1:-start}
case "$action" in start|test|check|build) ;; *) echo "usage: $0 start|test|check|build" >&2; exit 2 ;; esac

# parallel, rsync and the ssh client send NEC-2 work to other machines
# (--hosts) and run the batch studies; the ssh server is the test's host.
packages=(g++ cmake ninja-build pkg-config ccache poppler-utils
          qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          nec2c yagiuda fonts-liberation
          parallel rsync openssh-client openssh-server
          desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
          clang libclang-rt-14-dev)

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
  # -g1: line numbers in every backtrace, a quarter less compile time than
  # full debug information.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
fi
cmake --build "$build"

case "$action" in
  start) exec "$build/bin/elemira" ;;
  test|check)
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j2
    ;;
  build) ;;
esac

if [ "$action" = check ]; then
  # The whole suite once more under the sanitizers: a memory error or
  # undefined behaviour anywhere a test reaches ends that test as failed.
  # Leaks are the fuzzers' to find: Qt's and fontconfig's caches, held
  # until exit by design, would drown the suite's own.
  sanitized=${ELEMIRA_SANITIZED_BUILD_DIR:-build-sanitized}
  if [ ! -f "$sanitized/build.ninja" ]; then
    # -O1 -g1: the sanitizers' usual level, quicker to build, with line
    # numbers in every report.
    cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
          -DELEMIRA_SANITIZE=address,undefined -DELEMIRA_BENCHMARKS=OFF
  fi
  cmake --build "$sanitized"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$sanitized" --output-on-failure -j2
  # Every reader of outside text, 30 s of libFuzzer each.
  fuzz/run.sh "${ELEMIRA_FUZZ_BUILD_DIR:-build-fuzz}" 30
fi
