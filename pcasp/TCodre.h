#pragma once

#include "pcasp/IPCASP.h"

#include <QString>

// A revenue-nature code; each state's chart keeps a number of its digits that changed over the years.
class TCodre {
public:
    explicit TCodre(const QString &Value = {}) : Codre(Value) {}

    // The code without points, cut to the digits the state's chart of that year keeps. The year is
    // read as a whole number (vesko::ConversionError otherwise).
    QString ToString(TPCASPUF Uf, const QString &_Exerc) const;

    QString Codre;
};

// How many digits of a revenue code the state's chart keeps in the year.
int DigitosReceita(TPCASPUF uf, int ano);
