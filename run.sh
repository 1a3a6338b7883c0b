#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo databases (once) and starts the program on them.
#
#   ./run.sh                 starts the program on the demo databases
#   ./run.sh --gerar-sinc    instead generates every SINC layout of the first bimester of 2025 for the
#                            demo municipality (group 1) into demo/sinc/2025_b1/, without a window,
#                            and prints the status rows, then the final message, then the error list
#   ./run.sh --ano 2022 ...  the same on a demo installation of that fiscal year (in demo_2022/)
set -euo pipefail
ano=2025
gerar=
while [ $# -gt 0 ]; do
    case "$1" in
        --ano) ano="$2"; shift 2 ;;
        --gerar-sinc) gerar=1; shift ;;
        *) break ;;
    esac
done
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if [ "$ano" = 2025 ]; then demo="$PWD/demo"; else demo="$PWD/demo_$ano"; fi
export FIREBIRD_LOCK="$demo/lock"
mkdir -p "$FIREBIRD_LOCK"
# The demo tool builds the databases and QUVA.INI only when they are missing.
build/vesko-demo "$demo" "$PWD/db" "$ano"
# QUVA.INI is read from the executable's folder, so the program runs from a copy beside it.
mkdir -p "$demo/bin"
cp -f build/vesko "$demo/bin/vesko"

if [ -n "$gerar" ]; then
    saida="$demo/sinc/${ano}_b1"
    mkdir -p "$saida"
    rm -f "$saida"/*.xml
    # From the executable's folder, where the program leaves the full LOG_ERROS.XML of the run.
    cd "$demo/bin"
    set +e
    relato="$("$OLDPWD/build/tests/tools/gerar_sinc" --ini "$demo/bin/QUVA.INI" --bimestre 1 --grupo 1 \
        --saida "$saida" --hoje "$(date +%F)")"
    codigo=$?
    set -e
    printf '%s\n' "$relato" | grep '^STATUS ' || true
    printf '%s\n' "$relato" | grep -v '^STATUS \|^ERRO ' || true
    printf '%s\n' "$relato" | grep '^ERRO ' || true
    echo "Arquivos em $saida; lista de erros em $demo/bin/LOG_ERROS.XML"
    exit "$codigo"
fi

cd "$demo/bin"
exec ./vesko "${VESKO_MARKER:-/QUVA}" demo "Usuário de Demonstração" "$@"
