#!/usr/bin/env bash
# Sets up a Debian 12 machine for Orvanthe, builds it, then plays or tests.
#   ./setup.sh play   install what is missing, build, start the game
#   ./setup.sh test   install what is missing, build, run every test
#   ./setup.sh build  install what is missing and build
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
  libsdl2-dev libgl-dev libx11-dev libxtst-dev libgl1-mesa-dri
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
  cmake --preset default
  cmake --build --preset default
}

# Each build has a preset of its own (CMakePresets.json) and its own folder.
run_tests() {
  # Headless tests, the media checks, and the window tests on a virtual display.
  ctest --preset default -j "$(nproc)"
  # The headless tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
  cmake --preset asan
  cmake --build --preset asan
  ctest --preset asan -j "$(nproc)"
  # The sound streaming thread beside the main and output threads, with the
  # whole engine built under ThreadSanitizer.
  cmake --preset tsan
  cmake --build --preset tsan
  ctest --preset tsan
  # The fuzz targets, built with clang, each run for a bounded number of inputs.
  cmake --preset fuzz
  cmake --build --preset fuzz
  ctest --preset fuzz -j "$(nproc)"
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
