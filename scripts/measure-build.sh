#!/usr/bin/env bash
# Measures what a fresh machine pays for ./test.sh: a clone of this repository in a temporary folder,
# no compiler cache, no test templates left by earlier runs, the packages already installed, every
# step restricted to N cores. Prints the wall time (and the CPU time) of each step and the load
# average of the machine at its start and end, then the slowest tests.
#
#   scripts/measure-build.sh                 2 cores (the last two of the machine), every step
#   scripts/measure-build.sh --cores 8       eight cores
#   scripts/measure-build.sh --cpus 6,7      these CPUs (taskset's list), as many cores as it names
#   scripts/measure-build.sh --until configure   stops after that step (clone, configure, build, test)
#   scripts/measure-build.sh --rev main      measures that commit (default: this checkout's HEAD;
#                                            what is not committed is not measured)
#   scripts/measure-build.sh --keep          leaves the clone and the logs in place
#
# A figure means something only on a quiet machine: the load average printed beside each step says
# how quiet it was (on N cores, a load above N means other work competed for them).
set -euo pipefail

cores=2
cpus=
until_step=test
rev=HEAD
keep=no
while [ $# -gt 0 ]; do
    case "$1" in
        --cores) cores="${2:?--cores needs a number}"; shift 2 ;;
        --cpus) cpus="${2:?--cpus needs a list such as 6,7}"; shift 2 ;;
        --until) until_step="${2:?--until needs clone, configure, build or test}"; shift 2 ;;
        --rev) rev="${2:?--rev needs a commit}"; shift 2 ;;
        --keep) keep=yes; shift ;;
        -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        *) echo "measure-build: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
done
case "$until_step" in
    clone|configure|build|test) ;;
    *) echo "measure-build: --until takes clone, configure, build or test" >&2; exit 2 ;;
esac

total=$(nproc --all)
if [ -z "$cpus" ]; then
    if ! [ "$cores" -ge 1 ] 2>/dev/null || [ "$cores" -gt "$total" ]; then
        echo "measure-build: --cores must be between 1 and $total" >&2
        exit 2
    fi
    # The last ones (taskset -c 6,7 on an eight-core machine, for two).
    cpus="$((total - cores))-$((total - 1))"
fi
# What the steps will see: nproc inside taskset counts only these CPUs, so build.sh and test.sh
# choose their jobs from it as they would on a machine of that size.
cores=$(taskset -c "$cpus" nproc)

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
repository="$(git -C "$source_dir" rev-parse --path-format=absolute --git-common-dir)"
commit="$(git -C "$source_dir" rev-parse --verify "$rev^{commit}")"

work="$(mktemp -d "${TMPDIR:-/tmp}/vesko-measure.XXXXXX")"
clone="$work/vesko"
logs="$work/logs"
mkdir -p "$logs" "$work/tmp"
finish() {
    local code=$?
    if [ "$keep" = yes ] || [ "$code" -ne 0 ]; then
        echo "clone and logs kept in $work"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT

# Nothing cached: no compiler cache, and the test databases' templates (kept under the temporary
# folder between runs) start from nothing in a temporary folder of this run.
export CCACHE_DISABLE=1
export TMPDIR="$work/tmp"

load() { cut -d' ' -f1-3 /proc/loadavg; }

results=()
# step <name> <command...>: runs the command in the clone on the chosen CPUs, its output in
# logs/<name>.log, and records wall, user and system seconds and the load average around it.
step() {
    local name="$1"
    shift
    local before after times during code=0
    before="$(load)"
    echo "== $name: $* (load $before)"
    # The one-minute load every five seconds while the step runs: its mean and peak say how much
    # other work shared the machine during the step, not only at its ends.
    (while :; do cut -d' ' -f1 /proc/loadavg; sleep 5; done) >"$logs/$name.load" &
    local sampler=$!
    {
        TIMEFORMAT='%R %U %S'
        time (cd "$clone" && taskset -c "$cpus" "$@" >"$logs/$name.log" 2>&1)
    } 2>"$logs/$name.time" || code=$?
    kill "$sampler" 2>/dev/null || true
    wait "$sampler" 2>/dev/null || true
    after="$(load)"
    times="$(tail -n 1 "$logs/$name.time")"
    during="$(awk '{ s += $1; if ($1 > m) m = $1 } END { if (NR) printf "%.2f/%.2f", s / NR, m }' "$logs/$name.load")"
    results+=("$(printf '%-10s %8s %8s %8s   %-16s %-16s %s' "$name" $times "$before" "$after" "$during")")
    if [ "$code" -ne 0 ]; then
        echo "measure-build: $name failed with code $code; the end of $logs/$name.log:" >&2
        tail -n 30 "$logs/$name.log" >&2
        report
        exit "$code"
    fi
}

report() {
    echo
    echo "commit $commit, $cores cores (CPUs $cpus of $total), CCACHE_DISABLE=1, $(date -u '+%F %H:%M UTC')"
    printf '%-10s %8s %8s %8s   %-16s %-16s %s\n' step "wall s" "user s" "sys s" "load at start" "load at end" \
        "1-min load during (mean/peak)"
    printf '%s\n' "${results[@]}"
    if [ -f "$logs/test.log" ]; then
        echo
        echo "slowest tests:"
        grep -E '^ *[0-9]+/[0-9]+ Test +#' "$logs/test.log" |
            sed -E 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' | sort -rn | head -n 15 |
            awk '{ printf "  %8.2f s  %s\n", $1, $2 }'
    fi
}

echo "measuring $commit on $cores cores (CPUs $cpus) in $work"
# Into the empty folder, so that the clone is a step like the others.
mkdir -p "$clone"
step clone git clone --quiet --no-checkout "$repository" .
git -C "$clone" checkout --quiet --detach "$commit"
if [ "$until_step" != clone ]; then
    if grep -q -- '--configure' "$clone/scripts/build.sh"; then
        step configure scripts/build.sh --configure
    else
        echo "measure-build: this commit's build.sh cannot stop after configuring: the build step times both"
    fi
fi
if [ "$until_step" = build ] || [ "$until_step" = test ]; then
    step build scripts/build.sh
fi
if [ "$until_step" = test ]; then
    # ./test.sh as it stands: the packages are there and the build is current, so its time is the
    # tests' (plus a second of checking).
    step test ./test.sh
fi
report
