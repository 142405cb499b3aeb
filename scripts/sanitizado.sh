# Sourced by sanitize.sh and fuzz.sh: both use one build folder (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzzer's coverage), so the sanitizer tests and the fuzzing harnesses
# compile the engine once between them.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TREVIX_SANITIZE_BUILD_DIR:-$ROOT/build-san}"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DTREVIX_FUZZ=ON -DTREVIX_BUILD_TESTS=ON -DTREVIX_BUILD_BENCH=OFF >/dev/null
