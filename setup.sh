#!/usr/bin/env bash
# Sets up a Debian 12 machine for Orvanthe, builds it, then plays or tests.
#   ./setup.sh play   install what is missing, build, start the game
#   ./setup.sh test   install what is missing, check the formatting, build, run every test
#   ./setup.sh build  install what is missing and build
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build pkg-config g++ clang libclang-rt-14-dev clang-format
  libsdl2-dev libgl-dev libx11-dev libxtst-dev libgl1-mesa-dri
  liblua5.1-0-dev libjpeg62-turbo-dev libpng-dev libvorbis-dev libogg-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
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

# Every C++ source the project tracks must be laid out as .clang-format says
# (clang-format 14, Debian 12's). Lists the files that are not, and fails.
check_format() {
  local files=()
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
  else
    mapfile -d '' files < <(find . \( -path ./.git -o -path './build*' \) -prune -o \
      -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
  fi
  local report
  if report=$(printf '%s\0' "${files[@]}" | xargs -0 clang-format --dry-run -Werror 2>&1); then
    echo "Formatting: ${#files[@]} sources checked"
    return 0
  fi
  echo "Not laid out as .clang-format says (clang-format -i fixes them):" >&2
  grep -E '^[^:]+:[0-9]+:[0-9]+: error: code should be clang-formatted' <<<"$report" | cut -d: -f1 | sort -u >&2 ||
    echo "$report" >&2
  return 1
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
    # First, so a formatting slip fails in seconds and names its files.
    check_format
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
