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

# The sanitizer tree (scripts/test and scripts/campaign share it, so its cache is not flipped).
OMBREL_SANITIZED_CONFIG=(-DOMBREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DOMBREL_BUILD_DESIGNER_PLUGIN=ON)
# Leak checking on, with the suppressions of what is not ours.
OMBREL_SANITIZER_ENV=(ASAN_OPTIONS=detect_leaks=1 "LSAN_OPTIONS=suppressions=$OMBREL_ROOT/tests/lsan.supp")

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

# run_fuzz: the form reader under libFuzzer, built with clang in its own tree, for FUZZ_SECONDS
# (with FUZZ_WORKERS processes when set) from the seed corpus in the repository (copied, so the
# run never writes into the tree). A crash, a leak, a hang or a sanitizer report fails the run;
# the input is kept in $OUT/fuzz-findings. FUZZ_DICT names a libFuzzer dictionary to mutate with.
run_fuzz() {
  local dir=$OUT/build-fuzz corpus=$OUT/fuzz-corpus findings=$OUT/fuzz-findings
  local parallel=() dict=()
  ((${FUZZ_WORKERS:-1} > 1)) && parallel=(-fork="$FUZZ_WORKERS")
  [[ -n ${FUZZ_DICT:-} ]] && dict=(-dict="$FUZZ_DICT")
  CC=clang-14 CXX=clang++-14 TARGETS=form_reader_fuzz configure_build "$dir" -DOMBREL_FUZZ=ON \
    -DOMBREL_BUILD_TESTS=OFF -DOMBREL_BUILD_TOOLS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo || return 1
  rm -rf "$corpus" && mkdir -p "$corpus" "$findings"
  cp "$OMBREL_ROOT"/tests/fuzz/corpus/* "$corpus"/
  log "fuzzing the form reader for ${FUZZ_SECONDS}s (${FUZZ_WORKERS:-1} worker(s))"
  env "${OMBREL_SANITIZER_ENV[@]}" \
    "$dir/tests/fuzz/form_reader_fuzz" -max_total_time="$FUZZ_SECONDS" -max_len=8192 -timeout=20 \
    -rss_limit_mb=4096 "${parallel[@]}" "${dict[@]}" -artifact_prefix="$findings/" "$corpus" >"$OUT/fuzz.log" 2>&1 ||
    { tail -n 40 "$OUT/fuzz.log" >&2; return 1; }
  tail -n 1 "$OUT/fuzz.log" >&2
}
