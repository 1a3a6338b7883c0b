#pragma once

#include "pcasp/IPCASP.h"

#include <QString>

// An expense-nature code (category, group, modality, element, sub-element and detail), as typed with
// points ("3.3.90.30.01") and as each state's chart writes it without them.
class TCatec {
public:
    // Splits the text at "." the way a delimited string list does (blanks also separate, a double
    // quote groups); parts six and after are joined into Subdesdobro. Missing parts stay empty.
    explicit TCatec(const QString &Value = {});

    // "3.3.90.30" with ".Desdobro" and ".Subdesdobro" when they are filled.
    QString ToString() const;
    // The parts without points, then Subdesdobro or, when empty, the state's default sub-element
    // ("339030" + "000000" for RS). The year has no say.
    QString ToString(TPCASPUF Uf, const QString &_Exerc) const;

    QString Categoria, Grupo, Modalidade, Elemento, Desdobro, Subdesdobro;
};

// The default sub-element a state's chart appends to a nature without one.
QString SubdesdobroPadrao(const QString &uf);

// A text split as a string list's DelimitedText splits it (delimiter, blanks, double quotes).
QStringList SeparaTextoDelimitado(const QString &text, QChar delimiter);
