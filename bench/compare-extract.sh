#!/usr/bin/env bash
# compare-extract.sh [RUNS]: tavrel extract side by side with mawk on the generated batch file
# (1,000,002 lines, about 110 MB), both taking the id and amount of every detail record:
#
#   tavrel extract batches.dsv --template "Detail amounts"      (two fields of one record type)
#   mawk -F'|' '/^D/ {print $2 "\t" $5}' batches.dsv
#
# Each tool runs as a whole process, reading the file and writing its output to a file,
# alternating, RUNS times (default 5); the outputs must be byte for byte the same. Prints
# each run, the median times, their ratio (tavrel / mawk) and tavrel's peak resident size
# against the file's size. Builds the release preset into BUILD (default build/native-release);
# TAVREL=path runs another tavrel binary (an older build, for before-and-after figures).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/native-release}
runs=${1:-5}

cmake --preset native-release -B "$build" >/dev/null
cmake --build "$build" -j3 --target tavrel ExtractBench >/dev/null
tavrel=${TAVREL:-$build/tavrel}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
"$build/bench/ExtractBench" --generate "$work/batches.dsv"
"$build/bench/ExtractBench" --config "$work/config"
size=$(stat -c %s "$work/batches.dsv")
lines=$(wc -l <"$work/batches.dsv")
echo "file: $lines lines, $size bytes"

tavrel_run() {
  "$tavrel" --config "$work/config" --install "$root/install" extract "$work/batches.dsv" \
    --template "Detail amounts" --type FT001_BATCHES -o "$work/tavrel.out"
}
mawk_run() {
  mawk -F'|' '/^D/ {print $2 "\t" $5}' "$work/batches.dsv" >"$work/mawk.out"
}
# Elapsed seconds and peak resident kilobytes of one run, from GNU time.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" bash -c "$(declare -f "$1"); tavrel='$tavrel' root='$root' work='$work' $1"
  cat "$work/time"
}

# One untimed run of each fills the page cache and checks the outputs.
tavrel_run
mawk_run
if ! cmp -s "$work/tavrel.out" "$work/mawk.out"; then
  echo "outputs differ:" >&2
  cmp "$work/tavrel.out" "$work/mawk.out" >&2 || true
  exit 1
fi
echo "outputs equal: $(stat -c %s "$work/tavrel.out") bytes"

tavrel_times=()
mawk_times=()
peak=0
for ((i = 1; i <= runs; i++)); do
  read -r t rss < <(measure tavrel_run)
  read -r m _ < <(measure mawk_run)
  tavrel_times+=("$t")
  mawk_times+=("$m")
  ((rss > peak)) && peak=$rss
  printf 'run %d: tavrel %.2f s (peak %d MB), mawk %.2f s\n' "$i" "$t" $((rss / 1024)) "$m"
done

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
tm=$(median "${tavrel_times[@]}")
mm=$(median "${mawk_times[@]}")
awk -v t="$tm" -v m="$mm" -v p="$peak" -v s="$size" 'BEGIN {
  printf "median: tavrel %.3f s, mawk %.3f s, ratio tavrel/mawk %.2f (target <= 0.5)\n", t, m, (m > 0 ? t / m : 0)
  printf "tavrel peak resident size: %.0f MB = %.2f x the file (target <= 1.2)\n", p / 1024, p * 1024 / s
}'
