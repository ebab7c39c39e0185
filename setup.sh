#!/usr/bin/env bash
# Sets up a Debian 12 machine for Orvanthe, builds it, then plays or tests.
#   ./setup.sh play   install what is missing, build, start the game
#   ./setup.sh test   install what is missing, build, run every test
#   ./setup.sh build  install what is missing and build
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
  libsdl2-dev libgl-dev libx11-dev libgl1-mesa-dri
  liblua5.1-0-dev libjpeg62-turbo-dev libpng-dev libvorbis-dev libogg-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build
}

run_tests() {
  local jobs
  jobs=$(nproc)
  # Headless tests, the media checks, and the window tests on a virtual display.
  ctest --test-dir build --output-on-failure -j "$jobs"
  # The headless tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON \
        -DORV_BUILD_GAME=OFF -DORV_BUILD_BENCH=OFF
  cmake --build build-asan
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -L headless
  # The fuzz targets, built with clang in a folder of their own, each run for
  # a bounded number of inputs.
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_FUZZ=ON \
        -DORV_BUILD_GAME=OFF -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF
  cmake --build build-fuzz --target fuzzers
  ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz
}

command=${1:-}
case "$command" in
  play)
    install_packages
    build
    cd build && exec ./lurnix
    ;;
  test)
    install_packages
    build
    run_tests
    ;;
  build)
    install_packages
    build
    ;;
  *)
    echo "usage: $0 play|test|build" >&2
    exit 2
    ;;
esac
