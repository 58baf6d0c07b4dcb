#!/usr/bin/env bash
# Holds one build's drawing arithmetic to another's: both renderers write the PNG, the SVG, the
# spiral picture with its report, the spiral counts and the growing drawing's GIF of all six
# option pairs, both same-bits dumps print their values, and every file must be the same byte
# for byte (on a big-endian processor too). The second build's programs may run behind an
# emulator (the words after the work directory).
#
# Usage: same-results.sh REFERENCE_BUILD OTHER_BUILD WORK_DIR [EMULATOR...]
set -uo pipefail
reference=$1 other=$2 work=$3
shift 3
emulator=("$@")
rm -rf "$work"
mkdir -p "$work/reference" "$work/other"

# run DIR PREFIX...: every output of one build into DIR.
run() {
  local dir=$1 rotation style
  shift
  local render=("$@")
  for rotation in 0 1 2; do
    for style in 0 1; do
      local pair=$dir/$rotation-$style
      "${render[@]}" --rotation $rotation --style $style --output "$pair.png" &&
        "${render[@]}" --rotation $rotation --style $style --output "$pair.svg" &&
        "${render[@]}" --rotation $rotation --style $style --output "$pair-spirals.png" \
          --spirals --colour-by 13 --report "$pair-report.json" &&
        "${render[@]}" --rotation $rotation --style $style --output "$pair-counts.svg" \
          --counts >"$pair-counts.txt" &&
        "${render[@]}" --rotation $rotation --style $style --animate "$pair.gif" || return 1
    done
  done
}

for build in "$reference" "$other"; do
  for program in tools/vantrelle-render tests/bits/vantrelle_same_bits_dump; do
    [ -x "$build/$program" ] || { echo "FAIL: $build/$program is missing."; exit 1; }
  done
done
run "$work/reference" "$reference/tools/vantrelle-render" ||
  { echo "FAIL: the reference renderer failed."; exit 1; }
run "$work/other" "${emulator[@]}" "$other/tools/vantrelle-render" ||
  { echo "FAIL: the renderer under test failed."; exit 1; }
"$reference/tests/bits/vantrelle_same_bits_dump" >"$work/reference/dump.txt" ||
  { echo "FAIL: the reference dump failed."; exit 1; }
"${emulator[@]}" "$other/tests/bits/vantrelle_same_bits_dump" >"$work/other/dump.txt" ||
  { echo "FAIL: the dump under test failed."; exit 1; }

lines=$(wc -l <"$work/reference/dump.txt")
((lines > 50000)) || { echo "FAIL: the reference dump printed only $lines lines."; exit 1; }
files=0
failed=0
for file in "$work/reference"/*; do
  name=$(basename "$file")
  files=$((files + 1))
  if ! cmp -s "$file" "$work/other/$name"; then
    echo "FAIL: $name differs."
    [ "$name" = dump.txt ] && diff "$file" "$work/other/$name" | head -n 20
    failed=1
  fi
done
((failed == 0)) || exit 1
echo "Both builds wrote the same $files files, $lines dumped values among them."
