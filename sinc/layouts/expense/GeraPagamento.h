#pragma once

#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts/expense/SincNumeracao.h"
#include "sinc/writer/SincLayout.h"

namespace vesko::data {
class TFDConnection;
}

// The payment file "pagamento.xml": one record per payment apportionment (payment or reversal)
// dated in the period, with the fiscal document behind its liquidation; each record carries its
// liquidation's court number (and from 2025 its commitment's) as those files number them. 2023
// numbers liquidations and payments per entity on the second data module's connection (FDCnx).
//
// Rows by payment date and PK_RATEIO_PAGAMENTO (2024, 2025); 2023 gives no order and takes entity,
// payment date and PK_RATEIO_PAGAMENTO, the order its numbering counts in.
class GeraPagamento final : public SincLayout {
public:
    explicit GeraPagamento(vesko::data::TFDConnection &conexao, vesko::data::TFDConnection *FDCnx = nullptr);

    QString NomeArquivo() const override { return QStringLiteral("pagamento.xml"); }
    QString TextoStatus() const override { return QStringLiteral("13. PAGAMENTO "); }
    QString Raiz() const override { return QStringLiteral("pagamentos"); }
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
    QStringList m_ordem[2]; // the year's element orders (other, payroll), built once per file
};
