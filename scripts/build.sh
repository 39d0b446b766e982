#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/, and installs
# the relocatable tree into out/VideoConverter. VC_BUILD_DIR names another
# build folder (its tree goes to out/VideoConverter-<folder>); VC_SANITIZE=1
# builds it with the address and undefined-behaviour sanitizers. VC_TARGETS
# builds only the targets it names (and what they depend on) and installs
# nothing. VC_PROGRAM_ONLY=1 builds and installs only the program's tree,
# without the test programs and benchmarks (scripts/run.sh). VC_TEST_SHARDS=N
# runs each test program's tests in N processes. VC_SANITIZER_SPLIT=1 runs each
# test in one build only, the plain one or the sanitizer one (.ci/run).
# VC_OPT_LEVEL=N compiles at -ON whatever the build type; VC_BENCHMARKS=OFF
# leaves the benchmarks out. VC_DEPS=build installs only the packages that the
# build needs (.ci/run installs the tests' beside it), VC_DEPS=program those
# that the program alone needs to build and run (scripts/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh ${VC_DEPS:-}

build_dir=${VC_BUILD_DIR:-build}
install_dir=out/VideoConverter
[ "$build_dir" = build ] || install_dir=out/VideoConverter-$(basename "$build_dir")
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
options=()
[ -n "${VC_SANITIZE:-}" ] && options=(-DVC_SANITIZE=ON)
# Said each time they differ from the folder's: a build folder configured
# with CI's settings goes back to the defaults when built without them, and
# then holds and runs every test again. Only what differs is said, so that
# nothing else is compiled again.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt" 2>/dev/null || true; }
sanitized=$(cached VC_SANITIZE)
[ -n "${VC_SANITIZE:-}" ] && sanitized=ON
shards=0
[ "$sanitized" = ON ] && shards=4
shards=${VC_TEST_SHARDS:-$shards}
split=OFF
[ -n "${VC_SANITIZER_SPLIT:-}" ] && split=ON
[ "$(cached VC_TEST_SHARDS)" = "$shards" ] || options+=(-DVC_TEST_SHARDS="$shards")
[ "$(cached VC_SANITIZER_SPLIT)" = "$split" ] || options+=(-DVC_SANITIZER_SPLIT="$split")
[ "$(cached VC_OPT_LEVEL)" = "${VC_OPT_LEVEL:-}" ] || options+=(-DVC_OPT_LEVEL="${VC_OPT_LEVEL:-}")
[ "$(cached VC_BENCHMARKS)" = "${VC_BENCHMARKS:-ON}" ] || options+=(-DVC_BENCHMARKS="${VC_BENCHMARKS:-ON}")
if [ -f "$build_dir/CMakeCache.txt" ] && [ "$(cached CMAKE_BUILD_TYPE)" != "${VC_BUILD_TYPE:-RelWithDebInfo}" ]; then
  options+=(-DCMAKE_BUILD_TYPE="${VC_BUILD_TYPE:-RelWithDebInfo}")
fi
# The program alone needs no test framework: a new folder made for it leaves
# the tests out, and the next full build of the folder takes them in.
if [ -n "${VC_PROGRAM_ONLY:-}" ]; then
  [ -f "$build_dir/CMakeCache.txt" ] || options+=(-DVC_BUILD_TESTS=OFF)
elif [ "$(cached VC_BUILD_TESTS)" = OFF ]; then
  options+=(-DVC_BUILD_TESTS=ON)
fi
# Clang compiles the code in three quarters of GCC's time, and the sanitizer
# build in two thirds; CC and CXX name another compiler. A build folder keeps
# the compiler it was first configured with.
if [ ! -f "$build_dir/CMakeCache.txt" ] && [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CC=clang CXX=clang++
fi
if [ ! -f "$build_dir/CMakeCache.txt" ] || [ ${#options[@]} -gt 0 ]; then
  # A unity build parses the headers once per batch of sources: a fresh build
  # takes a third of the time. VC_UNITY=OFF builds each source on its own.
  cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="${VC_BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_UNITY_BUILD="${VC_UNITY:-ON}" -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 "${options[@]}" "$@"
fi
# CMake's moc step misses headers that appear in an existing build folder;
# asking it to look again costs a few seconds and recompiles only what changed.
find "$build_dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
# Two more jobs than cores, ninja's own choice on most machines: a compile
# that waits on the disk leaves its core to the next, and on a machine shared
# with other work more of the cores' time goes to the build.
jobs=$(( $(nproc) + 2 ))
if [ -n "${VC_TARGETS:-}" ]; then
  read -ra targets <<<"$VC_TARGETS"
  cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]}"
  exit 0
fi
program=()
[ -n "${VC_PROGRAM_ONLY:-}" ] && program=(--target vc_program)
cmake --build "$build_dir" --parallel "$jobs" "${program[@]}"
cmake --install "$build_dir" --prefix "$install_dir" >/dev/null
