#pragma once

#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincLayout.h"

namespace vesko::data {
class TFDConnection;
}

// The extra-budget revenue file (receita_extraorcamentaria.xml): one record per extra-budget
// receipt line of the period, with its account in the court's chart, kind, creditor and amount.
class GeraReceitaExtraorcamentaria final : public SincLayout {
public:
    GeraReceitaExtraorcamentaria(vesko::data::TFDConnection &conexao, int ano);

    QString NomeArquivo() const override { return QStringLiteral("receita_extraorcamentaria.xml"); }
    QString TextoStatus() const override { return QStringLiteral("14. RECEITA EXTRAORÇAMENTÁRIA"); }
    QString Raiz() const override;
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    static QString Sql(int ano, const QString &condicaoEntidades);

private:
    SincConsulta m_sel;
    vesko::data::TFDConnection &m_conexao;
    int m_ano;
};
