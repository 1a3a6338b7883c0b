#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// The last three files of 2022.
//
// "22. Cadastro de Convênios": the agreements signed or started in the bimester, one record per
// version of the term (one without amendments; amendments of one kind are one version, as the court
// reads the term and its version as one, GeraCadastroConvenios::VersoesDoTermo). An agreement
// without bank account is listed in the error list and the file is kept. Records by entity,
// agreement and amendment; the term version is 2023's (GeraCadastroConvenios::VersaoTermo).
class GeraCadastroConvenios2022 final : public SincLayoutConsulta {
public:
    explicit GeraCadastroConvenios2022(vesko::db::Attachment &db) : SincLayoutConsulta(db, 2022) {}
    QString NomeArquivo() const override { return QStringLiteral("cadastro_convenios.xml"); }
    QString TextoStatus() const override { return QStringLiteral("22. CADASTRO CONVÊNIO "); }
    QString Raiz() const override { return QStringLiteral("cadastro_convenios"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;
};

// "23. Restos a Pagar": in the first bimester the remainders inscribed on 31 December of the previous
// year (CALCULA_APAGAR), in every bimester the annulments of remainders in the period. Records by
// entity, date, commitment and kind.
class GeraRestosPagar2022 final : public SincLayoutConsulta {
public:
    explicit GeraRestosPagar2022(vesko::db::Attachment &db) : SincLayoutConsulta(db, 2022) {}
    QString NomeArquivo() const override { return QStringLiteral("restos_pagar.xml"); }
    QString TextoStatus() const override { return QStringLiteral("23. RESTOS A PAGAR "); }
    QString Raiz() const override { return QStringLiteral("restos_pagar_lista"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // The creditor of a remainder: fourteen zeros for a creditor without document of kind "03".
    static QString Credor(const QString &insmf, const QString &codtip);
};

// "24. Balancete": per month of the bimester, the journal of the court's chart of the group's
// entities summed by account and complementary information, one record per kind of information the
// account carries. Always written: months without entries leave the declaration and the root.
// Records by month, CNPJ, account and information.
class GeraBalancete2022 final : public SincLayoutConsulta {
public:
    explicit GeraBalancete2022(vesko::db::Attachment &db) : SincLayoutConsulta(db, 2022) {}
    QString NomeArquivo() const override { return QStringLiteral("balancete.xml"); }
    QString TextoStatus() const override { return QStringLiteral("24. BALANCETE "); }
    QString Raiz() const override { return QStringLiteral("balancetes"); }
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void SelecaoVazia(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

private:
    // What every record of a row carries: the row's keys and its eight amounts, formatted once.
    struct LinhaBalancete {
        QString cnpj, mes, conta;
        QString valores[8];
    };
    static void GravaItemBalancete(SincWriterShell &shell, const LinhaBalancete &linha, QStringView tipo,
                                   const QString &valor);
};
