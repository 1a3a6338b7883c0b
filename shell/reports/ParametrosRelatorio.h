#pragma once

#include <QString>

// The checks of the payment reports' parameter forms (origin of extra-budget payments, creditor
// account), kept apart from the widgets.

enum class CampoParametro { Nenhum, Entidade, DataInicial };

struct VerificacaoParametros {
    QString mensagem;                             // empty: the report may print
    CampoParametro foco = CampoParametro::Nenhum; // the box the form focuses after the message
};

// The entity first, then the period: either date missing focuses the start date.
VerificacaoParametros VerificaParametrosRelatorio(const QString &entidade, const QString &dtIni,
                                                  const QString &dtFim);

// A range of the origin report filters only when both its boxes are filled: one bound alone is taken
// as a box not yet finished, not as an open-ended range.
bool FaixaInformada(const QString &inicio, const QString &fim);
