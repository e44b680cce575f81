#!/usr/bin/env bash
# Runs one end-to-end script in a temporary directory of its own, removed afterwards.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
bash "$script"
