#!/bin/sh
# tavrel check FILE on generated BAI2-like files of 10 MB and 100 MB with field validations,
# strict trailers and control totals (the configuration of tests/unit/cli/data/bai2-totals):
# prints the speed in MB/s and the peak memory of each run, which stays flat with the size.
# Usage: bench/cli-validation.sh [BUILD_DIR]   (default build/native-release)
set -e
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build/native-release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/config"
for name in Viewer Themes Preferences Extracts FieldTypes FoldStructs; do
    cp "$source_dir/install/default_$name.ini" "$work/config/$name.ini"
done
cp "$source_dir"/tests/unit/cli/data/bai2-totals/*.ini "$work/config/"
: > "$work/config/Extracts.ini"
for megabytes in 10 100; do
    python3 - "$work/file.bai" "$megabytes" <<'PY'
import random, sys
from decimal import Decimal
path, target = sys.argv[1], int(sys.argv[2]) * 1_000_000
rng = random.Random(1)
lines, size, file_total, groups, accounts = ["01,BANK,CUST,261231,0800,7/"], 0, Decimal(0), 0, 0
while size < target:
    group_start, group_total = len(lines), Decimal(0)
    lines.append("02,CUST,BANK,1,261231/")
    for _ in range(20):
        start = len(lines)
        total = Decimal(rng.randint(0, 10**7)) / 100
        lines.append(f"03,{975312468 + groups},EUR,010,{total:f}/")
        accounts += 975312468 + groups
        for k in range(30):
            value = Decimal(rng.randint(-500000, 1500000)) / 100
            total += value
            lines.append(f"16,195,{value:f},0,REF{k},payment received with thanks/")
        lines.append(f"49,{total:f},{len(lines) - start + 1}/")
        group_total += total
    lines.append(f"98,{group_total:f},20,{len(lines) - group_start + 1}/")
    size += sum(len(line) + 1 for line in lines[group_start:])
    file_total += group_total
    groups += 1
lines.append(f"99,{file_total:f},{groups},{len(lines) + 1},{accounts % 10**10}/")
with open(path, "w") as out:
    out.write("\n".join(lines) + "\n")
PY
    bytes=$(wc -c < "$work/file.bai")
    /usr/bin/time -f "%e %M" -o "$work/time" "$build/tavrel" --install "$source_dir/install" \
        --config "$work/config" check "$work/file.bai" > "$work/out" || true
    tail -n 1 "$work/out"
    read -r seconds kilobytes < "$work/time"
    python3 -c "import sys; b,s,k=int(sys.argv[1]),float(sys.argv[2]),int(sys.argv[3]); print(f'{b/1e6:.0f} MB: {b/1e6/s:.0f} MB/s, peak memory {k/1024:.1f} MB')" \
        "$bytes" "$seconds" "$kilobytes"
done
