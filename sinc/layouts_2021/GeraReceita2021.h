#pragma once

#include "sinc/layouts_2021/Sinc2021.h"

// The 2021 revenue, transfer and extra-budget files, boxes 19 to 24: the budget revenue collected
// with its deductions, the transfers between entities, the extra-budget revenue (3237 accounts
// left out, the 2022 file carries them), the extra-budget expense, its payments and their
// reversals, with the organ and the unit named by the court's codes.
class GeraReceita2021 final : public SincLayout2021 {
public:
    enum class Arquivo {
        ReceitaOrcamentaria,
        Repasse,
        ReceitaExtraArrecadada,
        DespesaExtraorcamentaria,
        PagamentoExtra,
        EstornoPagamentoExtra,
    };
    // soComDados: the run's option "Gerar apenas arquivos com dados" (chDados).
    GeraReceita2021(vesko::db::Attachment &db, Arquivo arquivo, bool soComDados = true);

    // With the option "Gerar apenas arquivos com dados" (hidden and ticked in 2021) the extra-budget
    // expense is written only when it has rows; a file of an earlier run goes all the same, so the
    // folder never holds an older period's file beside this run's.
    bool GravaSemDados() const override {
        return m_arquivo != Arquivo::DespesaExtraorcamentaria || !m_soComDados;
    }
    // With the option off, the extra-budget expense file without rows is a file written (its empty
    // root), not a box without data.
    bool VazioEntregue() const override { return m_arquivo == Arquivo::DespesaExtraorcamentaria && !m_soComDados; }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // tipoLancamentoRecOrc: a code of 95 (the deductions' own) is "E" when positive and "A" otherwise;
    // any other code "A" when positive and "E" otherwise.
    static QString TipoLancamento(const QString &codreVerifica, vesko::Currency varec);
    // The 2021 creditor of the extra-budget files: 11 digits for a person (kind "02"), else 14.
    static QString Credor(const QString &insmf, const QString &codtip);

private:
    Arquivo m_arquivo;
    bool m_soComDados;
};
