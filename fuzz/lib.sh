# Shared by scripts/fuzz and scripts/fuzz-smoke: the clang build of the targets and their seed
# corpora. Source it with `root` set to the top of the tree.
fuzz_build="${ZEL_FUZZ_BUILD:-$root/build-fuzz}"

# Configures (once) and builds the fuzz targets and the knowledge-base tool the seeds come from.
fuzz_build_targets() {
  if [ ! -f "$fuzz_build/CMakeCache.txt" ]; then
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZEL_FUZZ=ON -DZEL_TESTS=OFF -DZEL_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
  fi
  # Runs started side by side build one at a time.
  flock "$fuzz_build/.build-lock" cmake --build "$fuzz_build" -j"${ZEL_JOBS:-$(nproc)}" >/dev/null
}

fuzz_targets() { cat "$fuzz_build/fuzz/targets.txt"; }

# The sample and the synthetic data base, built once into the build directory.
fuzz_data_bases() {
  local bases="$fuzz_build/seed-bases" zelkb="$fuzz_build/tools/zelkb/zelkb"
  if [ ! -f "$bases/done" ]; then
    rm -rf "$bases" && mkdir -p "$bases"
    ASAN_OPTIONS=detect_leaks=0 "$zelkb" build "$root/data/sample.kbsrc" "$bases/sample" >/dev/null
    ASAN_OPTIONS=detect_leaks=0 "$zelkb" synth "$bases/synth" >/dev/null
    ASAN_OPTIONS=detect_leaks=0 "$zelkb" dump "$bases/synth" >"$bases/synth.kbsrc"
    touch "$bases/done"
  fi
  echo "$bases"
}

# A file of a data base directory, matched ignoring case.
fuzz_file_of() { find "$1" -maxdepth 1 -type f -iname "$2" | head -n 1; }

# Fills corpus/TARGET with its seeds (committed ones and those taken from the two data bases);
# inputs found by earlier runs stay.
fuzz_corpus() {
  local target="$1" corpus="$fuzz_build/corpus/$1" bases
  bases="$(fuzz_data_bases)"
  mkdir -p "$corpus"
  [ -d "$root/fuzz/seeds/$target" ] && cp -n "$root/fuzz/seeds/$target"/* "$corpus"/ 2>/dev/null
  case "$target" in
    kb_classfile)
      for base in sample synth; do
        local first
        first="$(head -n 1 "$bases/$base/class.zel" | tr -d '\r' | cut -c1-8)"
        local file
        file="$(fuzz_file_of "$bases/$base" "$first.zel")"
        [ -n "$file" ] && cp "$file" "$corpus/$base"
      done
      ;;
    kb_*)
      for base in sample synth; do
        local file
        file="$(fuzz_file_of "$bases/$base" "${target#kb_}.zel")"
        [ -n "$file" ] && cp "$file" "$corpus/$base"
      done
      ;;
    kb_source)
      cp "$root/data/sample.kbsrc" "$corpus/sample"
      cp "$bases/synth.kbsrc" "$corpus/synth"
      ;;
    cases)
      { printf '\0'; head -n 200 "$root/data/cases-synthetic.csv"; } >"$corpus/cases"
      { printf '\1'; cat "$root/data/finding-codes.csv"; } >"$corpus/findings"
      { printf '\2'; cat "$root/data/condition-codes.csv"; } >"$corpus/conditions"
      ;;
    com_settings | telephone_directory | logon_names)
      local name
      case "$target" in
        com_settings) name=com ;;
        telephone_directory) name=teldir ;;
        logon_names) name=logonnam ;;
      esac
      for base in sample synth; do
        local file
        file="$(fuzz_file_of "$bases/$base" "$name.zel")"
        [ -n "$file" ] && cp "$file" "$corpus/$base"
      done
      ;;
    workstation)
      # One seed per file the target replaces (its order in workstation_fuzzer.cpp).
      local i=0
      for name in key string1 string2 stringd disease attribin dispoint icd9cm drg predis simpre \
                  compli cmts attriran attrcost class ds dm dl dmcodes dlcodes prev disindex \
                  disorder atindex1 atindex2 attorder los drgwght standard print color drives pf \
                  pfdata; do
        local file
        file="$(fuzz_file_of "$bases/sample" "$name.zel")"
        { printf "\\$(printf '%03o' "$i")"; [ -n "$file" ] && cat "$file"; } >"$corpus/$name"
        i=$((i + 1))
      done
      ;;
  esac
  echo "$corpus"
}

# The dictionary of a target, if it has one.
fuzz_dictionary() {
  local dict=""
  case "$1" in
    key_decoder) dict=key_decoder ;;
    kb_source) dict=kb_source ;;
    numeric_text) dict=numeric ;;
    picture) dict=picture ;;
    cases) dict=cases ;;
    drives_file | color_file | print_settings | drive_map | patient_files) dict=text_files ;;
    kb_* | workstation) dict=kb_file ;;
    com_settings | telephone_directory | logon_names | comms_text_file) dict=text_files ;;
    logon_sequence | comms_receive) dict=comms_online ;;
  esac
  [ -n "$dict" ] && echo "-dict=$root/fuzz/dictionaries/$dict.dict"
}

# True when fuzz/findings/OPEN lists the target.
fuzz_open_finding() { grep -v '^#' "$root/fuzz/findings/OPEN" | awk '{print $1}' | grep -qx "$1"; }

# Runs one target for `seconds` (or until ZEL_FUZZ_RUNS executions, when set, whichever comes
# first); findings go to findings/TARGET/, the log to logs/TARGET.log. Returns libFuzzer's
# status (0: no finding). With `keep_going` set, a target with an open finding runs in a child
# process that is restarted after each crash, so a long run goes on exploring past the known
# fault and collects every other one.
fuzz_run() {
  local target="$1" seconds="$2" corpus findings="$fuzz_build/findings/$1" log="$fuzz_build/logs/$1.log"
  local mode=()
  corpus="$(fuzz_corpus "$target")"
  mkdir -p "$findings" "$(dirname "$log")"
  if [ -n "${keep_going:-}" ] && fuzz_open_finding "$target"; then
    mode=(-fork=1 -ignore_crashes=1)
  fi
  # shellcheck disable=SC2046
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS=print_stacktrace=1 \
    "$fuzz_build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$findings/" ${fuzz_seed:+-seed="$fuzz_seed"} \
    ${ZEL_FUZZ_RUNS:+-runs="$ZEL_FUZZ_RUNS"} \
    "${mode[@]}" $(fuzz_dictionary "$target") \
    "$corpus" >"$log" 2>&1
}

# "N executions, coverage C" of a finished run, from its log (fork mode: its last status line).
fuzz_stats() {
  local log="$fuzz_build/logs/$1.log"
  local runs cov crashes
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n 1 | awk '{print $2}')"
  [ -z "$runs" ] && runs="$(grep -oE '^#[0-9]+: cov' "$log" | tail -n 1 | tr -dc 0-9)"
  cov="$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | awk '{print $2}')"
  crashes="$(grep -oE 'oom/timeout/crash: [0-9/]+' "$log" | tail -n 1 | awk -F/ '{print $NF}')"
  echo "${runs:-?} executions, coverage ${cov:-?}${crashes:+, $crashes crashes}"
}
