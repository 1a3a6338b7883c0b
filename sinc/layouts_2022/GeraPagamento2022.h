#pragma once

#include "sinc/writer/SincLayoutConsulta.h"

// The 2022 payment files: "15. Pagamento Folha" (payroll classifications) and "16. Pagamento
// Outros" (with the creditor and the liquidation's fiscal document, one record per document). One
// record per payment of a liquidation from one source of funds with the sum of its split rows; a
// payment whose rows cancel out is left out, a reversal standing alone is "X" with its absolute
// amount; discount rows ("DESCONTO") are no payments. Records by entity, payment date, commitment,
// liquidation and payment order.
class GeraPagamento2022 final : public SincLayoutConsulta {
public:
    GeraPagamento2022(vesko::db::Attachment &db, bool folha) : SincLayoutConsulta(db, 2022), m_folha(folha) {}

    QString NomeArquivo() const override;
    QString TextoStatus() const override;
    QString Raiz() const override;
    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    static QString SelecaoSql(bool folha, const QString &filtroEntidades);

private:
    bool m_folha;
};
