#pragma once

#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincLayout.h"

namespace vesko::data {
class TFDConnection;
}

// The budget-revenue file (receita_orcamentaria.xml): the revenue collected in the period per
// entity, revenue code, source and (from 2025) month and kind of posting, with the revenue
// deductions as a second revenue type.
class GeraReceitaOrcamentaria final : public SincLayout {
public:
    GeraReceitaOrcamentaria(vesko::data::TFDConnection &conexao, int ano);

    QString NomeArquivo() const override { return QStringLiteral("receita_orcamentaria.xml"); }
    QString TextoStatus() const override {
        return m_ano == 2022 ? QStringLiteral("17. RECEITA ORCAMENTÁRIA") : QStringLiteral("10. RECEITA ORCAMENTÁRIA");
    }
    QString Raiz() const override { return QStringLiteral("receitas_orcamentarias"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // The statement of the year, for the run's entity condition (empty when consolidated).
    static QString Sql(int ano, const QString &condicaoEntidades);

    // A revenue ficha stored without its kind (EXTRA NULL or blank) is budget revenue to the
    // database's sum of the period, which counts every ficha that is not extra-budget, and no
    // extra-budget file reads it: every year's budget revenue reads it with the budget's, names it
    // and refuses the file, rather than leave its revenue out unsaid (the extra-budget revenue file,
    // of which it may be, names it too). Over the ficha under `alias`:
    // the condition of the budget fichas, and the ficha's number when it has no kind (else NULL).
    static QString FichaOrcamentaria(const QString &alias);
    static QString FichaSemTipo(const QString &alias);
    // The row naming such a ficha (`ficha`, empty when the record has none), and the file refused.
    static void VerificaTipoDaFicha(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &ficha);
    // The receipts of the period that no revenue file reaches: their ficha link (FK_FICHA from 2025,
    // FICHA before) finds no ficha, or the ficha no entity, so that their kind is not known either;
    // and, of the file's kind (`extra`), a receipt without date, and (budget) a receipt whose ficha
    // has no revenue code or which deducts from a ficha whose deduction row the file cannot read.
    // Each is named and the file refused (SincWriterShell::MovimentoSemCadastro), never left out.
    // Before 2023 too (a ficha read by its number), on `receitas`, a selection of the file's own
    // connection the file opens afresh after.
    static void NomeiaReceitasSemCadastro(SincWriterShell &shell, SincConsulta &receitas, int ano, bool extra);
    static void NomeiaReceitasSemCadastro(SincWriterShell &shell, vesko::data::TFDConnection &conexao, int ano,
                                          bool extra);

private:
    SincConsulta m_sel;
    vesko::data::TFDConnection &m_conexao;
    int m_ano;
};
