#!/bin/sh
# Compares two builds' 2019 record-file runs on the same grown databases (registros_bench's): the
# files byte for byte at every size, the statements each run opened, and the generation's and the
# selections' times, medians of rounds that alternate the two builds, with the load average.
#
#   bench/compara_registros.sh BUILD_A BUILD_B BASE [DOBRAS] [RODADAS] [CACHE] [SAIDA]
#
# BUILD_A and BUILD_B are build folders (e.g. main's, built apart, and this one); BASE the
# demonstration's QUVA2019.FDB; DOBRAS the sizes (default "10 14"), RODADAS the rounds (3), CACHE
# the grown databases' folder (shared by both builds), SAIDA where the files and logs are kept.
# Run it pinned to the benchmark's cores (taskset -c A,B bench/compara_registros.sh ...). Each
# build's run of one size is a process of its own: its recording run, then one timed round.
set -eu
[ $# -ge 3 ] || { sed -n '2,13p' "$0"; exit 2; }
A=$1 B=$2 BASE=$3
DOBRAS=${4:-10 14}
RODADAS=${5:-3}
CACHE=${6:-${TMPDIR:-/tmp}/vesko_registros_bench}
SAIDA=${7:-${TMPDIR:-/tmp}/compara_registros}
mkdir -p "$SAIDA"
: > "$SAIDA/tempos"
echo "load average: $(cat /proc/loadavg)"
r=1
while [ "$r" -le "$RODADAS" ]; do
    for d in $DOBRAS; do
        for nome in A B; do
            eval build=\$$nome
            bin=$build/bench/registros_bench
            # A build whose benchmark also times the form's checks runs the run alone here.
            extra=
            if "$bin" --help 2>/dev/null | grep -q -- '--diario'; then extra="--diario 0"; fi
            log=$SAIDA/${nome}_${d}_$r.log
            "$bin" --base "$BASE" --dobras "$d" --rodadas 1 --cache "$CACHE" $extra > "$log" 2>&1 ||
                { echo "$nome failed at $d doublings, round $r: see $log"; exit 1; }
            cp "$CACHE/registros_2019.csv" "$SAIDA/${nome}_$d.csv"
            # "round 1, 1024 copies: generation 1887 ms, CPU 1890 ms (...), selections 1804 ms, CPU 1800 ms"
            sed -n 's/^round 1, [0-9]* copies: generation \([0-9]*\) ms, CPU \([0-9]*\) ms.*selections \([0-9]*\) ms, CPU \([0-9]*\) ms.*/\1 \2 \3 \4/p' "$log" |
                while read -r g gc s sc; do echo "$nome $d $g $gc $s $sc" >> "$SAIDA/tempos"; done
            st=$(sed -n 's/^recorded: [0-9]* copies, \([0-9]*\) statements.*/\1/p' "$log")
            echo "round $r, $d doublings, $nome: $(grep "^$nome $d " "$SAIDA/tempos" | tail -1 | cut -d' ' -f3-) (generation, CPU, selections, CPU ms), $st statements; load $(cut -d' ' -f1-3 /proc/loadavg)"
        done
    done
    r=$((r + 1))
done
mediana() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print 0 }'; }
iguais=0 total=0
for d in $DOBRAS; do
    total=$((total + 1))
    if cmp -s "$SAIDA/A_$d.csv" "$SAIDA/B_$d.csv"; then
        iguais=$((iguais + 1)); mesmo="the same bytes"
    else
        mesmo="DIFFERENT (first difference: $(cmp "$SAIDA/A_$d.csv" "$SAIDA/B_$d.csv" | head -1))"
    fi
    for nome in A B; do
        g=$(grep "^$nome $d " "$SAIDA/tempos" | cut -d' ' -f3 | mediana)
        s=$(grep "^$nome $d " "$SAIDA/tempos" | cut -d' ' -f5 | mediana)
        st=$(sed -n 's/^recorded: [0-9]* copies, \([0-9]*\) statements.*/\1/p' "$SAIDA/${nome}_${d}_1.log")
        echo "$d doublings, $nome: generation $g ms, selections $s ms (medians of $RODADAS), $st statements"
    done
    echo "$d doublings: files of $(wc -c < "$SAIDA/A_$d.csv") and $(wc -c < "$SAIDA/B_$d.csv") bytes, $mesmo"
done
echo "load average: $(cat /proc/loadavg)"
echo "sizes with the same bytes: $iguais of $total"
[ "$iguais" -eq "$total" ]
