#!/usr/bin/env bash
# compare-regex-markers.sh [RUNS]: tavrel with regular-expression markers of real shapes (the
# configuration of bench/regex-markers/) side by side with mawk, on two generated files of
# about 100 MB each (made at run time, not kept):
#
#   NMEA 0183 log, GGA fields:
#     tavrel extract nmea.log --template "GGA fields" --type FT001_NMEA
#     mawk -F, '/^\$[A-Z][A-Z]GGA,/ {print $2 "\t" $3 "\t" $5}' nmea.log
#   X12 835 file with indented segments, ST and CLP fields:
#     tavrel extract x12.edi --template "ST and CLP fields" --type FT002_X12
#     mawk -F'*' '/^[ \t]*ST\*/ {print $3} /^[ \t]*CLP\*/ {print $2 "\t" $4 "\t" $5}' x12.edi
#   tavrel fold x12.edi --type FT002_X12 (the outline to /dev/null)
#
# Each tool runs as a whole process, alternating, RUNS times (default 5); the outputs of tavrel
# and mawk must be byte for byte the same. Prints each run, the medians and the ratios against
# the goals (extract <= 0.5x mawk, fold < 0.5 s). Builds the release preset into BUILD
# (default build/native-release); TAVREL=path runs another tavrel binary (an older build, for
# before-and-after figures).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/native-release}
runs=${1:-5}
command -v mawk >/dev/null || { echo "mawk is missing (apt-get install -y mawk)" >&2; exit 2; }

cmake --preset native-release -B "$build" >/dev/null
cmake --build "$build" -j3 --target tavrel RegexMarkerBench >/dev/null
tavrel=${TAVREL:-$build/tavrel}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
cp "$root"/bench/regex-markers/*.ini "$work/config/"
for name in Themes Preferences FieldTypes; do cp "$root/install/default_$name.ini" "$work/config/$name.ini"; done
"$build/bench/RegexMarkerBench" --generate nmea "$work/nmea.log"
"$build/bench/RegexMarkerBench" --generate x12 "$work/x12.edi"
for f in nmea.log x12.edi; do echo "$f: $(wc -l <"$work/$f") lines, $(stat -c %s "$work/$f") bytes"; done

nmea_tavrel() {
  "$tavrel" --config "$work/config" --install "$root/install" extract "$work/nmea.log" --template "GGA fields" \
    --type FT001_NMEA -o "$work/nmea-tavrel.out"
}
nmea_mawk() { mawk -F, '/^\$[A-Z][A-Z]GGA,/ {print $2 "\t" $3 "\t" $5}' "$work/nmea.log" >"$work/nmea-mawk.out"; }
x12_tavrel() {
  "$tavrel" --config "$work/config" --install "$root/install" extract "$work/x12.edi" --template "ST and CLP fields" \
    --type FT002_X12 -o "$work/x12-tavrel.out"
}
x12_mawk() {
  mawk -F'*' '/^[ \t]*ST\*/ {print $3} /^[ \t]*CLP\*/ {print $2 "\t" $4 "\t" $5}' "$work/x12.edi" >"$work/x12-mawk.out"
}
x12_fold() { "$tavrel" --config "$work/config" --install "$root/install" fold "$work/x12.edi" --type FT002_X12 >/dev/null; }

# Elapsed seconds of one run, from GNU time.
measure() {
  /usr/bin/time -f "%e" -o "$work/time" bash -c "$(declare -f "$1"); tavrel='$tavrel' root='$root' work='$work' $1"
  cat "$work/time"
}
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# One untimed run of each fills the page cache and checks the outputs.
for task in nmea x12; do
  "${task}_tavrel"
  "${task}_mawk"
  if ! cmp -s "$work/$task-tavrel.out" "$work/$task-mawk.out"; then
    echo "$task: outputs differ:" >&2
    cmp "$work/$task-tavrel.out" "$work/$task-mawk.out" >&2 || true
    exit 1
  fi
  echo "$task: outputs equal, $(stat -c %s "$work/$task-tavrel.out") bytes"
done
x12_fold

declare -A times
for ((i = 1; i <= runs; i++)); do
  line="run $i:"
  for run in nmea_tavrel nmea_mawk x12_tavrel x12_mawk x12_fold; do
    t=$(measure "$run")
    times[$run]="${times[$run]:-} $t"
    line+=" $run $t s,"
  done
  echo "${line%,}"
done

for task in nmea x12; do
  # shellcheck disable=SC2086
  t=$(median ${times[${task}_tavrel]})
  # shellcheck disable=SC2086
  m=$(median ${times[${task}_mawk]})
  awk -v task="$task" -v t="$t" -v m="$m" 'BEGIN {
    printf "%s extract median: tavrel %.3f s, mawk %.3f s, ratio tavrel/mawk %.2f (goal <= 0.5)\n", task, t, m, (m > 0 ? t / m : 0) }'
done
# shellcheck disable=SC2086
awk -v f="$(median ${times[x12_fold]})" 'BEGIN { printf "x12 fold median: %.3f s (goal < 0.5 s)\n", f }'
