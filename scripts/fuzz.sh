#!/usr/bin/env bash
# Builds the fuzzing harnesses (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-san/ (shared with sanitize.sh) and runs each for SECONDS (default 60). A crash, a leak, a time-out (10 s for one input) or an
# allocation above 256 MB fails the run; the input that did it is kept in fuzz/regressions/<harness>/, which the
# normal tests replay. Seeds come from fuzz/corpus/<harness>/; what the fuzzer learns stays in the build folder.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
SEGUNDOS="${1:-60}"
source "$(dirname "${BASH_SOURCE[0]}")/sanitizado.sh"
cmake --build "$BUILD" --target fuzz_all -j "$(nproc)"

# The PFX seeds are the test PKI's, made by the build.
mkdir -p "$BUILD/sementes/pkcs12"
cp "$BUILD"/pki/*.pfx "$BUILD/sementes/pkcs12/" 2>/dev/null || true

falhas=0
printf '%-24s %12s %8s %8s %s\n' harness execs cov corpus result
for h in "$BUILD"/fuzz/fuzz_*; do
  [ -f "$h" ] && [ -x "$h" ] || continue
  nome="$(basename "$h")"; nome="${nome#fuzz_}"
  trabalho="$BUILD/corpus/$nome"; achados="$ROOT/fuzz/regressions/$nome"
  mkdir -p "$trabalho" "$achados"
  sementes=("$ROOT/fuzz/corpus/$nome")
  [ -d "$BUILD/sementes/$nome" ] && sementes+=("$BUILD/sementes/$nome")
  log="$BUILD/fuzz-$nome.log"
  resultado=ok
  if ! ASAN_OPTIONS=detect_leaks=1 "$h" -max_total_time="$SEGUNDOS" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=256 -dict="$ROOT/fuzz/nfe.dict" -artifact_prefix="$achados/" -print_final_stats=1 \
      "$trabalho" "${sementes[@]}" >"$log" 2>&1; then
    resultado=FALHOU; falhas=$((falhas + 1))
  fi
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo 0)"
  corpus="$(ls "$trabalho" | wc -l)"
  printf '%-24s %12s %8s %8s %s\n' "$nome" "$execs" "$cov" "$corpus" "$resultado"
  [ "$resultado" = ok ] || tail -40 "$log"
done
[ "$falhas" -eq 0 ] || { echo "fuzz: $falhas harness(es) failed; inputs kept in fuzz/regressions/" >&2; exit 1; }
