#pragma once

#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincJsonLayout.h"

#include <QList>
#include <QString>

namespace vesko::db {
class Attachment;
}

// A SINC-Contrata layout whose rows come from one statement (CdsAux), with the member forms the
// court's key tables use. Every value is bound: the entities as "(:E0, :E1, ...)", the period as
// :INICIO and :FIM (dates; a timestamp column is compared by its date, so a row of the last day after
// midnight still belongs to the period).
//
// A member the court needs (a document, a code, a link, a date, a number, an amount) that the
// suite's row leaves empty is never sent as a blank, a zero or the zero date the court would take
// as data: the record is still written, the error list names the member and the record, and the
// file is kept back (written, listed, then deleted), so the user mends the register and generates
// again. The members the court takes empty are written by the "...Livre" forms, each where the
// layout's rule lets the member be absent (a publication a direct contracting does not have, the
// end of a sanction without term).
class SincContrataLayout : public SincJsonLayout {
public:
    SincContrataLayout(vesko::db::Attachment &db, int seq, QString tipoErro)
        : m_cdsAux(db), m_seq(seq), m_tipoErro(std::move(tipoErro)) {}

    // A text, without the blanks a fixed-width column pads it with; empty: named.
    SincJsonMembro texto(SincWriterShell &shell, const QString &chave, const QString &valor, const QString &id);
    // A text the court takes empty.
    static SincJsonMembro textoLivre(const QString &chave, const QString &valor);
    // A number member. The court's parser refuses a number with leading zeros or none at all: "03" is
    // written 3; an empty or non-numeric source is written 0 and named.
    SincJsonMembro numero(SincWriterShell &shell, const QString &chave, const QString &valor, const QString &id);
    // A code or year of `n` digits written as a number ("code 4"): an empty source is named like any
    // number without value, never left to become a bare 0 through its zeros.
    SincJsonMembro codigo(SincWriterShell &shell, const QString &chave, const QString &valor, int n,
                          const QString &id);
    // "YYYY-MM-DD"; an empty date is named (the file written with the zero date 1899-12-30 is kept
    // back).
    SincJsonMembro data(SincWriterShell &shell, const QString &chave, const vesko::db::Value &v, const QString &id);
    // A date the record may lack: empty text when there is none.
    static SincJsonMembro dataLivre(const QString &chave, const vesko::db::Value &v);
    // Two decimals with a point. An empty amount is named (the court must not take it as a contract
    // of no value), unless the data entry lets that amount be empty (`podeFaltar`): then the member
    // is null.
    SincJsonMembro valor(SincWriterShell &shell, const QString &chave, const vesko::db::Value &v,
                         const QString &id, bool podeFaltar = false);
    // A member the court needs and the row lacks: its error row, and the file is kept back.
    void falta(SincWriterShell &shell, const QString &chave, const QString &id, const QString &oQue);

protected:
    SincConsulta &CdsAux() { return m_cdsAux; }
    int seq() const { return m_seq; }
    const QString &tipoErro() const { return m_tipoErro; }

private:
    SincConsulta m_cdsAux;
    int m_seq;
    QString m_tipoErro;
};
