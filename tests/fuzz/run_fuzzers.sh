#!/bin/sh
# Runs the fuzzers of a fuzz build over the corpora kept in tests/fuzz/corpus/<fuzzer>/.
#
#   run_fuzzers.sh check <fuzz build dir> [runs]
#       What `make test` runs: a fixed seed and a fixed number of inputs per fuzzer over a
#       copy of the kept corpus, so every run tries the same inputs and gives the same
#       answer. Exits non-zero when an input crashes, hangs or runs out of memory.
#   run_fuzzers.sh explore <fuzz build dir> [seconds]
#       What `make fuzz` runs: each fuzzer for a while (600 s unless told) from a seed of
#       the clock, then adds to the kept corpus every new input that reaches code the corpus
#       did not reach. Commit what it adds.
set -eu

mode=${1:?usage: run_fuzzers.sh check|explore <fuzz build dir> [runs|seconds]}
build=${2:?usage: run_fuzzers.sh check|explore <fuzz build dir> [runs|seconds]}
here=$(cd "$(dirname "$0")" && pwd)
kept=$here/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
limits="-rss_limit_mb=2048 -timeout=10"

case $mode in
  check) budget="-seed=1 -runs=${3:-30000}" ;;
  explore) budget="-max_total_time=${3:-600}" ;;
  *) echo "run_fuzzers: unknown mode $mode (check or explore)" >&2; exit 2 ;;
esac

status=0
for fuzzer in fuzz_level_loader fuzz_progress_reader; do
  if [ ! -x "$build/$fuzzer" ]; then
    echo "run_fuzzers: $build/$fuzzer is missing (build the fuzz_all target first)" >&2
    status=1
    continue
  fi
  echo "== $fuzzer ($mode: $budget)"
  # The kept corpus is only read; what the run finds goes to a scratch folder.
  mkdir -p "$work/$fuzzer/found" "$work/$fuzzer/out"
  # shellcheck disable=SC2086  # the option lists are meant to split
  if ! "$build/$fuzzer" $budget $limits -artifact_prefix="$work/$fuzzer/out/" \
      "$work/$fuzzer/found" "$kept/$fuzzer" 2> "$work/$fuzzer.log"; then
    tail -n 60 "$work/$fuzzer.log" >&2
    for artifact in "$work/$fuzzer/out"/crash-* "$work/$fuzzer/out"/timeout-* "$work/$fuzzer/out"/oom-*; do
      [ -f "$artifact" ] && cp "$artifact" "$build/" && echo "run_fuzzers: kept $build/$(basename "$artifact")" >&2
    done
    status=1
    continue
  fi
  tail -n 2 "$work/$fuzzer.log"
  if [ "$mode" = explore ]; then
    # Only inputs that add coverage join the kept corpus, named by their content's hash.
    "$build/$fuzzer" -merge=1 $limits "$kept/$fuzzer" "$work/$fuzzer/found" 2> "$work/$fuzzer.merge.log" ||
      { tail -n 20 "$work/$fuzzer.merge.log" >&2; status=1; }
    echo "run_fuzzers: $(ls "$kept/$fuzzer" | wc -l) inputs kept for $fuzzer"
  fi
done
exit $status
