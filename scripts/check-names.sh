#!/usr/bin/env bash
# The naming check: clang-tidy's readability-identifier-naming, configured in .clang-tidy
# to the rules of CONTRIBUTING.md, over every source file the Linux and the Windows
# builds compile (the core in both). Needs the linux and win64 presets configured, which
# scripts/test.sh does first. Fails, listing each name, when a name breaks a rule.
set -euo pipefail
cd "$(dirname "$0")/.."

# Files of ours only: not what CMake generates in the build folders.
ours='^'"$(pwd)"'/(launcher|settings|saver|scene|dialog|text|assets|platform|program|tests|bench|fuzz)/'
jobs=2

echo "check-names: the Linux build"
run-clang-tidy -quiet -j "$jobs" -p build/linux "$ours" >build/linux/check-names.log 2>&1 ||
  { grep -E 'error:|warning:' build/linux/check-names.log | sort -u; exit 1; }

# clang parses the MinGW build as its target, with the cross compiler's C++ and Windows
# headers (not GCC's own builtin headers: clang has its own).
echo "check-names: the Windows build"
mingw_includes=()
while read -r dir; do mingw_includes+=("-extra-arg=-isystem$dir"); done < <(
  x86_64-w64-mingw32-g++ -E -x c++ - -v </dev/null 2>&1 |
    sed -n '/#include <...> search starts here/,/End of search list/{/^ /s/^ //p}' | grep -E '/c\+\+|mingw32/include$')
run-clang-tidy -quiet -j "$jobs" -p build/win64 -extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-nostdinc++ \
  "${mingw_includes[@]}" "^$(pwd)/(platform/win32|tests/wine)/" >build/win64/check-names.log 2>&1 ||
  { grep -E 'error:|warning:' build/win64/check-names.log | sort -u; exit 1; }
echo "check-names: every name follows the rules"
