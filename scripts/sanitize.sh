#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ (only the programs of the
# unit, db and net tests and what they run) and runs those tests under them. Any report fails its test.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TREVIX_ASAN_BUILD_DIR:-$ROOT/build-asan}"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVIX_SANITIZE=ON \
  -DTREVIX_BUILD_BENCH=OFF >/dev/null

# The programs behind the chosen tests: every test whose command is one of the build's executables, and the
# command-line tool the tests drive.
cd "$BUILD"
mapfile -t alvos < <(ctest -N -L '^(unit|db|net)$' | sed -n 's/^ *Test *#[0-9]*: *//p' | sort -u)
mapfile -t existentes < <(ninja -t targets all | sed -n 's/^\([A-Za-z0-9_]*\): phony$/\1/p' | sort -u)
construir=(fxnfe trevix_schemas)
for a in "${alvos[@]}"; do
  printf '%s\n' "${existentes[@]}" | grep -qx "$a" && construir+=("$a")
done
cmake --build "$BUILD" -j "$(nproc)" --target "${construir[@]}"

export LC_ALL=pt_BR.UTF-8 LANG=pt_BR.UTF-8 QT_QPA_PLATFORM=offscreen
# Reports stop the program (halt_on_error) so that CTest sees the failure; see scripts/lsan.supp for the one
# class of leak report that is not ours.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
TZ=UTC ctest --output-on-failure -j "$(nproc)" -L '^(unit|db|net)$' "$@"
