#pragma once

#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"

#include <QDate>

// Demonstrative IX, the additional credits opened in the period: supplementary credits (ID 2) on
// lines with an appropriation of their own or of the budget ("OR"), special credits (ID 3) on lines
// created without one. Every credit entry prints, two entries alike included: each is an amount
// the decrees opened.
class TDm_DMT9 : public TDmDemonstrativo {
public:
    TDm_DMT9();

    // `cdsDados`: ID, DECRETO, FICHA, DTLAN, CODLO, NORGAO, UNIDADE, CFPRO, CATEC, NOME, SUPLEMENTACAO,
    // ESPECIAL, CANCELAMENTO, IE.
    vesko::data::TFDQuery cdsDados;

    void Imprime(QDate DTINI, QDate DTFIM, const QString &VING, const QString &VINC);

    static FiltroRelatorio Condicoes(const QString &VING, const QString &VINC);
    static QString Sql(const FiltroRelatorio &c);

private:
    vesko::report::DataSetPipeline m_ppDBDados;
};
