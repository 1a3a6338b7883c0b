#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// The 2022 liquidation files: "13. Liquidação Folha" (payroll classifications, with the payroll unit
// id) and "14. Liquidação Outros". One record per liquidation (commitment, liquidation number and
// date) with the sum of its rows; a liquidation whose rows cancel out is left out, a reversal that
// stands alone is written as "X" with its absolute amount. Liquidations of extra-budget items and of
// ledger accounts 3211 are not budget liquidations. Records by entity, liquidation date, commitment
// and liquidation number.
class GeraLiquidacao2022 final : public SincLayoutConsulta {
public:
    GeraLiquidacao2022(vesko::db::Attachment &db, bool folha) : SincLayoutConsulta(db, 2022), m_folha(folha) {}

    QString NomeArquivo() const override;
    QString TextoStatus() const override;
    QString Raiz() const override;
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    static QString SelecaoSql(bool folha, const QString &filtroEntidades);

private:
    bool m_folha;
};
