#!/usr/bin/env bash
# same_output.sh REFERENCE CANDIDATE DIR...: feeds every file in the
# directories to both programs as their standard input and fails unless both
# write the same bytes and end with the same status.
set -uo pipefail
reference=$1
candidate=$2
shift 2
failed=0
count=0
for dir in "$@"; do
  for keys in "$dir"/*; do
    [ -f "$keys" ] || continue
    expected=$(timeout 20 "$reference" <"$keys" | od -An -tx1 -v; echo "status ${PIPESTATUS[0]}")
    actual=$(timeout 20 "$candidate" <"$keys" | od -An -tx1 -v; echo "status ${PIPESTATUS[0]}")
    count=$((count + 1))
    if [ "$expected" != "$actual" ]; then
      echo "different output for $keys"
      diff <(echo "$expected") <(echo "$actual") | head -20
      failed=1
    fi
  done
done
echo "$count inputs compared"
[ "$count" -gt 0 ] && [ "$failed" -eq 0 ]
