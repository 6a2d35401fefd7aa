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

# What the viewer needs and nothing more: the viewer, kdv, the decay-data
# builder and the data folders the build writes (publicdata only when the
# public files were found). scripts/test builds the rest.
KDV_VIEWER_TARGETS="KelvoDataVivudo kdv rnxbuild sampledata publicdata"

# kdv_build DIR [CMAKE_ARGS...]: configures DIR and builds everything, or only
# the targets named in KDV_TARGETS (those DIR does not define are left out).
kdv_build() {
  local dir="$1"; shift
  cmake -S "$KDV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  local targets=()
  if [ -n "${KDV_TARGETS:-}" ]; then
    local known t
    known="$(cmake --build "$dir" --target help)"
    for t in $KDV_TARGETS; do
      grep -q "^$t:" <<< "$known" && targets+=("$t")
    done
  fi
  cmake --build "$dir" -j "$(nproc)" ${targets[@]+--target "${targets[@]}"}
}
