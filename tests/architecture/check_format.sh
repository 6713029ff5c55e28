#!/usr/bin/env bash
# Fails when a C++ source differs from the checked-in .clang-format. The sources are the files git tracks;
# outside a git checkout, every .cpp and .h below src/ and tests/ (build folders left out: they hold
# generated code).
set -u
cd "$1" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t sources < <(find src tests \( -name 'build*' -prune \) -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
existing=()
for source in "${sources[@]}"; do
  [ -f "$source" ] && existing+=("$source")
done
if [ ${#existing[@]} -eq 0 ]; then
  echo "no C++ sources found below $PWD"; exit 1
fi
printf '%s\0' "${existing[@]}" | xargs -0 clang-format --dry-run -Werror
