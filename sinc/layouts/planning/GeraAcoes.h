/*
 * Gives the writer the file name, root element and status text of the actions output, marks it as
 * a planning layout, and declares the three steps that select rows, handle an empty selection and
 * write a record.
 */
#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// "03. Ações": the projects and activities that some expense allocation uses.
class GeraAcoes final : public SincLayoutConsulta {
public:
    using SincLayoutConsulta::SincLayoutConsulta;
    QString NomeArquivo() const override { return QStringLiteral("acao.xml"); }
    QString TextoStatus() const override { return QStringLiteral("3. AÇÕES"); }
    QString Raiz() const override { return QStringLiteral("acoes"); }
    bool Planejamento() const override { return true; }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;
};
