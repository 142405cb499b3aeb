#!/usr/bin/env bash
# Configures and builds everything into build/ (Ninja, ccache). Warnings are errors under CI.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TREVIX_BUILD_DIR:-$ROOT/build}"
# Paths relative to the checkout in the compiler cache, so that another clone of the tree reuses the results.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVIX_WERROR=$werror >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
