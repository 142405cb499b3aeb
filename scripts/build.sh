#!/usr/bin/env bash
# Configures and builds everything into build/ (Ninja, ccache). Warnings are errors under CI.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TREVIX_BUILD_DIR:-$ROOT/build}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVIX_WERROR=$werror >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
