#!/usr/bin/env bash
# layers_test.sh ROOT: every source of the program includes headers of its
# own folder or of a folder in a lower layer, never one beside it or above
# it. Each folder of the program is placed in the table below; a folder of
# sources that is not there fails too, so a new folder must be given its
# layer. The tests and the benchmarks may include anything.
set -uo pipefail
root=${1:?usage: layers_test.sh ROOT}
cd "$root" || exit 2

# Folder, then its layer (higher includes lower).
declare -A layer=(
  [hosts/posix]=9 [hosts/web]=9 [hosts/memory]=9
  [report]=8
  [worksheet]=7
  [practice]=6
  [menu]=5
  [fractions]=4
  [whole]=3
  [figures]=2 [entry]=2
  [console]=1
)

failed=0
checked=0
while IFS= read -r file; do
  folder=${file%/*}
  case $folder in tests | tests/* | bench | bench/* | tools | build* | docs | docs/*) continue ;; esac
  own=${layer[$folder]:-}
  if [ -z "$own" ]; then
    echo "$file: its folder $folder has no layer in $0"
    failed=1
    continue
  fi
  while IFS= read -r header; do
    [ "${header%/*}" = "$header" ] && continue   # generated in the build folder
    target=${header%/*}
    [ "$target" = "$folder" ] && continue
    theirs=${layer[$target]:-}
    checked=$((checked + 1))
    if [ -z "$theirs" ]; then
      echo "$file includes $header, of a folder with no layer"
      failed=1
    elif [ "$theirs" -ge "$own" ]; then
      echo "$file ($folder, layer $own) includes $header ($target, layer $theirs): not below it"
      failed=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -path ./tests -prune -o -path ./bench -prune -o -path './build*' -prune -o \
           -path ./.git -prune -o -path '*/node_modules' -prune -o \
           \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##' | sort)

echo "$checked includes across folders checked"
[ "$checked" -gt 0 ] && [ "$failed" -eq 0 ]
