#pragma once

#include "platform/report/DataSetPipeline.h"
#include "reports_in09/typed/TTabelaDigitada.h"
#include "reports_in46_in52/in46/TDmIN46.h"

#include <memory>

// The IN 46/2017 demonstratives the accounting database has no source for (nº 9, 12 and 13): the
// user types the rows into a typed table and prints them as they stand in the grid, saved or not.
class TDmDigitadoIN46 : public TDmIN46 {
public:
    TDmDigitadoIN46(int numero, DefinicaoTabela definicao);

    TTabelaDigitada tabela; // opened (or created with its seed rows) when the module is created
    // The rows as they stand, with the layout the module holds.
    void Imprime();

private:
    vesko::report::DataSetPipeline m_pipeline;
};

// Nº 9, the revenue-anticipation loans.
class TDm_ContratosAntecipacao : public TDmDigitadoIN46 {
public:
    TDm_ContratosAntecipacao();
    static DefinicaoTabela Definicao();
};

// Nº 12, the health establishments.
class TDm_SaudeEstabel : public TDmDigitadoIN46 {
public:
    TDm_SaudeEstabel();
    static DefinicaoTabela Definicao();
};

// Nº 13, the personnel expense by kind against the net current revenue, over four years; the RCL
// line is framed.
class TDm_DespesaPessoal : public TDmDigitadoIN46 {
public:
    TDm_DespesaPessoal();
    static DefinicaoTabela Definicao();
    // The column titles of the year Y: "QUANT. ANO " and "VL. PAGO ANO " of Y-1 to Y+2, in the
    // order of the fields QTDANT1, VALORANT1, QTD, VALOR, QTD1, VALOR1, QTD2, VALOR2.
    static QStringList TitulosAnos(int ano);
    static const QStringList &CamposAnos();
    // The report labels lblQtdAnt1 … take the titles.
    void DefineTitulos(const QStringList &titulos);
};
