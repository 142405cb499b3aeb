#!/usr/bin/env bash
# Sets everything up, builds, starts a local PostgreSQL cluster with the demo company and shows how to run trevix.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh"
BUILD="${TREVIX_BUILD_DIR:-$ROOT/build}"
STATE="$ROOT/.demo/pg"
bash "$ROOT/tools/erp/pgtmp.sh" start "$STATE" --demo
port="$(cat "$STATE/port")"
cat <<MSG

Demo database ready: trevix_demo on 127.0.0.1:$port (user trevix, password in $STATE/password).
Start Trevix against it (the nine values: server port user password database company employee login other):

  $BUILD/bin/trevix 127.0.0.1 $port trevix "\$(cat $STATE/password)" trevix_demo 1 2 demo ""

Stop the demo cluster with: bash $ROOT/tools/erp/pgtmp.sh stop $STATE
MSG
