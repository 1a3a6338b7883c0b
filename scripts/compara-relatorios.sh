#!/usr/bin/env bash
# Prints the largest reports with two builds of the program, this checkout's and an earlier commit's,
# and compares what they show: the pages of Quadro III of the year, IN 46 nº 26 and the monthly
# annexes VIII and XII of December, as text (every box of every page) and as PDF (byte for byte,
# the creation date aside), then the memory of each build's runs (bench/RelatoriosGrandesBench.cpp).
# The earlier commit is built from a copy of its tree with this checkout's benchmark and seeds laid
# over it, so both builds print the same rows through their own reports.
#
#   scripts/compara-relatorios.sh [--base REV] [--empenhos N] [--linhas N] [--lancamentos N]
#                                 [--cpus LIST] [--pasta DIR] [--sem-memoria]
#
#   --base REV        the earlier commit (default: the merge base with main)
#   --empenhos N      commitments of Quadro III and nº 26 (default 50000)
#   --linhas N, --lancamentos N   budget lines and journal entries of the annexes (5000, 200000)
#   --cpus LIST       the CPUs the runs are pinned to (taskset's list; default: not pinned)
#   --pasta DIR       where the copies, builds and pages go (default: a temporary folder, kept)
#   --sem-memoria     the pages only, without the runs that measure the memory
#
# Exits with 1 when any page or PDF differs.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$(pwd)

base=
empenhos=50000
linhas=5000
lancamentos=200000
cpus=
pasta=
memoria=yes
while [ $# -gt 0 ]; do
    case "$1" in
        --base) base="${2:?--base needs a commit}"; shift 2 ;;
        --empenhos) empenhos="${2:?--empenhos needs a number}"; shift 2 ;;
        --linhas) linhas="${2:?--linhas needs a number}"; shift 2 ;;
        --lancamentos) lancamentos="${2:?--lancamentos needs a number}"; shift 2 ;;
        --cpus) cpus="${2:?--cpus needs a list such as 11,12}"; shift 2 ;;
        --pasta) pasta="${2:?--pasta needs a folder}"; shift 2 ;;
        --sem-memoria) memoria=no; shift ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done
[ -n "$base" ] || base=$(git merge-base HEAD main)
[ -n "$pasta" ] || pasta=$(mktemp -d "${TMPDIR:-/tmp}/compara-relatorios.XXXXXX")
mkdir -p "$pasta"
fixa=()
[ -z "$cpus" ] || fixa=(taskset -c "$cpus")

echo "base $(git rev-parse --short "$base"), this checkout $(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo ' with changes not committed'); in $pasta"

# The earlier tree with this benchmark, its seeds and its helpers.
fonte="$pasta/base-src"
rm -rf "$fonte"
mkdir -p "$fonte"
git archive "$base" | tar -x -C "$fonte"
for f in bench/RelatoriosGrandesBench.cpp bench/Relatorios.h bench/SementesRelatorios.h bench/Escalas.h bench/Metas.h \
    bench/Plano.h; do
    cp "$raiz/$f" "$fonte/$f"
done
if ! grep -q relatorios_grandes_bench "$fonte/bench/CMakeLists.txt"; then
    cat >>"$fonte/bench/CMakeLists.txt" <<'EOF'
if(TARGET vesko_test_support)
    add_executable(relatorios_grandes_bench RelatoriosGrandesBench.cpp)
    target_link_libraries(relatorios_grandes_bench PRIVATE vesko_test_support)
endif()
EOF
fi

constroi() { # source folder, build folder
    if [ ! -f "$2/build.ninja" ]; then
        cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
    fi
    cmake --build "$2" -j "$(nproc)" --target relatorios_grandes_bench >/dev/null
}
echo "building the base..."
constroi "$fonte" "$pasta/base-build"
echo "building this checkout..."
constroi "$raiz" "$raiz/build"

roda() { # binary, pages folder or "", extra arguments...
    local bin=$1 paginas=$2
    shift 2
    if [ -n "$paginas" ]; then
        rm -rf "$paginas"
        QT_HASH_SEED=0 "${fixa[@]}" "$bin" --empenhos "$empenhos" --paginas "$paginas" --linhas "$linhas" \
            --lancamentos "$lancamentos" "$@" 2>&1 | grep -v '^QStandardPaths'
    else
        QT_HASH_SEED=0 "${fixa[@]}" "$bin" --empenhos "$empenhos" "$@" 2>&1 | grep -v '^QStandardPaths'
    fi
}

echo "== pages of the base"
roda "$pasta/base-build/bench/relatorios_grandes_bench" "$pasta/paginas-base" >"$pasta/paginas-base.log"
cat "$pasta/paginas-base.log"
echo "== pages of this checkout"
roda "$raiz/build/bench/relatorios_grandes_bench" "$pasta/paginas-nova" >"$pasta/paginas-nova.log"
cat "$pasta/paginas-nova.log"

# A PDF without its creation date (each run writes its own time).
semData() { LC_ALL=C sed -E 's#/CreationDate \([^)]*\)#/CreationDate ()#' "$1"; }

diferentes=0
echo "== comparison"
for f in TFDMT25Q3 TFrmEmpenhosPorUnid TFrmAnexo_VIII TFrmAnexo_XII; do
    a="$pasta/paginas-base/$f" b="$pasta/paginas-nova/$f"
    if [ ! -s "$a.txt" ] || [ ! -s "$b.txt" ]; then
        echo "$f: pages missing"
        diferentes=1
        continue
    fi
    paginas=$(grep -c '^page ' "$b.txt" || true)
    if cmp -s "$a.txt" "$b.txt"; then
        texto="the same pages ($(wc -c <"$b.txt") bytes of boxes)"
    else
        texto="DIFFERENT pages (first difference: $(cmp "$a.txt" "$b.txt" | head -1))"
        diferentes=1
    fi
    if cmp -s <(semData "$a.pdf") <(semData "$b.pdf"); then
        pdf="the same PDF ($(wc -c <"$b.pdf") bytes, the creation date aside)"
    else
        pdf="a DIFFERENT PDF"
        diferentes=1
    fi
    echo "$f: $texto; $pdf${paginas:+; $paginas page headings in the dump}"
done

if [ "$memoria" = yes ]; then
    echo "== memory of the base"
    roda "$pasta/base-build/bench/relatorios_grandes_bench" "" | tee "$pasta/memoria-base.log"
    echo "== memory of this checkout"
    roda "$raiz/build/bench/relatorios_grandes_bench" "" | tee "$pasta/memoria-nova.log"
fi
exit $diferentes
