/*
 * Declares a planning layout that selects government programmes and writes them as records under
 * the root "programas", with a file name kept per object rather than fixed in code.
 */
#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// "02. Programas": the government programmes that some expense allocation uses.
class GeraProgramas final : public SincLayoutConsulta {
public:
    QString NomeArquivo() const override { return m_nomeArquivo; }
    QString TextoStatus() const override { return QStringLiteral("2. PROGRAMAS"); }
    QString Raiz() const override { return QStringLiteral("programas"); }
    bool Planejamento() const override { return true; }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    GeraProgramas(vesko::db::Attachment &db, int ano);

private:
    // NomeArquivo returns this unchanged, so it must be filled before the name is asked for.
    QString m_nomeArquivo;
};
