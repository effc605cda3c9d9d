# Makes sure the Debian packages Grapplex needs are installed. Sourced by
# start.sh (building and running) and test.sh (the tests as well).
gx_build_packages="g++ cmake ninja-build pkg-config libncurses-dev libcairo2-dev libfreetype-dev libxlsxwriter-dev zlib1g-dev libsqlite3-dev nlohmann-json3-dev libsimdjson-dev fonts-dejavu-core"
# clang's sanitizer and fuzzer run-time libraries (libclang_rt.asan,
# .ubsan_standalone, .fuzzer) are in libclang-rt-dev, which clang only
# recommends: a machine that skips Recommends needs it named.
gx_test_packages="clang libclang-rt-dev strace libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev tmux poppler-utils python3 python3-openpyxl chromium"

gx_missing_packages() {
  local missing="" p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

# gx_ensure_packages PACKAGE...
gx_ensure_packages() {
  local missing
  missing=$(gx_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Grapplex needs these packages first:"
    echo "  sudo apt-get install -y$missing"
    exit 1
  fi
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq $missing >/dev/null
}
