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
class SincContrataLayout : public SincJsonLayout {
public:
    SincContrataLayout(vesko::db::Attachment &db, int seq, QString tipoErro)
        : m_cdsAux(db), m_seq(seq), m_tipoErro(std::move(tipoErro)) {}

protected:
    SincConsulta &CdsAux() { return m_cdsAux; }
    int seq() const { return m_seq; }
    const QString &tipoErro() const { return m_tipoErro; }

    static SincJsonMembro texto(const QString &chave, const QString &valor) { return {chave, valor, false}; }
    // A number member. The court's parser refuses a number with leading zeros or none at all: "03" is
    // written 3; an empty or non-numeric source is written 0 and listed (without rejecting the file),
    // so the user learns which record lacks it.
    SincJsonMembro numero(SincWriterShell &shell, const QString &chave, const QString &valor,
                          const QString &id);
    // A code or year of `n` digits written as a number ("code 4"): an empty source is written 0 and
    // listed like any number without value, never left to become a bare 0 through its zeros.
    SincJsonMembro codigo(SincWriterShell &shell, const QString &chave, const QString &valor, int n,
                          const QString &id);
    // "YYYY-MM-DD"; an empty date is the zero date 1899-12-30, as the court has always received it.
    static QString data(const vesko::db::Value &v);
    // A date that dates the record itself (a signing date): an empty one is written as the zero date
    // and listed (without rejecting the file), so the user learns which record lacks it. Dates a
    // record may lack (a publication, the end of an open sanction) keep the plain form.
    SincJsonMembro data(SincWriterShell &shell, const QString &chave, const vesko::db::Value &v,
                        const QString &id);
    // Two decimals with a point. An empty amount is written 0.00, listed and the file rejected (the
    // court must not take it as a contract of no value), unless the data entry lets that amount be
    // empty (`podeFaltar`).
    SincJsonMembro valor(SincWriterShell &shell, const QString &chave, const vesko::db::Value &v,
                         const QString &id, bool podeFaltar = false);

private:
    SincConsulta m_cdsAux;
    int m_seq;
    QString m_tipoErro;
};
