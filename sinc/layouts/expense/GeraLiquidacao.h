#pragma once

#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts/expense/SincNumeracao.h"
#include "sinc/writer/SincLayout.h"

namespace vesko::data {
class TFDConnection;
}

// The liquidation file "liquidacao.xml": one record per liquidation movement (liquidation or
// reversal) dated in the period, each carrying its commitment's court number as the commitment file
// numbers it. 2023 numbers liquidations per entity on the second data module's connection (FDCnx).
//
// Rows by date and PK_VIEWLIQ (2024, 2025); 2023 gives no order and takes entity, date and PK_VIEWLIQ,
// the order its numbering counts in.
class GeraLiquidacao final : public SincLayout {
public:
    // `FDCnx`: the connection of the 2023 numbering (the main one when null).
    explicit GeraLiquidacao(vesko::data::TFDConnection &conexao, vesko::data::TFDConnection *FDCnx = nullptr);

    QString NomeArquivo() const override { return QStringLiteral("liquidacao.xml"); }
    QString TextoStatus() const override { return QStringLiteral("12. LIQUIDAÇÃO"); }
    QString Raiz() const override { return QStringLiteral("liquidacoes"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    static QString SelecaoSql(int ano, const SincRun &run, SincParametros &parametros);

private:
    QString ChaveDaLinha() const;

    SincConsulta m_cds;
    sincdespesa::SincNumeracao *m_numeracao = nullptr; // the run's
    vesko::data::TFDConnection &m_conexao;
    vesko::data::TFDConnection *m_FDCnx;
    int m_ano = 0;
    QStringList m_ordem; // the year's element order, built once per file
    bool m_dados = false;
};

// The expense type of the court by the nature code of the class rule.
QString TipoDespesa(const QString &natureza);
