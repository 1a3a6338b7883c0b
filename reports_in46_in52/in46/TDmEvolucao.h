#pragma once

#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "reports_in46_in52/in46/TDmIN46.h"

#include <QString>
#include <QStringList>

// The evolution statements (nº 1, revenue by nature, and nº 7, liquidated expense by function) set
// the fiscal year beside the three years before it, each read from that year's own database on the
// previous-year connection, one year at a time (the connection stays on the last year opened). A year
// whose database is not there leaves its column empty without a word: the court's form is still
// printed with what there is.
//
// The table lives in `Cds` while the form is open, is loaded from its file at creation when there is
// one, rebuilt by "Carregar Dados" and written whole by "Salvar". The file holds the fields by name,
// so a table the revenue file of IN 52/2017 saved (same file, its own field order) loads here too.
class TDmEvolucao : public TDmIN46 {
public:
    struct Membro {
        int numero;
        QString arquivo;   // "VESKOEVOLUCAORECEITA.XML"
        QString chave;     // the key field, "CODRE" or "FUNCAO"
        QString nome;      // the name field, "NOMRE" or "NOME"
        QString sqlLinhas; // the rows: key and name
        QString sqlAno;    // a year's amounts: key and amount, on any year's database
        QStringList anos;  // the year fields, earliest first, the fiscal year's "ANO" last of the read ones
    };
    explicit TDmEvolucao(const Membro &membro);

    vesko::data::TClientDataSet Cds{QStringLiteral("Cds")};
    vesko::data::TFDQuery cdsDados;
    vesko::data::TFDQuery SqlAnt;

    // The table file: RetornaCaminho("D") + the member's file name.
    QString Arquivo() const;
    // Confirms a pending row and writes the whole table (temporary file, then renamed).
    void Salva();
    // "Carregue novamente os dados!" when the table holds no row; else the preview of the layout held,
    // with the year labels from the installation record's year.
    bool TemLinhas() const;

protected:
    // Recreates the table empty with its rows and the fiscal year's and three previous years' amounts.
    void Constroi();
    // The amounts of a year's database into the field, for the rows found by key.
    void LeAno(vesko::data::TFDQuery &q, const QString &campo, const QString &sql = {});
    // The year labels `lblAnoAnt3` … from MEXER, for `ultimoDeslocamento` years after it.
    void RotulosAnos(int ultimoDeslocamento);
    virtual void defineCampos() = 0;

    const Membro &m_membro;

private:
    vesko::report::DataSetPipeline m_pipeline;
};

// Nº 1: revenue realised in three previous years and the fiscal year, the next year's budget
// (ANO1) and its projection by a percentage (ANO2).
class TDm_EvoRec : public TDmEvolucao {
public:
    TDm_EvoRec();
    void CarregarDados();
    // The typed percentage (decimal comma) on every row: ANO2 = ANO1 increased by it, in currency
    // precision; 0 leaves ANO2 at ANO1. A text that is no number raises before any row changes.
    void AlterarPercentual(const QString &texto);
    void Imprime();
    static const Membro &membro();

protected:
    void defineCampos() override;
};

// Nº 7: liquidated expense by function, three previous years and the fiscal year.
class TDm_EvoDesp : public TDmEvolucao {
public:
    TDm_EvoDesp();
    void Carregar();
    void Imprime();
    static const Membro &membro();

protected:
    void defineCampos() override;
};
