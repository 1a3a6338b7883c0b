#pragma once

#include "sinc/writer/SincConsultaAux.h"
#include "sinc/writer/SincLayout.h"

// The extra-budget expense file (despesa_extraorcamentaria.xml): one record per payment split of a
// commitment on an extra-budget account in the period, or one per retention paid with the split.
// A missing liquidator CPF or creditor document is an error row and rejects the file.
class GeraDespesaExtraorcamentaria final : public SincLayout {
public:
    GeraDespesaExtraorcamentaria(vesko::data::TFDQuery &CdsAux, int ano);

    QString NomeArquivo() const override { return QStringLiteral("despesa_extraorcamentaria.xml"); }
    QString TextoStatus() const override { return QStringLiteral("15. DESPESA EXTRAORÇAMENTÁRIA"); }
    QString Raiz() const override;
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    static QString Sql(int ano, const QString &condicaoEntidades);
    // The court's kind of fiscal document: the liquidation's DOC, the kind of its fiscal document
    // (TIPODOC) and the note's TIPO_PB. One digit or two ("10"), 2023 always two ("01", "09").
    static QString TipoNota(int ano, const QString &DOC, const QString &TIPODOC, const QString &TIPO_PB);

private:
    SincConsultaAux m_sel;
    int m_ano;
};
