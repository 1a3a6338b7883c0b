#pragma once

#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDQuery.h"
#include "reports_in46_in52/in46/TabelaEvolucao.h"

#include <QString>
#include <QStringList>

#include <functional>

// The screen commands the data module sends to its form; the form answers them.
class TTelaEvoRec52 {
public:
    // The name of the grid's selected field; set by the form that holds the grid.
    std::function<QString()> campoDaGrade;
    // "GRID" + "PEGA_FIELD": the grid's selected field; every other command answers the empty text.
    QString GerenciaObjeto(const QString &TIPO, const QString &OP, const QString &OBJETO = {}) const;
};

// The court's file CAM01 "Evolução e Projeção das Receitas Públicas": one row per revenue nature
// with what was realised in the fiscal year and the three before it, the next year's budget and its
// projection. The rows come from five accounting databases, one at a time; the user may correct
// them, saves the table (shared with the IN 46/2017 revenue statement) and writes the file.
//
// The suite's revenue codes changed form in 2023, so each year's codes are read in that year's
// form: up to 2022 a revenue keeps its code and a deduction goes under the code with "9" in place
// of its first digit (a row of its own, sign reversed); from 2023 an intra-budget revenue ("7", "8")
// joins its category ("1", "2") and a deduction keeps the revenue's code, so the revenue and its
// deductions of one code are added up into the net amount.
// The warning of a load that left values out of the table, each "<year>: <code or receipt>: <amount>".
QString MensagemForaDaTabelaCAM01(const QStringList &fora);

class TDM_EvoRec52 {
public:
    TDM_EvoRec52();
    // Loads the table from its file when there is one; else the table stays closed until loaded. A
    // file that cannot be read raises, and the table stays closed: "Carregar Dados" rebuilds it.
    void DataModuleCreate();

    vesko::data::TClientDataSet Cds{QStringLiteral("Cds")};
    vesko::data::TFDQuery cdsDados; // the current year's database
    vesko::data::TFDQuery SqlAnt;   // the other years' databases, on the previous-year connection
    vesko::data::TFDQuery qrCliente;
    TTelaEvoRec52 Tela;
    // The wait window: "CRIAR" shows it, "DESTRUIR" frees it. Set by the form; empty shows nothing.
    std::function<void(const QString &Op)> Aguarde;

    // The table file: RetornaCaminho("D") + "VESKOEVOLUCAORECEITA.XML".
    static QString Arquivo();

    // "Carregar Dados": asks first when the table file exists (No changes nothing), then rebuilds
    // the table from the databases of the fiscal year (MEXER), the three years before and the next.
    void Carregar();
    // The typed percentage on every row: ANO2 = ANO1 increased by it. Nothing on an empty table.
    void AplicarPorcentagem(const QString &Porcentagem);
    // A percentage typed into the grid's PERC cell projects that row.
    void CdsPERCValidate(vesko::data::TField &Sender);
    // Writes the whole table to its file, then "Dados Salvos !".
    void Gravar();
    // "&Gerar Arquivo": the settings record, then the file at ArquivoCSV, one line per row in code
    // order. A table never loaded nor saved writes nothing: "Carregue novamente os dados!".
    void Imprimir();

    // The code forms by the year of the database read.
    static QString FormaReceita(const QString &codigo, int ano);
    static QString FormaDeducao(const QString &codigo, int ano);
    // The code as the file writes it for the fiscal year: "1112.50.0.1.00" is 1.1.1.2.50.01 before
    // 2023; "1118.01.1.1.00" is 1.1.1.8.01.1.1 from 2023.
    static QString CodigoNoArquivo(const QString &codre, int exercicio);

private:
    void criaTabela();
    void ligaCampos();
    void carregaLinhas(int ano);
    void carregaAno(vesko::data::TFDQuery &q, int ano, const QString &campo);
    void carregaOrcamentoSeguinte(int ano);
    // The amounts of `ano` no row took, for the warning at the end of the load.
    void anotaFora(int ano, const QList<evolucao::Valor> &fora);
    QStringList m_fora;
};
