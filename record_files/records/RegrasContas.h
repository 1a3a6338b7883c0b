#pragma once

#include <QString>
#include <QStringList>

// The account rules that the payment, extra-budget payment, revenue and transfer records share, as
// pure rules over the accounts' raw columns.
namespace regrascontas {

// The court's classification of a bank account from its detail row: a local ledger account of the
// "3114" family (investments) is 2 on the court's account 111115002, 3 on 111115004 and 7 on any
// other; every other account is 1.
int ClasseConta(const QString &balcoQuva, const QString &balcoTce);
// The movement type the court expects with that classification: 9 for the "3114" family, else 2.
int MovimentoConta(const QString &balcoQuva);

struct TipoConta {
    QString tipo;
    QString movimento;
};
// The account's type and movement: by the detail row's ledger accounts when the option asks for it
// (ZIRAD_PARAM 6), else as typed on the account (an empty text for none).
TipoConta TipoContaPorOpcao(bool chkTipoContaDet, const QString &balcoQuva, const QString &balcoTce,
                            const QString &tipoDigitado, const QString &movimentoDigitado);

// The court's withholding kind by the extra-budget allocation's court account (records 11, 7-8).
int TipoRetencao(int ano, const QString &balcoTce);
// The kind of an extra-budget revenue by the court account of its EXTRA row (record 12); 13 when
// the row is carried over or the account has no kind.
int TipoExtra(const QString &balcoTce, bool rprocNulo);

} // namespace regrascontas

namespace regrascontas {
// The court code of the treasury unit (the budget unit whose COD_TESOURO is set), as a sub-select
// for the records' queries.
QString SqlTesouro();
// The revenue nature the court reads of a revenue code (`alias` its RECTAB row): the court's code
// COD_TCE without its dots; NULL when the code has none, or is of no RECTAB row (the suite's own
// code is another numbering, which the court would read as another nature), and the record names
// it (kExigeNaturezaReceita).
QString SqlNaturezaReceita(const QString &alias);
// The source of funds of a register row (`alias` a revenue allocation or an account detail), as
// the court reads it: use, group, code and detail joined by ".", each trimmed, the code padded to 2
// and the detail to 6 digits, a part not given read as 0 ("0.0.00.000000" for a row without source).
QString SqlFonteRecursos(const QString &alias);
// 1 when the row gives some parts of its source and not others (NULL or blank), else NULL: the
// court would read such a source with a zero part, another source than the one kept.
QString SqlFonteIncompleta(const QString &alias);
// The same from the parts as read (record 14 joins them itself).
bool FonteIncompleta(const QStringList &partes);
} // namespace regrascontas
