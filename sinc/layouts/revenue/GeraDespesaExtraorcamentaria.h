#pragma once

#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincLayout.h"

namespace vesko::data {
class TFDConnection;
}

// The extra-budget expense file (despesa_extraorcamentaria.xml): one record per payment split of a
// commitment on an extra-budget account in the period, or one per retention paid with the split.
// A missing liquidator CPF or creditor document is an error row and rejects the file.
class GeraDespesaExtraorcamentaria final : public SincLayout {
public:
    GeraDespesaExtraorcamentaria(vesko::data::TFDConnection &conexao, int ano);

    QString NomeArquivo() const override { return QStringLiteral("despesa_extraorcamentaria.xml"); }
    QString TextoStatus() const override { return QStringLiteral("15. DESPESA EXTRAORÇAMENTÁRIA"); }
    QString Raiz() const override;
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    static QString Sql(int ano, const QString &condicaoEntidades);

private:
    SincConsulta m_sel;
    vesko::data::TFDConnection &m_conexao;
    int m_ano;
};
