#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-san/ (only the programs of the
# unit, db and net tests and what they run) and runs those tests under them. Any report fails its test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/sanitizado.sh"

# The programs behind the chosen tests: every test whose command is one of the build's executables, and the
# command-line tool the tests drive.
cd "$BUILD"
# (A pipe into `grep -q` would lose targets at random under pipefail: grep stops reading at the first match.)
declare -A existe=()
while read -r t; do existe[$t]=1; done < <(ninja -t targets all | sed -n 's/^\([A-Za-z0-9_]*\): phony$/\1/p')
construir=(fxnfe trevix_schemas)
while read -r t; do
  [ -n "${existe[$t]:-}" ] && construir+=("$t")
done < <(ctest -N -L '^(unit|db|net)$' | sed -n 's/^ *Test *#[0-9]*: *//p' | sort -u)
cmake --build "$BUILD" -j "$(nproc)" --target "${construir[@]}"

export LC_ALL=pt_BR.UTF-8 LANG=pt_BR.UTF-8 QT_QPA_PLATFORM=offscreen
# Reports stop the program (halt_on_error) so that CTest sees the failure. Nothing is suppressed.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
TZ=UTC ctest --output-on-failure -j "$(nproc)" -L '^(unit|db|net)$' "$@"
