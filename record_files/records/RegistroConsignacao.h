#pragma once

#include "platform/sys/Currency.h"

#include <QDateTime>
#include <QString>

class LinhaRegistro;
struct ContextoRegistros;

// Records 7 (a retention withheld from a commitment's liquidation) and 8 (its detail: kind,
// creditor and amount).
namespace registroconsignacao {

// The retentions of the entity booked in the period, one row per withholding: budget liquidations
// (COD1, DATAINI1, DATAFIM1) and carried-over ones (COD2, DATAINI2, DATAFIM2). Their consignment id
// is the form the extra-budget payments use with option 2 on.
QString SqlCONSIGNACAO_RETENCAO_NOVO();
// The withholdings a payment order (ORDPG) paid with one payment split (CODRETPAGO): set A those of
// the fiscal year's budget commitments, set B those of carried-over ones; consignment id in the
// form the extra-budget payments use with option 2 off. Their details: the rows of the revenue entry
// that booked the withholding (one per creditor and amount).
QString SqlCONSIGNACAO_RETENCAO_A();
QString SqlCONSIGNACAO_RETENCAO_B();
QString SqlDETALHA_CONSIGNACAO_A();
QString SqlDETALHA_CONSIGNACAO_B();

// 1 extraordinary creditor (type 10), 3 a managing unit (11), 2 a person or company.
int TipoCredor(const QString &codtip);

// Writes record 7 and counts it (when `contar`): the consignment's row, its amount absolute.
struct OpcoesConsignacao {
    bool regraLiquidacao = true; // option 1's liquidation id applies
    bool verificaUnidade = true; // the empty managing-unit check (2019/2020, retention query)
    bool contar = true;
    bool encurtaNatureza = true; // option 5 on an earlier year's commitment
};
void EscreveConsignacao(ContextoRegistros &ctx, const LinhaRegistro &l, vesko::Currency valor,
                        const OpcoesConsignacao &opcoes);
// Writes record 8 of one withholding. `retencaoNova`: the retention query's checks and CPF rule;
// else those of the payment-order details (`verifica` false for set B).
void EscreveDetalhamento(ContextoRegistros &ctx, const LinhaRegistro &l, bool retencaoNova, bool verifica,
                         bool contar);

// Before a record 11 of kinds 1 and 5 with option 2 off: the records 7 and 8 of the retentions the
// payment order paid, set A counted and checked, set B neither.
void GeraConsignacaoOrdem(ContextoRegistros &ctx, qint64 ordpg, qint64 codretpago);

void Registra();

} // namespace registroconsignacao
