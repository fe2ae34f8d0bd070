# shellcheck shell=bash
# Shared by scripts/test and scripts/demo: where things go, the machine set-up and the builds.
# Source it from bash; it defines functions and variables only.

OMBREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Everything generated (build trees, install prefix, pictures) lives under OUT.
OUT=${OUT:-$OMBREL_ROOT/out}
JOBS=${JOBS:-$(nproc)}

OMBREL_PACKAGES=(
  cmake ninja-build g++
  qt6-base-dev libgl-dev          # Qt's CMake package looks for OpenGL
  libqt6opengl6-dev               # only recommended by qt6-base-dev, but UiTools' CMake package needs it
  qt6-tools-dev qt6-tools-dev-tools designer-qt6   # the Qt Designer plugin and QUiLoader
  libgtest-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev     # the fuzzer
  xvfb xauth fonts-dejavu-core    # real-window runs and the fonts the controls draw with
)

log() { printf '==> %s\n' "$*" >&2; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# Installs the packages of OMBREL_PACKAGES that are missing; does nothing when all are there.
ensure_packages() {
  local missing=() p
  for p in "${OMBREL_PACKAGES[@]}"; do
    [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  command -v apt-get >/dev/null || die "missing packages (${missing[*]}) and no apt-get to install them"
  local sudo=()
  if ((EUID != 0)); then
    command -v sudo >/dev/null || die "missing packages (${missing[*]}); run as root or install sudo"
    sudo=(sudo)
  fi
  log "installing ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_build DIR [cmake args...]: configures DIR (later runs reuse its cache) and builds
# everything in it, or only the targets named in TARGETS.
configure_build() {
  local dir=$1; shift
  local targets=()
  [[ -n ${TARGETS:-} ]] && read -ra targets <<<"--target $TARGETS"
  log "configuring $dir"
  mkdir -p "$(dirname "$dir")"
  cmake -S "$OMBREL_ROOT" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log" >&2; return 1; }
  log "building $dir"
  cmake --build "$dir" -j "$JOBS" "${targets[@]}"
}

# Qt warns on every start when the runtime folder is missing (as it is under CI and in
# containers); give it a private one.
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  export XDG_RUNTIME_DIR=$OUT/runtime
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
