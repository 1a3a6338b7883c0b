#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo databases (once) and starts the program on them.
#
#   ./run.sh                 starts the program on the demo databases
#   ./run.sh --gerar-sinc    instead generates every SINC layout of the first bimester of 2025 for the
#                            demo municipality (group 1) into demo/sinc/2025_b1/, without a window,
#                            and prints the status rows, then the final message, then the error list
#   ./run.sh --ano 2019      starts the program on the demo database of that fiscal year (2018 to
#                            2025): with 2018, 2019 or 2020 "Gerar Arquivos" opens the record files;
#                            2022 (and 2021) have SINC movements of their own, 2024 and 2023 the
#                            2025 ones moved to their year
#   ./run.sh --gerar-sinc --ano 2022   the SINC generation of that year into demo/sinc/2022_b1/
#   ./run.sh --gerar-contrata          instead generates every SINC-Contrata file of 2025 (1 January to
#                            today, group 1) into demo/contrata/2025/, without a window, and prints the
#                            status rows, the final message and the error list; with --ano 2022 the
#                            seven files of the years before 2024 from the 2022 database
#   ./run.sh --gerar-registros   writes the 2018, 2019 and 2020 record files of group 1 for the whole
#                            year into demo/registros/, without a window, and prints their log and
#                            summary rows
#
# VESKO_BUILD names a build folder made already (the tests' own): nothing is then installed or built.
# VESKO_DEMO names the demo folder (default: demo/ beside this script).
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${VESKO_BUILD:-}" ]; then
    scripts/install-deps.sh
    scripts/build.sh
fi
build="${VESKO_BUILD:-$PWD/build}"
demo="${VESKO_DEMO:-$PWD/demo}"
export FIREBIRD_LOCK="$demo/lock"
mkdir -p "$FIREBIRD_LOCK"
# The demo tool builds the databases and QUVA.INI only when they are missing.
"$build/vesko-demo" "$demo" "$PWD/db"
# QUVA.INI is read from the executable's folder, so the program runs from a copy beside it.
mkdir -p "$demo/bin"
cp -f "$build/vesko" "$demo/bin/vesko"

# A generation without a window: the INI of the year (--ano) beside a folder of its own, the output
# folder emptied of the kind of files it writes, then the status rows, the final message and the
# error list of the run. $1 the tool, $2 the output folder under demo/ ({ANO} the year), $3 the
# files' extension, $4 "--ano" and $5 the year (optional), the rest the tool's own arguments.
gera_sem_janela() {
    local ferramenta="$1" pasta="$2" extensao="$3"
    shift 3
    local ano=2025 ini="$demo/bin/QUVA.INI"
    if [ "${1:-}" = "--ano" ]; then
        ano="${2:?--ano needs a year}"
        shift 2
        # The generation reads its year and database from the INI beside it.
        mkdir -p "$demo/bin$ano"
        sed "s/^Ano=[0-9]*/Ano=$ano/" "$demo/bin/QUVA.INI" > "$demo/bin$ano/QUVA.INI"
        ini="$demo/bin$ano/QUVA.INI"
    fi
    local saida="$demo/${pasta//\{ANO\}/$ano}"
    mkdir -p "$saida"
    rm -f "$saida"/*."$extensao"
    # From the executable's folder, where the program leaves the full LOG_ERROS.XML of the run.
    cd "$(dirname "$ini")"
    set +e
    relato="$("$build/tests/tools/$ferramenta" --ini "$ini" --grupo 1 --saida "$saida" \
        --hoje "$(date +%F)" "$@")"
    codigo=$?
    set -e
    printf '%s\n' "$relato" | grep '^STATUS ' || true
    printf '%s\n' "$relato" | grep -v '^STATUS \|^ERRO ' || true
    printf '%s\n' "$relato" | grep '^ERRO ' || true
    echo "$(find "$saida" -maxdepth 1 -name "*.$extensao" | wc -l) arquivos em $saida; lista de erros em $(dirname "$ini")/LOG_ERROS.XML"
    exit "$codigo"
}

if [ "${1:-}" = "--gerar-sinc" ]; then
    shift
    gera_sem_janela gerar_sinc "sinc/{ANO}_b1" xml "$@" --bimestre 1
fi

if [ "${1:-}" = "--gerar-contrata" ]; then
    shift
    gera_sem_janela gerar_contrata "contrata/{ANO}" json "$@"
fi

if [ "${1:-}" = "--gerar-registros" ]; then
    saida="$demo/registros"
    mkdir -p "$saida"
    rm -f "$saida"/registros_*.csv
    codigo=0
    for ano in 2018 2019 2020; do
        # Each year's generation reads its database from an INI of its own year.
        mkdir -p "$demo/bin$ano"
        sed "s/^Ano=[0-9]*/Ano=$ano/" "$demo/bin/QUVA.INI" > "$demo/bin$ano/QUVA.INI"
        echo "== $ano: $saida/registros_$ano.csv"
        set +e
        (cd "$demo/bin$ano" && "$build/tests/tools/gerar_registros" --ini "$demo/bin$ano/QUVA.INI" \
            --ano "$ano" --grupo 1 --anual --saida "$saida/registros_$ano.csv")
        resultado=$?
        set -e
        [ "$resultado" -eq 0 ] || codigo=$resultado
    done
    echo "$(find "$saida" -maxdepth 1 -name "registros_*.csv" | wc -l) arquivos em $saida"
    exit "$codigo"
fi

if [ "${1:-}" = "--ano" ]; then
    ano="${2:?--ano needs a year}"
    shift 2
    # The program reads its year from QUVA.INI beside it: each year runs from a folder of its own.
    bin="$demo/bin$ano"
    mkdir -p "$bin"
    sed "s/^Ano=[0-9]*/Ano=$ano/" "$demo/bin/QUVA.INI" > "$bin/QUVA.INI"
    cp -f "$build/vesko" "$demo/bin/dorna8.exe" "$bin/"
    cd "$bin"
    exec ./vesko "${VESKO_MARKER:-/QUVA}" demo "Usuário de Demonstração" "$@"
fi

cd "$demo/bin"
exec ./vesko "${VESKO_MARKER:-/QUVA}" demo "Usuário de Demonstração" "$@"
