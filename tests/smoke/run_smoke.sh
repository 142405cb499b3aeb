#!/usr/bin/env bash
# Runs one smoke test file against the real trevix binary: a private D-Bus session (with the
# accessibility bus it activates) and Xvfb, both ended with the test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
exec dbus-run-session -- /usr/bin/python3 "$@"
