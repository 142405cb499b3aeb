#!/usr/bin/env bash
# Sets everything up, builds, and runs every test (all CTest labels: unit, db, net, gui, e2e).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh"
BUILD="${TREVIX_BUILD_DIR:-$ROOT/build}"
cd "$BUILD"
export LC_ALL=pt_BR.UTF-8 LANG=pt_BR.UTF-8 QT_QPA_PLATFORM=offscreen
TZ=UTC ctest --output-on-failure -j "$(nproc)" "$@"
# Installations in Brazil run on the Brazilian zone, whose former daylight-saving gaps must not
# touch any date: the engine's unit tests run once more under it.
TZ=America/Sao_Paulo ctest --output-on-failure -j "$(nproc)" -L unit -R '^(engine_|fxnfe_|cli_test)' "$@"
