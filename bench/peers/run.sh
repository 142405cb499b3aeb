#!/usr/bin/env bash
# Our benchmarks beside the generic C tools on the same generated documents, in one run:
#   bash bench/peers/run.sh [REPETITIONS [ROUNDS]]
# Builds what it needs into build/ (or TREVIX_BUILD_DIR), writes the 10- and 990-item documents
# with bench_pipeline, and prints a table of our CPU times, the peers' and the ratios (ours / peer),
# with the invoice list on 100 000 invoices (bench_lista) and each row's goal.
# Each figure is the median of ROUNDS (3) whole rounds. Not part of CI: the figures depend on the
# machine and its load.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${TREVIX_BUILD_DIR:-$ROOT/build}"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc)" --target bench_pipeline bench_danfe bench_lista fxnfe >/dev/null
mkdir -p "$BUILD/bench-peers"
# The libxmlsec1/libxml2 side: key and schema loaded once, each operation timed on its own.
cc -O2 -o "$BUILD/bench-peers/peer" "$ROOT/bench/peers/peer.c" \
    $(pkg-config --cflags --libs xmlsec1-openssl)
exec /usr/bin/python3 "$ROOT/bench/peers/compare.py" "$BUILD" "${1:-5}" "${2:-3}"
