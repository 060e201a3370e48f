#!/bin/sh
# The program loads no C++ runtime: it uses nothing of libstdc++ (no static
# local that needs a guard, no exceptions, no allocation), and loading and
# binding the library would be most of the work of every start.
#   libraries_test.sh PROGRAM
set -u
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "FAIL: no libraries read from $1"; exit 1; }
for library in libstdc++ libgcc_s libm; do
  if printf '%s\n' "$needed" | grep -q "^$library\."; then
    echo "FAIL: $1 needs $library; what brings it in:"
    nm -D --undefined-only "$1" | grep -v -e GLIBC_ -e NCURSES
    exit 1
  fi
done
echo "libraries: $(printf '%s ' $needed)"
