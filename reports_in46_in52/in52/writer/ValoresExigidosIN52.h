#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vesko::data {
class TFDConnection;
}
namespace vesko::db {
class Statement;
}

namespace in52 {

// A value the lines of an item read that the accounting database may lack (an amount, a date, a
// code): what is missing, as the user reads it ("Valor da receita não informado"), and a statement
// that gives, for each row lacking it, where it is ("ficha 1203"). A "%1" in the statement is the
// entity condition (" AND D.EMPRESA = :EMPRESA", the entity bound) of an item run for one entity,
// and nothing for the consolidated run.
struct ValorExigido {
    QString falta;
    QString sql;
    // false for rows the item's own rule leaves out of every line (a code its register lacks, an
    // allocation outside the entity, a receipt outside the period): the file is written as the rule
    // gives it, and the user is told first which rows stay out of it.
    bool retemArquivo = true;
    // true for rows the item's rule writes as the database holds them although they look mistyped
    // (a name the register cannot give, an amount entered under another entity): the file is
    // written, and the user is told first which rows to look at.
    bool confira = false;
};
inline ValorExigido ForaDoArquivo(const QString &falta, const QString &sql) {
    return {falta, sql, false};
}
inline ValorExigido ConfiraNoArquivo(const QString &falta, const QString &sql) {
    return {falta, sql, false, true};
}

// Runs every check of the item. A missing value never reaches the court as 0, an empty field or a
// missing line: when any check finds a row, one warning names each missing value and where it is,
// and the answer is false: the item keeps its file back (the earlier file stays as it was). Rows
// left out by the item's rule (ForaDoArquivo), and rows it writes that the user should look at
// (ConfiraNoArquivo), are named in warnings of their own, and the answer is true. `liga` binds the
// statements' other parameters (a period, a kind).
using LigaParametros = std::function<void(vesko::db::Statement &)>;
bool ConfereValores(vesko::data::TFDConnection &conexao, const QString &codigo,
                    const QList<ValorExigido> &exigidos, const QString &empresa = {},
                    const LigaParametros &liga = {});

// The allocations of `tabela` (DESDIS, RECDIS: alias D) without entity, when the item runs for one
// entity: their amounts are in no entity's file (left out, named). Nothing for the consolidated run,
// which reads every allocation. `dotacaoExtra`: the file sums the appropriation (DESDIS.DOTAC),
// credits (DESALD) or commitments (DESPES) of extra-budget lines too.
ValorExigido FichasSemEntidade(const QString &tabela, bool dotacaoExtra = false);

// A warning's text: the heading, then the first lines of the list, one a line, and how many more (a
// long list helps no one in a message box).
QString ListaNaMensagem(QString texto, const QStringList &linhas);

// The warnings' texts, for the lines "<falta>: <where>".
QString MensagemValoresFaltantes(const QString &codigo, const QStringList &faltas);
QString MensagemForaDoArquivo(const QString &codigo, const QStringList &fora);
QString MensagemConfiraNoArquivo(const QString &codigo, const QStringList &confira);

} // namespace in52
