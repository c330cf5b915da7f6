#!/bin/sh
# Runs every fuzzer of a fuzz build briefly; exits non-zero when one of them finds a crash.
# Usage: tests/fuzz/run_fuzzers.sh <fuzz build dir> [seconds per fuzzer]
set -eu

build=${1:?usage: run_fuzzers.sh <fuzz build dir> [seconds]}
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Small seed corpora made on the spot: the shipped level file, a few hand-written
# levels, and the progress file of a first start and after a won level.
mkdir -p "$work/levels" "$work/progress"
if [ -f "$root/assets/config/gameConfig.xml" ]; then
  cp "$root/assets/config/gameConfig.xml" "$work/levels/shipped.xml"
fi
cat > "$work/levels/small.xml" <<'XML'
<data><levels><level><name>1</name><seed>123</seed><music>m</music><timeLimit>60</timeLimit>
<perfectScore>9000</perfectScore><balls><ball><color>red</color><minSpeed>1.5</minSpeed>
<maxSpeed>2</maxSpeed><amount>2</amount></ball><ball><color>pink</color><minSpeed>1</minSpeed>
<maxSpeed>3</maxSpeed><amount>0</amount></ball></balls><barriers><barrier><gapSize>100</gapSize>
</barrier></barriers></level></levels></data>
XML
printf '<data><levels><level><name><![CDATA[x]]><!-- c --></name></level></levels></data>' > "$work/levels/broken.xml"

entry0='oy16:achievementLevelzy8:isLockedfy5:scorezg'
rest=''
i=0
while [ $i -lt 39 ]; do rest="${rest}oR1zR2tR3zg"; i=$((i + 1)); done
printf '%s' "oy10:levelStatsa${entry0}${rest}hg" > "$work/progress/first.sol"
printf '%s' "oy10:levelStatsaoy16:achievementLeveli2y8:isLockedfy5:scorei950goR1zR2fR3zghy4:namey3:a%20bg" \
  > "$work/progress/won.sol"
printf '%s' 'ad12.5d-1e3nu3y3:120R0ah' > "$work/progress/misc.sol"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

status=0
for pair in fuzz_level_loader:levels fuzz_progress_reader:progress; do
  fuzzer=${pair%%:*}
  corpus=$work/${pair#*:}
  if [ ! -x "$build/$fuzzer" ]; then
    echo "run_fuzzers: $build/$fuzzer is missing (build the fuzz_all target first)" >&2
    status=1
    continue
  fi
  echo "== $fuzzer (${seconds}s)"
  mkdir -p "$work/new-$fuzzer" "$work/out-$fuzzer"
  if ! "$build/$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$work/out-$fuzzer/" "$work/new-$fuzzer" "$corpus" 2> "$work/$fuzzer.log"; then
    tail -n 60 "$work/$fuzzer.log" >&2
    for artifact in "$work/out-$fuzzer"/crash-* "$work/out-$fuzzer"/timeout-* "$work/out-$fuzzer"/oom-*; do
      [ -f "$artifact" ] && cp "$artifact" "$build/" && echo "run_fuzzers: kept $build/$(basename "$artifact")" >&2
    done
    status=1
  else
    tail -n 2 "$work/$fuzzer.log"
  fi
done
exit $status
