#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for tests and the demo: initdb in a temporary folder, its own loopback port,
# an unprivileged owner when we run as root. Never touches a system cluster.
#   pgtmp.sh start STATE_DIR [--demo]   start a cluster, load the ERP schema into database trevix_template
#                                        (and the demo company into database trevix_demo with --demo)
#   pgtmp.sh stop STATE_DIR             stop it and delete its files
# STATE_DIR receives: host, port, user, password, datadir, conninfo (key=value form for libpq).
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cmd="${1:-}"; state="${2:-}"
[ -n "$cmd" ] && [ -n "$state" ] || { echo "usage: pgtmp.sh start|stop STATE_DIR [--demo]" >&2; exit 2; }
PGBIN="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$PGBIN/initdb" ] || { echo "pgtmp: PostgreSQL server binaries not found (run scripts/setup.sh)" >&2; exit 1; }

as_owner() {
    if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_cluster() {
    [ -f "$state/datadir" ] || return 0
    local data; data="$(cat "$state/datadir")"
    if [ -f "$data/postmaster.pid" ]; then as_owner "$PGBIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true; fi
    rm -rf "$(dirname "$data")"
    rm -f "$state/datadir" "$state/port" "$state/conninfo"
}

case "$cmd" in
stop) stop_cluster; exit 0 ;;
start)
    mkdir -p "$state"
    stop_cluster
    base="$(mktemp -d /tmp/trevix-pg.XXXXXX)"
    chmod 755 "$base"
    data="$base/data"
    password="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
    printf '%s' "$password" >"$base/pw"
    if [ "$(id -u)" = 0 ]; then chown -R postgres: "$base"; fi
    as_owner "$PGBIN/initdb" -D "$data" -U trevix --pwfile="$base/pw" -A scram-sha-256 -E UTF8 \
        --locale=C.UTF-8 >"$base/initdb.log" 2>&1 || { cat "$base/initdb.log" >&2; exit 1; }
    rm -f "$base/pw"
    port="$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
    as_owner "$PGBIN/pg_ctl" -D "$data" -w -l "$base/server.log" \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $base -c fsync=off -c full_page_writes=off -c synchronous_commit=off" \
        start >/dev/null || { cat "$base/server.log" >&2; exit 1; }
    echo 127.0.0.1 >"$state/host"; echo "$port" >"$state/port"; echo trevix >"$state/user"
    printf '%s\n' "$password" >"$state/password"; chmod 600 "$state/password"
    echo "$data" >"$state/datadir"
    echo "host=127.0.0.1 port=$port user=trevix dbname=postgres" >"$state/conninfo"
    export PGPASSWORD="$password" PGHOST=127.0.0.1 PGPORT="$port" PGUSER=trevix
    psql -q -v ON_ERROR_STOP=1 -d postgres -c "CREATE DATABASE trevix_template"
    psql -q -v ON_ERROR_STOP=1 -d trevix_template -f "$HERE/schema.sql" >/dev/null
    if [ "${3:-}" = "--demo" ]; then
        psql -q -v ON_ERROR_STOP=1 -d postgres -c "CREATE DATABASE trevix_demo TEMPLATE trevix_template"
        psql -q -v ON_ERROR_STOP=1 -d trevix_demo -f "$HERE/demo.sql" >/dev/null
    fi
    echo "pgtmp: cluster on 127.0.0.1:$port"
    ;;
*) echo "usage: pgtmp.sh start|stop STATE_DIR [--demo]" >&2; exit 2 ;;
esac
