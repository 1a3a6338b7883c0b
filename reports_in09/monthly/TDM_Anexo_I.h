#pragma once

#include "reports_in09/common/TDmRelatorioIN09.h"

#include <QDate>

// Monthly annex I: the cover letter with which the entity sends its monthly trial balances to the
// president of the court. It reads no accounting data: the letter's number, date and addressee are
// typed, the city and year come from the installation record.
class TDM_Anexo_I : public TDmRelatorioIN09 {
public:
    TDM_Anexo_I();

    // False, after the warning "Data inválida!", when DAta is no dd/mm/yyyy date; nothing prints.
    bool Imprimir(const QString &NumOficio, const QString &DAta, const QString &Nome, const QString &Mes);

    // "          Estamos encaminhando ..." with the month's name as the month text has it.
    static QString Corpo(const QString &Mes, const QString &ano);
    // The typed date read day/month/year; null when it is none.
    static QDate LeData(const QString &texto);
};
