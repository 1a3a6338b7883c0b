#pragma once

#include "sinc_contrata/files/SincContrataLayout.h"

#include "sinc/writer/SincConsulta.h"

// File 6 of 2024, "sancao_licitante.json": the sanctions typed for bidders of the competitive
// procedures, notified within the period, from the program's own procurement tables.
class GeraSancaoLicitante final : public SincContrataLayout {
public:
    explicit GeraSancaoLicitante(vesko::db::Attachment &db)
        : SincContrataLayout(db, 6, QStringLiteral("SANCAO LICITANTE")) {}

    QString NomeArquivo() const override { return QStringLiteral("sancao_licitante.json"); }
    QString TextoStatus() const override { return QStringLiteral("6. SANCAO LICITANTE"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    QList<SincJsonMembro> Membros(SincWriterShell &shell) override;
};
