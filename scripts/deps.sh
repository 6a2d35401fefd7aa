# Sourced by the other scripts: installs what the build needs on Debian 12.
KDV_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libgl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libzip-dev fonts-liberation fonts-dejavu-core locales-all
  poppler-utils desktop-file-utils appstream dpkg-dev file"

kdv_install() {
  local missing=""
  for p in $KDV_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing:$missing"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

kdv_build() {
  local dir="$1"; shift
  cmake -S "$KDV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
