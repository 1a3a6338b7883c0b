#pragma once

#include "record_files/forms/GeraArquivosEntrada.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace vesko::data {
class TFDConnection;
}

namespace vesko::test {

// One headless run of a 2018-2020 record-file generation, the way the form's "Gerar Arquivos" goes:
// its input validation, the registrations' checks, the log and summary made anew, the generation.
// The tool tests/tools/gerar_registros prints it; tests compare it with the window's run.
struct RegistrosRunRequest {
    int ano = 2019; // the generator's year
    geraarquivos::Modo modo = geraarquivos::ModoConsolidado;
    QString codigo;      // the entity or group
    bool mensal = false; // false: the whole year
    int mesDe = 1, mesAte = 12;
    QString saida;           // the file
    QMap<int, bool> opcoes;  // options that win over ZIRAD_PARAM
};

struct RegistrosRunResult {
    // 0 when the file was written, 3 when the input or a check stopped the run, 1 for an error.
    int codigo = 0;
    // One per line: "MSG <text>" for every message shown (a finished run ends with the form's
    // closing question), "LOG <ARQUIVO> | <DETALHE>" for every validation-log row, "RESUMO <TIPO> |
    // <DETALHE> | <VALOR> | <QTD>" for every summary row, "FALHA <text>" for an error of the run.
    QStringList linhas;
};

// Runs on the open connection; dialogs are answered by a recording fake for the run's duration.
// The record files' sources must be registered (RegistraArquivosRegistro). A year without generator
// raises.
RegistrosRunResult executaRegistros(const RegistrosRunRequest &pedido, vesko::data::TFDConnection &conexao);

} // namespace vesko::test
