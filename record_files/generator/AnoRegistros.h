#pragma once

#include "record_files/file/ArquivoRegistros.h"

#include <QList>
#include <QString>

// What differs between the record-file generators of 2018, 2019 and 2020, as data: the file's
// encoding, how a stopping pre-check speaks, the names of the summary's kinds and the sixteen steps.
// One run (TDmGeraArquivos) serves the three years.

// Where the rows of one source of a step come from: per entity of the run's list (every entity's
// records of a step before the next step), or once for the whole run.
enum class AlcanceFonte { Entidade, Execucao };
// Steps 3 and 13 (2019/2020; 4 and 14 in 2018) run only when consignations come from the retention
// datasets (option 2).
enum class CondicaoFonte { Sempre, ComConsignacao };

struct FonteAno {
    QString nome; // the source's name in the registry of record sources
    AlcanceFonte alcance = AlcanceFonte::Entidade;
    CondicaoFonte condicao = CondicaoFonte::Sempre;
    // Record 21 of the retention reversals is written by the run itself from the source's rows.
    bool registro21DaExecucao = false;
};

// One progress step: its sources in order.
struct EtapaAno {
    QList<FonteAno> fontes;
};

struct AnoRegistros {
    int ano = 0;
    ArquivoRegistros::Codificacao codificacao = ArquivoRegistros::Codificacao::Utf8;
    // 2018 says its stops in a message box "Atenção" with the information icon; 2019 and 2020 in a
    // warning dialog.
    bool paradaEmCaixa = false;
    QList<EtapaAno> etapas;

    // The name of a summary kind ("Não Definido" for a code the year does not name).
    QString nomeTipo(const QString &codigo) const;
    // The generator of a fiscal year; null for a year without one.
    static const AnoRegistros *find(int ano);
};

// The source names of the steps, shared by the years' tables and the registrations of the records.
namespace fontes {
inline const QString Empenho = QStringLiteral("EMPENHO");
inline const QString Incorpora = QStringLiteral("INCORPORA");
inline const QString Liquidacao = QStringLiteral("LIQUIDACAO");
inline const QString ConsignacaoRetencao = QStringLiteral("CONSIGNACAO_RETENCAO");
inline const QString Pagamento = QStringLiteral("PAGAMENTO");
inline const QString PagamentoExtra = QStringLiteral("PAGAMENTO_EXTRA");
inline const QString Arrecadacao = QStringLiteral("ARRECADACAO");
inline const QString Transferencia = QStringLiteral("TRANSFERENCIA");
inline const QString TransferenciaA = QStringLiteral("TRANSFERENCIA_A");
inline const QString TransferenciaB = QStringLiteral("TRANSFERENCIA_B");
inline const QString Reforco = QStringLiteral("REFORCO");
inline const QString Anulacao = QStringLiteral("ANULACAO");
inline const QString EstornoLiquidacao = QStringLiteral("ESTORNO_LIQUIDACAO");
inline const QString EstornoPagamento = QStringLiteral("ESTORNO_PAGAMENTO");
inline const QString DevolucaoPagamento = QStringLiteral("DEVOLUCAO_PAGAMENTO");
inline const QString EstornoConsignacao = QStringLiteral("ESTORNO_CONSIGNACAO");
inline const QString EstornoPagamentoExtra = QStringLiteral("ESTORNO_PAGAMENTO_EXTRA");
inline const QString EstornoArrecadacao = QStringLiteral("ESTORNO_ARRECADACAO");
inline const QString RestituicaoReceita = QStringLiteral("RESTITUICAO_RECEITA");
} // namespace fontes
