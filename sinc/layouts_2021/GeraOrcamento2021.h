#pragma once

#include "sinc/layouts_2021/Sinc2021.h"

// The 2021 planning and budget files, boxes 01 to 06: the plan's laws, programmes and actions, the
// revenue estimate, the appropriations and the budget changes, with the organ and the unit named by
// the court's codes. Every box gives its file in every bimester, for one entity as for many; the
// first three report an empty selection in any bimester.
class GeraOrcamento2021 final : public SincLayout2021 {
public:
    enum class Arquivo { Planejamento, Programas, Acoes, ReceitaPrevista, Dotacao, AtualizacaoOrcamentaria };
    GeraOrcamento2021(vesko::db::Attachment &db, Arquivo arquivo);

    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // tipoReceita: "3" for a deduction (its kind begins with 3), else "1" for a total above zero and
    // "5" for zero or below.
    static QString TipoReceita(const QString &tipo, vesko::Currency totor);

private:
    void GravaPlanejamento(SincWriterShell &shell);
    void GravaPrograma(SincWriterShell &shell);
    void GravaAcao(SincWriterShell &shell);
    void GravaReceitaPrevista(SincWriterShell &shell);
    void GravaDotacao(SincWriterShell &shell);
    void GravaAtualizacao(SincWriterShell &shell);

    Arquivo m_arquivo;
};
