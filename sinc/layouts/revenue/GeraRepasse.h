#pragma once

#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincLayout.h"

namespace vesko::data {
class TFDConnection;
}

// The transfer file (repasse.xml): the financial transfers between entities in the period, totalled
// per transfer, with origin, destination, kind, liquidator, source and amount.
class GeraRepasse final : public SincLayout {
public:
    GeraRepasse(vesko::data::TFDConnection &conexao, int ano);

    QString NomeArquivo() const override { return QStringLiteral("repasse.xml"); }
    QString TextoStatus() const override { return QStringLiteral("17. REPASSE"); }
    QString Raiz() const override { return QStringLiteral("repasses"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    static QString Sql(int ano, const QString &condicaoEntidades);

private:
    SincConsulta m_sel;
    int m_ano;
};

// "JAN" to "DEZ"; empty outside 1..12.
QString AbreviaturaMes(int mes);
