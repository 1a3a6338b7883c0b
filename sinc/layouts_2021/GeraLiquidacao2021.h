#pragma once

#include "platform/sys/Currency.h"
#include "sinc/layouts_2021/Sinc2021.h"

#include <QHash>
#include <QSet>

// The 2021 liquidation and payment files, boxes 11 to 18: liquidations, their reversals, payments and
// their reversals, each of payroll and of the other expense. Payroll is the dotted classification's
// 11 prefixes (the payroll liquidations also take 3.1.90.01 and 3.1.90.03, so such a liquidation is
// in both liquidation files); the reversal files class a commitment as payroll when the payroll
// module generated it (FOLHA_CTRL_ID) or when it is personnel expense (3.1) whose document says
// "FOLHA". A liquidation or payment stored without amount is written, listed and refuses its file, as
// in every year; no other check of these files rejects its file.
class GeraLiquidacao2021 final : public SincLayout2021 {
public:
    enum class Arquivo {
        LiquidacaoFolha,
        LiquidacaoOutros,
        EstornoLiquidacaoFolha,
        EstornoLiquidacaoOutros,
        PagamentoFolha,
        PagamentoOutros,
        EstornoPagamentoFolha,
        EstornoPagamentoOutros,
    };
    GeraLiquidacao2021(vesko::db::Attachment &db, Arquivo arquivo);

    SincSelection &Seleciona(SincWriterShell &shell) override;
    void GravaRegistro(SincWriterShell &shell) override;

    // Sub-element A: characters 7 and 8 of the court's code's digits, or characters 11 and 12 of the
    // dotted classification when there is no court code; "00" when that gives nothing.
    static QString SubElementoA(const QString &catec, const QString &codTce);
    // Sub-element B: characters 11 and 12 of the dotted classification.
    static QString SubElementoB(const QString &catec);
    // Whether a liquidation of this classification and type must carry an invoice number.
    static bool NotaExigida(const QString &catec, const QString &codTce, const QString &tpem);

private:
    bool folha() const;
    void GravaLiquidacao(SincWriterShell &shell);
    void GravaEstornoLiquidacao(SincWriterShell &shell);
    void GravaPagamento(SincWriterShell &shell);
    void GravaEstornoPagamento(SincWriterShell &shell);
    QString tipoEmpenho(SincWriterShell &shell, const QString &registro);

    Arquivo m_arquivo;
    // The paid amount of each liquidation in the period (payment files), by unit code, commitment,
    // liquidation and entity.
    QHash<QString, vesko::Currency> m_pago;
    // The liquidations of the payment files with a split stored without amount, by the same key.
    QSet<QString> m_semValor;
    SincConsulta m_valores;
};
