#!/usr/bin/env bash
# cli-large-input.sh [TAVREL...]: what tavrel's commands cost on large input, for each given
# tavrel binary (default: the release preset's, built into BUILD, default build/native-release),
# so that two builds can be compared side by side.
#
#   memory: peak resident size of each command on a file holding one line of LONG_MB million
#           bytes (default 100), as the second line and as the first
#   speed:  seconds (median of RUNS, default 3) and MB/s of view (plain and coloured), fold and
#           extract on the Apollo sample repeated to SIZE_MB million bytes (default 500), and of
#           extract of the sample with CR-only line ends repeated to CR_MB million bytes
#           (default 10: a build that moved a block per CR-ended line took minutes there);
#           with the processor seconds of that run (user + system, of every thread), and for
#           view the size of its output and MB/s of output
#
# Generated data lives in a temporary folder that is removed at the end. Needs GNU time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/native-release}
long_mb=${LONG_MB:-100}
size_mb=${SIZE_MB:-500}
cr_mb=${CR_MB:-10}
runs=${RUNS:-3}
binaries=()
for bin in "$@"; do binaries+=("$(realpath "$bin")"); done
if ((${#binaries[@]} == 0)); then
  cmake --preset native-release -B "$build" >/dev/null
  cmake --build "$build" -j3 --target tavrel >/dev/null
  binaries=("$build/tavrel")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
python3 - "$work" "$root/install/Samples/ApolloMissions-pipe.dsv" "$long_mb" "$size_mb" "$cr_mb" <<'EOF'
import sys
work, sample = sys.argv[1], sys.argv[2]
long_mb, size_mb, cr_mb = (int(n) for n in sys.argv[3:6])
text = open(sample, 'rb').read()
header, body = text.split(b'\r\n', 1)
long_line = b'|' + b'x' * (long_mb * 1000 * 1000)
with open(f'{work}/long2.dsv', 'wb') as f:   # the long line second, after the header
    f.write(header + b'\r\nCRW|Apollo 7|Commander' + long_line + b'\r\n' + body)
with open(f'{work}/long1.dsv', 'wb') as f:   # the long line first
    f.write(header + long_line + b'\r\n' + body)
copies = size_mb * 1000 * 1000 // len(text) + 1
with open(f'{work}/big.dsv', 'wb') as f:
    f.write(text * copies)
with open(f'{work}/big-cr.dsv', 'wb') as f:
    f.write(text.replace(b'\r\n', b'\r') * (cr_mb * 1000 * 1000 // len(text) + 1))
EOF

type=FT001_APOLLO_MISSIONS_-_CREWED_\(PIPE\)
# "seconds peak-KB user-seconds system-seconds" of one run of a tavrel command line.
measure() {
  local bin=$1
  shift
  /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$bin" --config "$work/config" --install "$root/install" "$@" \
    >/dev/null 2>"$work/err" || { [ $? -eq 1 ] || { cat "$work/err" >&2; exit 1; }; }
  tail -n 1 "$work/time"  # after GNU time's "Command exited with non-zero status 1"
}
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

memory_cases=(
  "view --color=never long2.dsv"
  "view --color=always long2.dsv"
  "view --lines 2:2 long2.dsv"
  "view --lines 1:1 --file-type $type long1.dsv"
  "detect long1.dsv"
  "check long2.dsv"
  "extract long2.dsv --template Apollo#Crew#Roster"
  "fold long2.dsv"
)
speed_cases=(
  "view --color=never big.dsv"
  "view --color=always big.dsv"
  "fold big.dsv"
  "extract big.dsv --template Apollo#Crew#Roster"
  "extract big-cr.dsv --template Apollo#Crew#Roster"
)
for bin in "${binaries[@]}"; do
  echo "== $bin"
  echo "memory, one line of ${long_mb} MB:"
  for c in "${memory_cases[@]}"; do
    read -r -a args <<<"$c"
    args=("${args[@]//#/ }")
    read -r t kb _ < <(cd "$work" && measure "$bin" "${args[@]}")
    printf '  %-62s peak %5d MB  (%.2f s)\n' "${c//#/ }" $((kb / 1024)) "$t"
  done
  echo "speed (median of $runs):"
  for c in "${speed_cases[@]}"; do
    read -r -a args <<<"$c"
    args=("${args[@]//#/ }")
    times=()
    cpus=()
    for ((i = 0; i < runs; i++)); do
      read -r t kb user sys < <(cd "$work" && measure "$bin" "${args[@]}")
      times+=("$t")
      cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN {print u + s}')")
    done
    m=$(median "${times[@]}")
    cpu=$(median "${cpus[@]}")
    file=${args[1]}
    out=0
    if [ "${args[0]}" = view ]; then
      file=${args[2]}
      out=$(cd "$work" && { "$bin" --config "$work/config" --install "$root/install" "${args[@]}" 2>/dev/null || true; } | wc -c)
    fi
    big=$(stat -c %s "$work/$file")
    awk -v c="${c//#/ }" -v m="$m" -v s="$big" -v kb="$kb" -v cpu="$cpu" -v out="$out" \
      'BEGIN {
         printf "  %-50s %6.2f s  %7.1f MB/s  cpu %6.2f s  peak %4d MB", c, m, (m > 0 ? s / m / 1e6 : 0), cpu, kb / 1024
         if (out > 0) printf "  output %6.0f MB, %7.1f MB/s", out / 1e6, (m > 0 ? out / m / 1e6 : 0)
         printf "\n"
       }'
  done
done
