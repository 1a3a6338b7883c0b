#pragma once

#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts/expense/SincNumeracao.h"
#include "sinc/writer/SincLayout.h"

#include <QSet>

namespace vesko::data {
class TFDConnection;
}

// The commitment file "empenho.xml": one record per commitment movement (commitment, reinforcement,
// annulment) dated in the period, for the run's entities. Its numbers are the ones the liquidation,
// payment and remainders files refer back to (sincdespesa::SincSequencias).
//
// Rows in the order of the movements: by date and PK_DESPES (2024, 2025), by the stored NEMPG (2023).
class GeraEmpenho final : public SincLayout {
public:
    explicit GeraEmpenho(vesko::data::TFDConnection &conexao);

    QString NomeArquivo() const override { return QStringLiteral("empenho.xml"); }
    QString TextoStatus() const override { return QStringLiteral("11. EMPENHO"); }
    QString Raiz() const override { return QStringLiteral("empenhos"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // The selection of a year, as it runs (tests read it).
    static QString SelecaoSql(int ano, const SincRun &run, SincParametros &parametros);

private:
    // The court number of a commitment and its daily sequence (0 when it has none).
    std::pair<QString, qint64> numero(const QString &chave, qint64 pk, const QDate &data,
                                      const QString &nempgGravado) const;

    // Whether the row refers to the commitment it changes (NEMPA), the row's group key, whether it
    // is a reinforcement.
    bool Refere(const QString &tpem, bool reforco) const;
    QString ChaveDaLinha() const;
    bool Reforco() const;

    SincConsulta m_cds;
    sincdespesa::SincNumeracao *m_numeracao = nullptr; // the run's
    vesko::data::TFDConnection &m_conexao;
    QSet<QString> m_duplicados; // (reported CNPJ, number) already written, 2025
    int m_ano = 0;
    QStringList m_ordem; // the year's element order, built once per file
};
