#pragma once

#include "sinc/layouts_2021/Sinc2021.h"

// The last three 2021 files: "25. Restos a Pagar" (the extra-budget payable remainders inscribed at
// the end of the previous year, in the first bimester, and their cancellations of the period),
// "26. Convênio/Contratos/Repasses" (the agreements entered in the period) and "27. Cadastro
// Convênio" (the agreements published up to the first bimester's end, then in each bimester). The
// agreement files give one record per agreement, under the unit of its first commitment: a record
// per commitment would state the agreement's planned amounts once per commitment. An agreement
// without commitment is named and refuses its file.
class GeraRestosConvenios2021 final : public SincLayout2021 {
public:
    enum class Arquivo { RestosPagar, ConvenioContratoRepasse, CadastroConvenios };
    GeraRestosConvenios2021(vesko::db::Attachment &db, Arquivo arquivo);

    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // The remainder's record type and amounts (not liquidated, liquidated) of a grouped row: in the
    // first bimester an inscription ("1") unless nothing was payable, else a cancellation ("2").
    struct Resto {
        QString tipo;
        vesko::Currency naoProcessado, processado;
    };
    static Resto TipoResto(const QString &BIMESTRE, vesko::Currency NPROCESSADO, vesko::Currency PROCESSADO,
                           vesko::Currency ANPROCESSADO, vesko::Currency APROCESSADO);

private:
    void GravaResto(SincWriterShell &shell);
    void GravaConvenio(SincWriterShell &shell);

    Arquivo m_arquivo;
};
