#pragma once

#include "platform/sys/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

// One cash advance (suprimento de fundos) of the statement CAM06, as the commitments give it.
struct Adiantamento {
    QString NUMERO;     // entity, "-", commitment number
    QString CPF;        // the supplier's tax number, "00000000000" when it has none
    QString FINALIDADE; // the purpose, at most 500 characters
    QDate DATA;         // the first payment; null when nothing was paid yet
    vesko::Currency VALOR;
    int PRAZO = 30;     // days to render accounts
    QDate PRESTACAO;    // when the accounts were rendered; null while they are not
    vesko::Currency DEVOLVIDO;
};

// The situation the court reads: "Em Analise" while no accounts were rendered, whatever was returned;
// "Reprovada" when the whole advance came back (compared to the cent); "Aprovada" otherwise.
QString SituacaoCAM06(const Adiantamento &a);

// The record NUMERO | CPF | FINALIDADE | DATA | VALOR | PRESTACAO | PRAZO | situation.
QStringList CamposCAM06(const Adiantamento &a);

// What a statement without advances carries: the court has received it with PRESTACAO's place holding
// the 0 of PRAZO and PRAZO's a date, unlike the data records, and it is kept as it has been sent.
QString PlaceholderCAM06(); // "0|00000000000|0|02/01/2020|0,00|0|02/01/2020|0"

// "Arquivos Gerados Com Sucesso!", a line break and "Total gerado consolidado: 1.234.567,89".
QString MensagemTotalCAM06(vesko::Currency total);
