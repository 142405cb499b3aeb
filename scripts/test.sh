#!/usr/bin/env bash
# Sets everything up, builds, and runs every test (all CTest labels: unit, db, net, gui, e2e).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh"
BUILD="${TREVIX_BUILD_DIR:-$ROOT/build}"
cd "$BUILD"
export LC_ALL=pt_BR.UTF-8 LANG=pt_BR.UTF-8 QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j "$(nproc)" "$@"
