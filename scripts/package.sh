#!/usr/bin/env bash
# Builds the Debian package from this tree: sets up the build dependencies, builds the programs the
# package holds (not the tests) and packs them with CPack. Prints the package's path.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TREVIX_BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/setup.sh"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVIX_WERROR=$werror >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target trevix trevix-autosend fxnfe VaskelmDLL trevix_schemas
rm -rf "$BUILD/pacote"
(cd "$BUILD" && cpack -G DEB -B "$BUILD/pacote" >/dev/null)
ls "$BUILD"/pacote/trevix_*.deb
