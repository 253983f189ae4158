# Seed inputs for the fuzz targets, made from the installed samples and default configuration
# in the input layout each target reads (see the comment at the top of tests/fuzz/*Fuzzer.cpp).
# fuzz_seeds TARGET FOLDER writes the seeds of one target into FOLDER; the committed seeds of
# tests/fuzz/seeds/TARGET are added to them.

fuzz_install=install
fuzz_samples=(install/Samples/*.dsv)

# Each header file of a folder followed by the first bytes of each sample: one seed per pair.
fuzz_pair_with_samples() {
  local headers=$1 folder=$2 bytes=$3 header sample
  for header in "$headers"/*; do
    [ -e "$header" ] || continue
    for sample in "${fuzz_samples[@]}"; do
      { cat "$header"; head -c "$bytes" "$sample"; } >"$folder/$(basename "$header")-$(basename "$sample" .dsv)"
    done
  done
}

# Style texts: every value of the default themes and field types that looks like one.
fuzz_seeds_style() {
  awk -v out="$1" '{ sub(/\r$/, "") } /=/ { value = substr($0, index($0, "=") + 1)
      if (length(value) >= 14) { n++; printf "%s", value > (out "/style-" n); close(out "/style-" n) } }' \
    "$fuzz_install/default_Themes.ini" "$fuzz_install/default_FieldTypes.ini"
}

# Markers and detection rules: the pattern, LF, the rule's line number as one byte, then the
# first lines of a sample.
fuzz_seeds_regex() {
  local headers
  headers=$(mktemp -d)
  awk -v out="$headers" '{ sub(/\r$/, "") }
    /^\[/ { section++ }
    /^REC[0-9]+_Marker=/ { n++; f = out "/marker-" n; printf "%s\n%c", substr($0, index($0, "=") + 1), 1 > f; close(f) }
    /^ADFT_Line_0[1-3]=/ { line[substr($0, 11, 2)] = substr($0, 14) + 0 }
    /^ADFT_Regex_0[1-3]=/ { k = substr($0, 12, 2); regex = substr($0, 15)
      if (regex != "") { n++; f = out "/rule-" n; printf "%s\n%c", regex, (line[k] + 256) % 256 > f; close(f) } }' \
    "$fuzz_install/default_Viewer.ini"
  fuzz_pair_with_samples "$headers" "$1" 400
  rm -rf "$headers"
}

# Each file type's delimiter, LF, its markers separated by TAB, LF, then a sample.
fuzz_seeds_fields() {
  local headers
  headers=$(mktemp -d)
  awk -v out="$headers" 'function flush() { if (name != "") { f = out "/" name; printf "%s\n%s\n", delimiter, markers > f; close(f) } }
    { sub(/\r$/, "") }
    /^\[FT/ { flush(); name = substr($0, 2, 5); delimiter = ""; markers = "" }
    /^Delimiter=/ { delimiter = substr($0, 11); if (delimiter == "<US>") delimiter = "\037"; if (delimiter == "<TAB>") delimiter = "\t" }
    /^REC[0-9]+_Marker=/ { markers = markers (markers == "" ? "" : "\t") substr($0, index($0, "=") + 1) }
    END { flush() }' "$fuzz_install/default_Viewer.ini"
  fuzz_pair_with_samples "$headers" "$1" 3500
  rm -rf "$headers"
}

# Each file type's markers separated by TAB after a zero byte (markers as written), LF, then
# a sample.
fuzz_seeds_matcher() {
  local headers
  headers=$(mktemp -d)
  awk -v out="$headers" 'function flush() { if (name != "") { f = out "/" name; printf "%c%s\n", 0, markers > f; close(f) } }
    { sub(/\r$/, "") }
    /^\[FT/ { flush(); name = substr($0, 2, 5); markers = "" }
    /^REC[0-9]+_Marker=/ { markers = markers (markers == "" ? "" : "\t") substr($0, index($0, "=") + 1) }
    END { flush() }' "$fuzz_install/default_Viewer.ini"
  fuzz_pair_with_samples "$headers" "$1" 1500
  rm -rf "$headers"
}

# Each default fold structure's blocks (record-type number, priority and recursive flag as
# bytes, then the end records, blocks separated by ";"), LF, then a sample.
fuzz_seeds_fold() {
  local headers
  headers=$(mktemp -d)
  awk -v out="$headers" 'function flush(   i, n, list, key, text) {
      if (name == "") return
      n = split(headers, list, ","); text = ""
      for (i = 1; i <= n; i++) { key = list[i]
        text = text (i > 1 ? ";" : "") sprintf("%c%c%c%s", substr(key, 4) + 0, (priority[key] + 256) % 256,
                                              recursive[key] == "Y", ends[key]) }
      f = out "/" name; printf "%s\n", text > f; close(f) }
    { sub(/\r$/, "") }
    /^\[FS/ { flush(); name = substr($0, 2, 5); headers = "" }
    /^HeaderRecords=/ { headers = substr($0, 15) }
    /^REC[0-9]+_Priority=/ { priority[substr($0, 1, 6)] = substr($0, index($0, "=") + 1) + 0 }
    /^REC[0-9]+_Recursive=/ { recursive[substr($0, 1, 6)] = substr($0, index($0, "=") + 1) }
    /^REC[0-9]+_EndRecords=/ { ends[substr($0, 1, 6)] = substr($0, index($0, "=") + 1) }
    END { flush() }' "$fuzz_install/default_FoldStructs.ini"
  fuzz_pair_with_samples "$headers" "$1" 8000
  rm -rf "$headers"
}

# Each default extraction template: its trim flag as a byte and its file type's delimiter, LF,
# its items (record type + 1 and field + 1 as bytes, prefix, ":", suffix) separated by TAB, LF,
# then a sample.
fuzz_seeds_extract() {
  local headers
  headers=$(mktemp -d)
  awk -v out="$headers" 'function flush() { if (name != "") { f = out "/template-" ++count
        printf "%c%s\n%s\n", trim == "Y", delimiter[fileType], items > f; close(f) } }
    { sub(/\r$/, "") }
    FNR == NR && /^\[/ { section = substr($0, 2, length($0) - 2) }
    FNR == NR && /^Delimiter=/ { d = substr($0, 11); if (d == "<US>") d = "\037"; if (d == "<TAB>") d = "\t"; delimiter[section] = d }
    FNR == NR { next }
    /^\[/ { flush(); name = substr($0, 2, length($0) - 2); items = ""; fileType = ""; trim = "N" }
    /^FileType=/ { fileType = substr($0, 10) }
    /^TrimSpaces=/ { trim = substr($0, 12) }
    /^[0-9][0-9]_Prefix=/ { prefix = substr($0, 11) }
    /^[0-9][0-9]_Record=/ { record = substr($0, 11) + 1 }
    /^[0-9][0-9]_Field=/ { field = substr($0, 10) + 1 }
    /^[0-9][0-9]_Suffix=/ { items = items (items == "" ? "" : "\t") sprintf("%c%c%s:%s", record, field, prefix, substr($0, 11)) }
    END { flush() }' "$fuzz_install/default_Viewer.ini" "$fuzz_install/default_Extracts.ini"
  fuzz_pair_with_samples "$headers" "$1" 8000
  rm -rf "$headers"
}

# The user's Viewer.ini, Themes.ini, FieldTypes.ini, FoldStructs.ini and Extracts.ini as
# installed, then a sample, separated by form feeds.
fuzz_seeds_config() {
  local sample name
  for sample in "${fuzz_samples[@]}"; do
    {
      for name in Viewer Themes FieldTypes FoldStructs Extracts; do cat "$fuzz_install/default_$name.ini"; printf '\f'; done
      head -c 3000 "$sample"
    } >"$1/config-$(basename "$sample" .dsv)"
  done
}

# Detection's line selection: the reach from the start and from the end as bytes, then a sample.
fuzz_seeds_detectlines() {
  local sample
  for sample in "${fuzz_samples[@]}"; do
    { printf '\003\002'; head -c 3000 "$sample"; } >"$1/lines-$(basename "$sample" .dsv)"
  done
}

fuzz_seeds() {
  local target=$1 folder=$2
  mkdir -p "$folder"
  case "$target" in
    ini) cp "$fuzz_install"/default_*.ini "$folder"/ ;;
    view | guess) cp "${fuzz_samples[@]}" "$folder"/ ;;
    style | regex | fields | fold | extract | config | matcher | detectlines) "fuzz_seeds_$target" "$folder" ;;
    check) fuzz_seeds_config "$folder" ;;
    preferences) cp "$fuzz_install/default_Preferences.ini" "$folder"/ ;;
  esac
  if [ -d "tests/fuzz/seeds/$target" ]; then cp "tests/fuzz/seeds/$target"/* "$folder"/; fi
}
