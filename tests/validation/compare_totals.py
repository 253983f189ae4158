#!/usr/bin/env python3
"""tavrel check FILE against an independent computation of the same checks.

Generates BAI2-like files (random groups, accounts and transactions, amounts with two
decimals, 9- and 10-digit routing numbers whose sum mod 10^10 the file trailer holds) with
random faults injected (a wrong total or hash, in the file trailer with a third decimal, a
wrong count, an amount that is no number, a missing account trailer), computes every data error the configuration in
tests/unit/cli/data/bai2-totals declares (field validations, strict field counts, control
totals over fold blocks as the fold levels nest them) with Python's own decimal arithmetic,
and compares them with the error lines of tavrel check, as sorted lists.

Usage: compare_totals.py TAVREL SOURCE_DIR [FILES]
"""
import random
import re
import shutil
import subprocess
import sys
import tempfile
from decimal import Decimal
from pathlib import Path

TYPES = {"01": (1, "File header"), "02": (2, "Group header"), "03": (3, "Account"), "16": (4, "Transaction"),
         "49": (5, "Account trailer"), "98": (6, "Group trailer"), "99": (7, "File trailer")}
LABELS = {1: ["Code", "Sender", "Receiver", "Created:BankDate", "Time", "File Id"],
          2: ["Code", "Receiver", "Originator", "Status", "As-of:BankDate"],
          3: ["Code", "Account", "Currency", "Type", "Amount:Amount"],
          4: ["Code", "Type", "Amount:Amount", "Funds", "Bank ref", "Text"],
          5: ["Code", "Control total:Amount", "Records"],
          6: ["Code", "Control total:Amount", "Accounts", "Records"],
          7: ["Code", "Control total:Amount", "Groups", "Records", "Account hash"]}
VALIDATIONS = {"BankDate": r"\d{6}", "Amount": r"[+-]?\d+(\.\d+)?"}
STRICT = {5, 6, 7}
# Header record type -> (priority, end record type, checks as (field, kind, argument)).
BLOCKS = {1: (1, 7, [(2, "sum", [(6, 2)], "F2=sum(REC006.F2)"), (3, "count", [2], "F3=count(REC002)"),
                     (4, "all", None, "F4=count(*)"), (5, "hash", [(3, 2)], "F5=sum(REC003.F2) mod 10^10")]),
          2: (2, 6, [(2, "sum", [(5, 2)], "F2=sum(REC005.F2)"), (3, "count", [3], "F3=count(REC003)"),
                     (4, "all", None, "F4=count(*)")]),
          3: (3, 5, [(2, "sum", [(3, 5), (4, 3)], "F2=sum(REC003.F5,REC004.F3)"), (3, "all", None, "F3=count(*)")])}
NUMBER = re.compile(r"^ *([+-]?(\d+(\.\d*)?|\.\d+)) *$")


def amount(rng):
    return Decimal(rng.randint(-500000, 2000000)) / 100 if rng.random() < 0.9 else Decimal(rng.randint(0, 9999))


def text_of(value):
    return f"{value:f}"


def generate(rng, groups):
    """The lines of a file and the faults injected, as a list of strings."""
    lines, file_total, group_count, hash_total = [], Decimal(0), 0, 0
    lines.append("01,BANK,CUST,261231,0800,7/")
    for _ in range(groups):
        group_start = len(lines)
        lines.append("02,CUST,BANK,1,261231/")
        group_total, accounts = Decimal(0), 0
        for _ in range(rng.randint(0, 4)):
            account_start = len(lines)
            opening = amount(rng)
            routing = rng.randint(10**8, 10**10 - 1)  # routing and account numbers, summed as a hash
            hash_total += routing
            lines.append(f"03,{routing},EUR,010,{text_of(opening)}/")
            total = opening
            for _ in range(rng.randint(0, 6)):
                value = amount(rng)
                shown = text_of(value)
                if rng.random() < 0.03:
                    shown = shown[:1] + "x" + shown[1:]
                else:
                    total += value
                lines.append(f"16,195,{shown},0,R{rng.randint(1, 99)},text/")
            if rng.random() < 0.04:
                continue  # no account trailer
            shown_total = total + (Decimal("0.01") if rng.random() < 0.05 else 0)
            records = len(lines) - account_start + 1 + (1 if rng.random() < 0.03 else 0)
            lines.append(f"49,{text_of(shown_total)},{records}/")
            group_total += shown_total
            accounts += 1
        accounts += 1 if rng.random() < 0.05 else 0
        lines.append(f"98,{text_of(group_total)},{accounts},{len(lines) - group_start + 1}/")
        file_total += group_total
        group_count += 1
    file_total += Decimal("1.005") if rng.random() < 0.3 else 0
    hash_total = hash_total % 10**10 + (7 if rng.random() < 0.2 else 0)
    lines.append(f"99,{text_of(file_total)},{group_count},{len(lines) + 1 + (rng.random() < 0.2)},{hash_total}/")
    return lines


def fields_of(line):
    """Fields with their start offsets, cut without the record end "/"."""
    if line.endswith("/"):
        line = line[:-1]
    result, start = [], 0
    for part in line.split(","):
        result.append((start, part))
        start += len(part) + 1
    return result


def number(text):
    match = NUMBER.match(text)
    return Decimal(match.group(1)) if match else None


def expected_errors(lines):
    errors = []

    def error(line, column, r, field, problem):
        label = LABELS[r][field] if field is not None and field < len(LABELS[r]) else (
            f"F{field + 1}" if field is not None else "")
        errors.append(f"{line + 1}:{column + 1}: {TYPES_BY_NUMBER[r]} \"{label}\": {problem}")

    frames = []  # [header record type, header line, accumulators]
    for index, line in enumerate(lines):
        r = TYPES[line[:2]][0]
        fields = fields_of(line)
        for f, (start, value) in enumerate(fields[:len(LABELS[r])]):
            kind = LABELS[r][f].split(":", 1)[1].strip() if ":" in LABELS[r][f] else None
            if kind in VALIDATIONS and not re.fullmatch(VALIDATIONS[kind], value):
                error(index, start, r, f, f"Invalid: does not match {VALIDATIONS[kind]}")
        if r in STRICT and len(fields) != len(LABELS[r]):
            raise ValueError("the generator writes no wrong field counts")
        if r in BLOCKS:
            while frames and BLOCKS[frames[-1][0]][0] >= BLOCKS[r][0]:
                header, header_line, _ = frames.pop()
                error(header_line, 0, header, None,
                      f"Control totals: the block has no end record (closed by line {index + 1})")
            frames.append([r, index, [[0, Decimal(0), None] for _ in BLOCKS[r][2]]])
        for header, _, totals in frames:
            for (field, kind, argument, _), total in zip(BLOCKS[header][2], totals):
                if kind == "all" or (kind == "count" and r in argument):
                    total[0] += 1
                elif kind in ("sum", "hash"):
                    for ref_type, ref_field in argument:
                        if ref_type != r or ref_field > len(fields):
                            continue
                        value = fields[ref_field - 1][1]
                        if value.strip(" ") == "":
                            continue
                        parsed = number(value)
                        if parsed is not None:
                            total[1] += parsed
                        elif total[2] is None:
                            total[2] = (f"{TYPES_BY_NUMBER[r]} \"{LABELS[r][ref_field - 1]}\" on line {index + 1} "
                                        f"is not a number: \"{value}\"")
        if r not in BLOCKS and frames and BLOCKS[frames[-1][0]][1] == r:
            header, _, totals = frames.pop()
            for (field, kind, _, text), total in zip(BLOCKS[header][2], totals):
                start, found = fields[field - 1]
                head = f"Control total {text}: "
                if total[2] is not None:
                    error(index, start, r, field - 1, head + total[2])
                    continue
                expected = total[1] if kind == "sum" else total[1] % 10**10 if kind == "hash" else Decimal(total[0])
                value = number(found)
                if value is None:
                    error(index, start, r, field - 1, head + f"{text_of(expected)} expected, \"{found}\" found (not a number)")
                elif value != expected:
                    scale = max(-value.as_tuple().exponent, -expected.as_tuple().exponent, 0)
                    shown = expected.quantize(Decimal(1).scaleb(-scale)) if scale else expected
                    error(index, start, r, field - 1, head + f"{text_of(shown)} expected, {text_of(value)} found")
    while frames:
        header, header_line, _ = frames.pop()
        error(header_line, 0, header, None, "Control totals: the block has no end record (the document ends)")
    return errors


TYPES_BY_NUMBER = {number: label for number, label in TYPES.values()}


def tavrel_errors(tavrel, source, config, path):
    result = subprocess.run([tavrel, "--install", str(source / "install"), "--config", str(config), "check",
                             str(path), "--file-type", "FT001_BAI2", "--max-errors", "1000000"],
                            capture_output=True, text=True)
    if result.returncode not in (0, 1):
        raise RuntimeError(f"tavrel check failed ({result.returncode}): {result.stderr}")
    prefix = f"{path}:"
    return [line[len(prefix):] for line in result.stdout.splitlines()
            if line.startswith(prefix) and line[len(prefix):len(prefix) + 1].isdigit()]


def main():
    tavrel, source = sys.argv[1], Path(sys.argv[2])
    files = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    with tempfile.TemporaryDirectory(prefix="tavrel-totals-") as folder:
        folder = Path(folder)
        config = folder / "config"
        config.mkdir()
        for name in ("Viewer.ini", "Themes.ini", "Preferences.ini", "Extracts.ini", "FieldTypes.ini", "FoldStructs.ini"):
            shutil.copy(source / "install" / f"default_{name}", config / name)
        for name in ("Viewer.ini", "FieldTypes.ini", "FoldStructs.ini"):
            shutil.copy(source / "tests/unit/cli/data/bai2-totals" / name, config / name)
        (config / "Extracts.ini").write_text("")
        failures, compared = 0, 0
        for seed in range(files):
            rng = random.Random(seed)
            lines = generate(rng, rng.randint(1, 12))
            path = folder / f"file{seed}.bai"
            path.write_text("\n".join(lines) + "\n")
            expected = sorted(expected_errors(lines))
            found = sorted(tavrel_errors(tavrel, source, config, path))
            compared += len(expected)
            if expected != found:
                failures += 1
                print(f"seed {seed}: tavrel and the reference differ")
                for line in sorted(set(expected) - set(found)):
                    print(f"  only the reference: {line}")
                for line in sorted(set(found) - set(expected)):
                    print(f"  only tavrel:        {line}")
        print(f"{files} files, {compared} errors expected, {failures} files differ")
        return 1 if failures or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
