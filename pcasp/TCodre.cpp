/*
 * Cuts a revenue code to the number of digits a state's chart keeps in a given year. ToString
 * drops the points and asks DigitosReceita for the length, which picks one of four periods from
 * the state's row.
 */
#include "pcasp/TCodre.h"

#include "platform/sys/Convert.h"

namespace {

// Digits kept up to 2017, in 2018, in 2019-2020 and from 2021.
struct Digitos {
    int ate2017, em2018, de2019a2020, desde2021;
};

Digitos digitosDoEstado(TPCASPUF uf) {
    switch (uf) {
    case UfAC:
    case UfCE:
    case UfRN:
        return {8, 10, 10, 10};
    case UfAL:
        return {16, 14, 14, 14};
    case UfBA:
        return {8, 12, 12, 12};
    case UfMA:
        return {8, 8, 8, 10};
    case UfMS:
        return {8, 8, 8, 12};
    case UfMT:
        return {10, 14, 14, 14};
    case UfPA:
        return {10, 10, 10, 10};
    case UfPR:
        return {12, 14, 14, 14};
    case UfRJ:
    case UfSP:
        return {8, 8, 10, 10};
    case UfRO:
    case UfRS:
        return {14, 14, 14, 14};
    case UfTO:
        return {16, 16, 16, 16};
    default:
        return {8, 8, 8, 8};
    }
}

} // namespace

// For SP the same code keeps 8 digits in 2018 and 10 in 2019.
int DigitosReceita(TPCASPUF uf, int ano) {
    const Digitos d = digitosDoEstado(uf);
    if (ano <= 2017)
        return d.ate2017;
    if (ano == 2018)
        return d.em2018;
    if (ano <= 2020)
        return d.de2019a2020;
    return d.desde2021;
}

QString TCodre::ToString(TPCASPUF Uf, const QString &_Exerc) const {
    QString digits = Codre;
    digits.remove(u'.');
    // A code shorter than the limit comes back whole, without zero-filling.
    return digits.left(DigitosReceita(Uf, vesko::convert::strToInt(_Exerc)));
}
