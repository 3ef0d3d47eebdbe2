#!/usr/bin/env bash
# Runs a validator on an installed file, or skips (exit 77) with a message when the validator is
# not installed. Usage: Waliduj.sh VALIDATOR [OPTIONS...] FILE
set -euo pipefail
if ! command -v "$1" >/dev/null; then
  echo "SKIPPED: $1 is not installed (tools/setup.sh installs it; ./test.sh runs it)"
  exit 77
fi
exec "$@"
