#pragma once

#include <QString>

// The checks of an expense movement's stored data that every court file of the program makes alike
// (the SINC files of every year, the 2018-2020 record files): what the error row says and where the
// user fixes it.
//
// Policy. A movement whose amount is NULL in the database is never left out of its file: the
// liquidations and payments that follow it still name it, and a file that silently lacks it would
// misstate the entity's accounts. It is written (with 0.00), listed, and the file is refused so the
// user completes the amount before sending. A ficha without function and a creditor document that
// fails its check digits are listed; the file is kept, as the court's system reports those itself.
namespace dadosdespesa {

// The revenue side's movements follow the same policy: a receipt or a transfer without amount is
// listed and its file refused, never summed as 0 nor left out.
enum class Movimento { Empenho, Liquidacao, Pagamento, Receita, ReceitaExtra, Repasse, Retencao, Dotacao };

struct Erro {
    QString ERRO;
    QString SOLUCAO;
};

// What lacks (the column named) and where it is typed; ERRO is descricao + " não informado".
struct ValorFaltante {
    QString descricao;
    QString SOLUCAO;
};
ValorFaltante ValorAusente(Movimento m);
Erro ValorAusenteErro(Movimento m);

// A movement whose date is NULL has no period: no bimester's file would carry it. A payment split
// without date is not left out of every file: the files of the periods it may belong to (those
// from its commitment's date on) write it, list it and are refused until the date is typed.
ValorFaltante DataAusente(Movimento m);
Erro DataAusenteErro(Movimento m);

// A function NULL or blank.
bool FuncaoAusente(const QString &funcao);
Erro FuncaoAusenteErro();

// The rest of a ficha's classification, which the files write as fixed-width codes: a sub-function,
// a programme or a source NULL or blank would reach the court as zeros, a classification that does
// not exist. Each is listed and its file refused.
enum class Classificacao { Subfuncao, Programa, Fonte };
bool ClassificacaoAusente(const QString &codigo);
Erro ClassificacaoAusenteErro(Classificacao c);

// A document that is there but fails its kind's check digits (DocumentoCredorValido); an empty
// document is the "not informed" check of each file, not this one.
bool DocumentoInvalido(const QString &insmf, const QString &codtip);
// The record files send a person's or a company's document as its digits whatever its kind says,
// so there a document passes when it is a valid CPF or a valid CNPJ.
bool DocumentoInvalidoQualquerTipo(const QString &insmf);
Erro DocumentoInvalidoErro(const QString &insmf, const QString &codif);

} // namespace dadosdespesa
