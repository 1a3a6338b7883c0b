#pragma once

#include "sinc/layouts/revenue/SaldosDoBalancete.h"
#include "sinc/writer/SincLayout.h"

namespace vesko::data {
class TFDConnection;
}
namespace vesko::db {
class Attachment;
}

// The monthly trial balance of the bimester (balancete.xml): for each month, one record per account
// of the court's chart and combination of its balance-matrix attributes (power and organ, financial
// attribute, consolidated debt, source, tracking code, revenue and expense nature, function, year of
// the payable remainder), with the balance before the month and at its end.
//
// Status: an entity without its balance-matrix code rejects the file; a month without journal lines
// changes nothing of what the other month wrote, so a bimester whose first month is empty and whose
// second has records ends as written, and one with no lines in either month as "no data", its file
// holding the bare frame.
class GeraBalancete final : public SincLayout {
public:
    GeraBalancete(vesko::data::TFDConnection &conexao, int ano);

    QString NomeArquivo() const override { return QStringLiteral("balancete.xml"); }
    QString TextoStatus() const override { return QStringLiteral("18. BALANCETE "); }
    QString Raiz() const override { return QStringLiteral("balancetes"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // The journal's lines of the listed entities up to the end of the month `ultimoMes` as stored,
    // read once: the entities bound as the marks given (none: every entity's lines), the month's last
    // day as :FIM<ultimoMes>; `semValor`: those of the account :CONTA lacking their debit, credit or
    // kind, with their key.
    static QString Sql(int ultimoMes, const QString &marcasEntidades, bool semValor);
    // The balances of the months first..last of `exercicio` for the entities (TABEMPRESA.EMPRESA
    // codes): the chart and the entities' matrix codes read once, then the lines (Sql), each set of
    // alike lines given its attributes as the layout's matrix types say.
    static void LeSaldos(vesko::db::Attachment &db, int ano, int exercicio, int primeiroMes, int ultimoMes,
                         const QStringList &entidades, SaldosDoBalancete &saldos);

    // A journal line whose account the court's chart does not hold (CONPLA_TCE, and from 2024 its
    // matrix CONPLA_TCE_MATRIZ): every year's trial balance reads the chart with a LEFT JOIN, so that
    // such a line is not dropped unsaid. Over the line M and the chart rows joined as P (and X when
    // `matriz`): the column SEMCONTA, the missing table's name when one is missing (else NULL).
    static QString ContaForaDoPlano(bool matriz);
    // The row naming the account `conta` missing from `tabela` (empty: none), and the file refused:
    // true when the account is missing, so that its lines give no record.
    static bool VerificaContaDoPlano(SincWriterShell &shell, int SEQ, const QString &conta, const QString &tabela);

    // The row naming a journal line (its key; with `outros`, how many more of its record's lines lack
    // it too) that lacks its debit, its credit or its kind, and the
    // file refused: either side left NULL adds nothing, and a line of no kind counts neither as an
    // opening line nor in the balance before the month, so the balance sent would be wrong unsaid.
    static void LancamentoIncompleto(SincWriterShell &shell, int SEQ, const QString &chave, qint64 outros = 0);

    // The text naming what a record lacks that the court needs of it: an attribute its account's type
    // carries ("FP", "DC", "FR", "NR", "ND", "FS", "AI") that no source of its lines holds, or the
    // account's type ("TAG", "TIPO_MATRIZ"). A record without it would reach the court under the
    // other attributes alone, another combination, so its row (`falta` the text; empty: none) names
    // the account and the file is refused.
    static QString AtributoAusente(QStringView atributo);
    static void VerificaAtributos(SincWriterShell &shell, int SEQ, const QString &conta, const QString &falta);

private:
    vesko::data::TFDConnection &m_conexao;
    SaldosDoBalancete m_saldos;
    int m_ano;
};
