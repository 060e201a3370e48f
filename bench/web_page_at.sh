#!/bin/sh
# Builds the web page of another commit, for the "before" side of
# bench/web_bench.mjs: the commit is checked out into a temporary worktree,
# built there, and its page copied to DIRECTORY/sansu.html.
#
# Usage: bench/web_page_at.sh COMMIT DIRECTORY
set -eu
[ $# -eq 2 ] || { echo "usage: $0 COMMIT DIRECTORY" >&2; exit 2; }
cd "$(dirname "$0")/.."
commit=$(git rev-parse --verify "$1^{commit}")
mkdir -p "$2"
out=$(cd "$2" && pwd)
tree=$(mktemp -d)
trap 'git worktree remove --force "$tree/src" >/dev/null 2>&1 || true; rm -rf "$tree"' EXIT
git worktree add --detach "$tree/src" "$commit" >/dev/null 2>&1
"$tree/src/hosts/web/build.sh" "$tree/build" >"$tree/log" 2>&1 || { cat "$tree/log" >&2; exit 1; }
cp "$tree/build/sansu.html" "$out/sansu.html"
git rev-parse --short "$commit" >"$out/commit"
echo "built $out/sansu.html of $(git log -1 --format='%h %s' "$commit")"
