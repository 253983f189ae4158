#!/usr/bin/env bash
# compare-quoted-extract.sh [RUNS]: tavrel extract side by side with Python's csv module on a
# generated quoted CSV file of about 100 MB (quoted fields with commas, doubled quotes and, in
# every tenth record, a line break), both writing fields 2, 3 and 5 of every record unquoted,
# each followed by a tab, one record a line:
#
#   tavrel extract quoted.csv --template Quoted
#   python3 -c 'csv.reader(...)'   (the same fields, the same text)
#
# Each tool runs as a whole process, alternating, RUNS times (default 3); the outputs must be
# byte for byte the same. Prints each run, the median times and their ratio (tavrel / Python).
# Builds the release preset into BUILD (default build/native-release).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/native-release}
runs=${1:-3}

cmake --preset native-release -B "$build" >/dev/null
cmake --build "$build" -j3 --target tavrel >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
python3 - "$work/quoted.csv" <<'PY'
import sys
out = open(sys.argv[1], "w", newline="")
size = 0
k = 0
while size < 100_000_000:
    address = '"12 Long Road\nSpringfield"' if k % 10 == 0 else '"12 Long Road, Springfield"'
    line = '%d,"Smith, John","He said ""hi"" twice",2026-12-31,%s,42.50,plain text here\n' % (k, address)
    out.write(line)
    size += len(line)
    k += 1
PY
printf '[Base]\r\nFileTypes=FT001_QUOTED\r\n\r\n[FT001_QUOTED]\r\nFileLabel=Quoted\r\nDelimiter=,\r\nQuote="\r\nRecordTypes=REC001\r\nREC001_Label=Row\r\nREC001_Marker=.\r\nREC001_FieldLabels=Id,Name,Note,Date,Address,Amount,Text\r\n' >"$work/config/Viewer.ini"
printf '[Quoted]\r\nFileType=FT001_QUOTED\r\nFileLabel=Quoted\r\nLineItemCount=3\r\nTrimSpaces=N\r\n00_Record=0\r\n00_Field=1\r\n00_Suffix=\\t\r\n01_Record=0\r\n01_Field=2\r\n01_Suffix=\\t\r\n02_Record=0\r\n02_Field=4\r\n02_Suffix=\\t\r\n' >"$work/config/Extracts.ini"
printf '[Base]\r\nFoldStructCount=0\r\n' >"$work/config/FoldStructs.ini"
size=$(stat -c %s "$work/quoted.csv")
echo "file: $size bytes"

cat >"$work/reader.py" <<'PY'
import csv, sys
with open(sys.argv[1], newline="") as source, open(sys.argv[2], "w", newline="") as out:
    write = out.write
    for row in csv.reader(source):
        write(row[1] + "\t" + row[2] + "\t" + row[4] + "\t\n")
PY

tavrel_run() {
  "$build/tavrel" --config "$work/config" --install "$root/install" extract "$work/quoted.csv" \
    --template Quoted --type FT001_QUOTED -o "$work/tavrel.out"
}
python_run() {
  python3 "$work/reader.py" "$work/quoted.csv" "$work/python.out"
}
measure() {
  /usr/bin/time -f "%e" -o "$work/time" bash -c "$(declare -f "$1"); build='$build' root='$root' work='$work' $1"
  cat "$work/time"
}

tavrel_run
python_run
if ! cmp -s "$work/tavrel.out" "$work/python.out"; then
  echo "outputs differ:" >&2
  cmp "$work/tavrel.out" "$work/python.out" >&2 || true
  exit 1
fi
echo "outputs equal: $(stat -c %s "$work/tavrel.out") bytes"

tavrel_times=()
python_times=()
for ((i = 1; i <= runs; i++)); do
  t=$(measure tavrel_run)
  p=$(measure python_run)
  tavrel_times+=("$t")
  python_times+=("$p")
  printf 'run %d: tavrel %.2f s, python csv %.2f s\n' "$i" "$t" "$p"
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
tm=$(median "${tavrel_times[@]}")
pm=$(median "${python_times[@]}")
awk -v t="$tm" -v p="$pm" 'BEGIN {
  printf "median: tavrel %.3f s, python csv %.3f s, ratio tavrel/python %.2f (target <= 1.5)\n", t, p, (p > 0 ? t / p : 0)
}'
