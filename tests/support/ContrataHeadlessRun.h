#pragma once

#include "support/SincHeadlessRun.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TDM_GeraArquivoJSON_2024;

namespace vesko::test {

// One headless run of a SINC-Contrata generator ("Gerar Arquivos" on a window stand-in), as the tool
// tests/tools/gerar_contrata and the whole-run golden tests drive it.
struct ContrataRunRequest {
    int ano = 2025;      // the configured year: 2024 on the seventeen files, before it the seven
    QString exercicio;   // the installation's year; empty: ano
    QDate inicio, fim;   // the period; an invalid start: 1 January of the year, an invalid end: hoje
    QString grupo = QStringLiteral("1");
    QStringList arquivos; // layout files to tick ("contrato.json"); empty: every box
    QString pasta;        // output folder (must exist)
    QDate hoje = QDate(2025, 12, 31);
    // Runs at every message pass of the run (where a test presses "Cancelar"), with the number of
    // rows the status list holds by then.
    std::function<void(TDM_GeraArquivoJSON_2024 &, int)> aCadaPassagem;
};

// Runs the generation on the connection; dialogs are answered by a recording fake for the run's
// duration. The result is described as a SINC run's (descreve).
SincRunResult executaContrata(const ContrataRunRequest &pedido, vesko::data::TFDConnection &conexao);

} // namespace vesko::test
