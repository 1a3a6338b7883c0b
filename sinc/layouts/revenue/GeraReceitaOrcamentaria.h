#pragma once

#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincLayout.h"

namespace vesko::data {
class TFDConnection;
}

// The budget-revenue file (receita_orcamentaria.xml): the revenue collected in the period per
// entity, revenue code, source and (from 2025) month and kind of posting, with the revenue
// deductions as a second revenue type.
class GeraReceitaOrcamentaria final : public SincLayout {
public:
    GeraReceitaOrcamentaria(vesko::data::TFDConnection &conexao, int ano);

    QString NomeArquivo() const override { return QStringLiteral("receita_orcamentaria.xml"); }
    QString TextoStatus() const override { return QStringLiteral("10. RECEITA ORCAMENTÁRIA"); }
    QString Raiz() const override { return QStringLiteral("receitas_orcamentarias"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // The statement of the year, for the run's entity condition (empty when consolidated).
    static QString Sql(int ano, const QString &condicaoEntidades);

private:
    SincConsulta m_sel;
    int m_ano;
};
