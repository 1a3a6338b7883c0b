#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// The 2022 extra-budget and transfer files.
//
// "18. Receita Extraorçamentária": one record per receipt of an extra-budget revenue record in the
// period; a negative receipt on a 3237 account is "D", on any other "X".
class GeraReceitaExtra2022 final : public SincLayoutConsulta {
public:
    explicit GeraReceitaExtra2022(vesko::db::Attachment &db) : SincLayoutConsulta(db, 2022) {}
    QString NomeArquivo() const override { return QStringLiteral("receita_extraorcamentaria.xml"); }
    QString TextoStatus() const override { return QStringLiteral("18. Receita Extraorçamentária"); }
    QString Raiz() const override { return QStringLiteral("receitas_extraorcamentarias"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;
};

// "19. Despesa Extraorçamentária" (one record per payment split of an extra-budget expense) and
// "20. Pagamento Extraorçamentário" (the splits of one order, date, source and invoice summed, with
// the invoice). Payable remainders (3211) are "RP" with their commitment number; the liquidator is
// the one of the unit's interval covering the whole period, else the unit's, else the entity's
// expense authoriser.
class GeraDespesaExtra2022 final : public SincLayoutConsulta {
public:
    GeraDespesaExtra2022(vesko::db::Attachment &db, bool pagamento)
        : SincLayoutConsulta(db, 2022), m_pagamento(pagamento) {}
    QString NomeArquivo() const override;
    QString TextoStatus() const override;
    QString Raiz() const override;
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

private:
    bool m_pagamento;
};

// "21. Repasses": the transfers between entities of the period, of every entity of the database,
// summed by origin, destination, month, kind, date, history, liquidator and source.
class GeraRepasse2022 final : public SincLayoutConsulta {
public:
    explicit GeraRepasse2022(vesko::db::Attachment &db) : SincLayoutConsulta(db, 2022) {}
    QString NomeArquivo() const override { return QStringLiteral("repasse.xml"); }
    QString TextoStatus() const override { return QStringLiteral("21. REPASSE"); }
    QString Raiz() const override { return QStringLiteral("repasses"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // tipo_repasse: between the executive (TIPO 1) and a fund (TIPO 2), either way, "1" for a
    // return ("R") and "2" otherwise; between any other pair "5" and "6"; empty when either kind is.
    static QString TipoRepasse(const QString &tipoOrigem, const QString &tipoDestino, const QString &devolucao);
};
