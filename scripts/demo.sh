#!/usr/bin/env bash
# Sets everything up, builds, starts a local PostgreSQL cluster with the demo company and the SEFAZ stand-in,
# imports the demo company's test certificate into the user's store, writes the installation settings that point
# Trevix at the stand-in, and starts Trevix. Without a display it runs under Xvfb, grabs the main window into a
# PNG (printed below) and quits.
# TREVIX_SCREENSHOT=path asks for the screenshot (and quit) in any case.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh"
BUILD="${TREVIX_BUILD_DIR:-$ROOT/build}"
STATE="$ROOT/.demo/pg"
bash "$ROOT/tools/erp/pgtmp.sh" start "$STATE" --demo
port="$(cat "$STATE/port")"
INST="$ROOT/.demo/instalacao"
# The demo company's test certificate goes into a store of the demo's own, which Trevix is pointed at.
export TREVIX_CERT_STORE="${TREVIX_CERT_STORE:-$INST/certificados}"
PGPASSWORD="$(cat "$STATE/password")" /usr/bin/python3 "$ROOT/tools/demo/instalacao.py" iniciar --pasta "$INST" \
    --pki "$BUILD/pki" --fxnfe "$BUILD/bin/fxnfe" \
    --psql psql -X -h 127.0.0.1 -p "$port" -U trevix -d trevix_demo >"$INST.env"
export TREVIX_CONF="$INST/trevix.conf"
cat <<MSG

Demo database ready: trevix_demo on 127.0.0.1:$port (user trevix, password in $STATE/password).
Start Trevix against it again with (the nine values: server port user password database company employee login other):

  $BUILD/bin/trevix 127.0.0.1 $port trevix "\$(cat $STATE/password)" trevix_demo 1 2 demo ""

The SEFAZ stand-in answers on 127.0.0.1:$(sed -n 's/^SEFAZ_PORT=//p' "$INST.env") (log: $INST/sefaz.log); the installation
settings are $TREVIX_CONF and the certificate store $TREVIX_CERT_STORE (export both before starting Trevix again).

Stop the demo with: bash $ROOT/tools/erp/pgtmp.sh stop $STATE; /usr/bin/python3 $ROOT/tools/demo/instalacao.py parar --pasta $INST
MSG

export LC_ALL=pt_BR.UTF-8 LANG=pt_BR.UTF-8
run=("$BUILD/bin/trevix" 127.0.0.1 "$port" trevix "$(cat "$STATE/password")" trevix_demo 1 2 demo "")
if [ -z "${DISPLAY:-}" ] || [ -n "${TREVIX_SCREENSHOT:-}" ]; then
    export TREVIX_SCREENSHOT="${TREVIX_SCREENSHOT:-$ROOT/.demo/main-window.png}"
    export TREVIX_NONINTERACTIVE=1
    mkdir -p "$(dirname "$TREVIX_SCREENSHOT")"
    rm -f "$TREVIX_SCREENSHOT"
    if [ -z "${DISPLAY:-}" ]; then
        xvfb-run -a -s "-screen 0 1366x768x24" "${run[@]}"
    else
        "${run[@]}"
    fi
    [ -f "$TREVIX_SCREENSHOT" ] || { echo "demo: no screenshot was written" >&2; exit 1; }
    echo "Screenshot of the main window: $TREVIX_SCREENSHOT"
else
    "${run[@]}"
fi
