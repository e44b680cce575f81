#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from the committed .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
off=()
while IFS= read -r file; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || off+=("$file")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#off[@]} -gt 0 ]; then
    echo "These files differ from .clang-format (run clang-format -i on them):"
    printf '  %s\n' "${off[@]}"
    exit 1
fi
echo "format: every C++ source follows .clang-format"
