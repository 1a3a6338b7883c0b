#pragma once

#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincLayout.h"

namespace vesko::data {
class TFDConnection;
}

// The agreement register of 2023 (cadastro_convenios.xml): the agreements published or started in
// the period, one record per version of the term, with term, version, parties, bank account, origin
// of funds, object and dates. From 2024 the court has no such file.
class GeraCadastroConvenios final : public SincLayout {
public:
    explicit GeraCadastroConvenios(vesko::data::TFDConnection &conexao) : m_sel(conexao) {}

    QString NomeArquivo() const override { return QStringLiteral("cadastro_convenios.xml"); }
    QString TextoStatus() const override { return QStringLiteral("16. CADASTRO CONVÊNIO "); }
    QString Raiz() const override { return QStringLiteral("cadastro_convenios"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    static QString Sql(const QString &condicaoEntidades);
    // The term's version by the amendment's kind: "01" for none.
    static QString VersaoTermo(const QString &ADITADO);
    // The amendments of each agreement as one row per version of the term, to LEFT JOIN under
    // `alias` on CONVENIO: ADITADO is the kind the version reads ("" for a kind the court has no
    // version for) and PK_CADCONVADITAMENTO the first amendment of the kind. Every year's register
    // joins it, so that two amendments of one kind never give two records of one term and version.
    static QString VersoesDoTermo(const QString &alias);
    // The agreement A's bank account under `alias`, LEFT JOINed: read once though the register holds
    // it twice.
    static QString ContaDoConvenio(const QString &alias);
    // The condition (" AND ...") that registers an agreement A stored twice (its number, year and
    // entity alike) once, its first row.
    static QString SoUmaVez();
    // A party of an agreement (`papel`: "recebedor" or "concedente") without its CPF or CNPJ, which
    // the file would write as fourteen zeros: named under the agreement, and the file is refused.
    // An agreement without its bank account (bank, agency or number missing) is one row each, named
    // by the account when it has one, else by the agreement: two agreements without account are two
    // rows. The file keeps its status.
    static void VerificaConta(SincWriterShell &shell, int SEQ, const QString &convenio, const QString &banco,
                              const QString &agencia, const QString &conta);
    // The agreement's kind of term, read through a table whose last branch takes any other kind: an
    // agreement whose kind the suite lacks (`tipo` NULL or blank) would reach the court as that
    // branch's kind, so it is named and refuses the file.
    static void VerificaTipo(SincWriterShell &shell, int SEQ, const QString &convenio, const QString &numero,
                             const QString &tipo);
    static void VerificaDocumentoParte(SincWriterShell &shell, int SEQ, const QString &convenio,
                                       const QString &papel, const QString &documento);

private:
    SincConsulta m_sel;
};
