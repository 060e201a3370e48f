#!/bin/sh
# Installs, on Debian, the packages that building and running sansu needs
# (run) or that building it and running every test needs (test). Installs
# only what is missing and says what it installs; uses sudo unless root.
#
#   tools/install-deps.sh run|test
set -eu

# A compiler, CMake and ncursesw: all the program needs to build and run.
run_packages="g++ make cmake libncurses-dev"
# The test suite, the second compiler and the fuzz targets, the tmux
# terminal suite, the benchmarks, the package and manual-page checks, and
# the web edition with its browser tests, and the printed worksheets' (a
# PDF reader, Java for the HTML checker, Firefox and WebKitGTK under Xvfb
# to print them as other browsers do), and two spreadsheets that open the
# page's record.
test_packages="$run_packages libgtest-dev libgmock-dev libbenchmark-dev
  pkg-config python3 libvterm-dev
  clang libclang-rt-dev tmux dash ncurses-term procps locales
  dpkg-dev file lintian mandoc man-db desktop-file-utils
  emscripten chromium-headless-shell fonts-noto-cjk fonts-dejavu-core nodejs
  poppler-utils default-jre-headless firefox-esr xvfb xauth python3-gi gir1.2-webkit2-4.1
  libreoffice-calc-nogui gnumeric"

case "${1:-}" in
  run) wanted=$run_packages ;;
  test) wanted=$test_packages ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

missing=""
for package in $wanted; do
  if ! dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed; then
    missing="$missing $package"
  fi
done
# A node from elsewhere may bring its own npm.
if [ "$1" = test ] && ! command -v npm >/dev/null 2>&1; then missing="$missing npm"; fi

# The browser tests' node packages, exactly as tests/web/package-lock.json has them.
node_packages() {
  [ "$1" = test ] || return 0
  web_tests="$(dirname "$0")/../tests/web"
  if [ -f "$web_tests/node_modules/.package-lock.json" ] &&
     [ ! "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
    return 0
  fi
  echo "install-deps: npm ci in tests/web"
  (cd "$web_tests" && npm ci --no-audit --no-fund)
}

if [ -z "$missing" ]; then
  echo "install-deps: everything for '$1' is installed"
  node_packages "$1"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps: installing$missing needs root or sudo" >&2
  exit 1
fi
echo "install-deps: installing$missing"
# Another apt at work (an unattended upgrade) holds the lock: wait for it.
$as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q
# shellcheck disable=SC2086 # the package list is split on purpose
$as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends $missing
node_packages "$1"
