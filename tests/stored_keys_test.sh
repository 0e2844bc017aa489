#!/usr/bin/env bash
# Each setting's stored name ("NumStars") stands, as a string literal, in exactly one
# C++ source file outside tests/: the settings table. A second file that spells it is
# a second place where the setting is declared.
#   stored_keys_test.sh SOURCE_DIR SETTING_KEYS_PROGRAM
set -u
source_dir=$1
keys_program=$2

mapfile -t keys < <("$keys_program")
if [ "${#keys[@]}" -eq 0 ]; then
  echo "FAIL: $keys_program listed no settings"
  exit 1
fi

status=0
for key in "${keys[@]}"; do
  files=$(cd "$source_dir" &&
    grep -rlF --include='*.cpp' --include='*.h' --include='*.in' \
      --exclude-dir=tests --exclude-dir='build*' --exclude-dir=dist --exclude-dir=out --exclude-dir=.git \
      -- "\"$key\"" . | sort)
  count=$(printf '%s' "$files" | grep -c .)
  if [ "$count" -ne 1 ]; then
    echo "FAIL: \"$key\" stands in $count source files outside tests/:" $files
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "each of the ${#keys[@]} stored names stands in one source file"
exit "$status"
