#pragma once

#include "sinc/layouts_2021/Sinc2021.h"

// The 2021 commitment files: "07. Empenho Folha" (the 13 payroll prefixes), "08. Empenho Contrato"
// (commitments with a contract), "09. Empenho Outros" (without contract and outside the first 11
// payroll prefixes) and "10. Estorno Empenho" (the reversals, with the reversed commitment's number
// and type). The three commitment files take positive amounts only and share the TIPO "EMPENHOS", so
// a commitment is listed once however many files carry it; they overlap on purpose (a payroll
// commitment with a contract, and 3.1.90.01 and 3.1.90.03 without contract, go to two files).
class GeraEmpenho2021 final : public SincLayout2021 {
public:
    enum class Arquivo { Folha, Contrato, Outros, Estorno };
    GeraEmpenho2021(vesko::db::Attachment &db, Arquivo arquivo);

    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // The selection of a file, as it runs (tests read it).
    static QString SelecaoSql(Arquivo arquivo, const QString &filtroEntidades);
    // motivoEstornoEmp: "NAO INFORMADO" for an empty history, else the history cleaned and cut to 200.
    static QString Motivo(const QString &produ);

private:
    void GravaEstorno(SincWriterShell &shell);

    Arquivo m_arquivo;
};
