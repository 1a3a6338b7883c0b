#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/report/MemoryDataSource.h"
#include "platform/report/Report.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// What tells one of the court's budget-law annexes from another: its constant statement, the name
// columns each row gets, and its built-in layout.
struct MembroAnexoMA {
    QString classe; // "TdmAnexo06_MA"
    QString sql;
    // Calculated names: the column each row gets and the table and code column it is looked up in
    // ("NCATEC" from tabcatec by catec).
    struct Nome {
        QString campo;
        QString tabela;
        QString codigo;
    };
    QList<Nome> nomes;
    std::function<vesko::report::ReportLayout()> layout;
};

// The members by class name: annexes 6 to 9 and the unprinted copy of annex 6 ("TdmAnexo02B_MA").
const MembroAnexoMA &MembroAnexo(const QString &classe);

// The data module of one budget-law annex in the court's version: the year's commitments of every
// entity grouped by the annex's columns, their names, and the report with the installation's header.
//
// The annexes always cover the whole database: the hub hands them no entity ("0"), the whole year and
// no filter, and the statement is the same whatever they say, so a user who chose one entity still
// gets the consolidated annex the court asks for.
//
// The names come from one read of each name table per printing, kept by code, so that a year of tens
// of thousands of commitments costs a handful of queries instead of one per row and name.
class TdmAnexoMA {
public:
    explicit TdmAnexoMA(const MembroAnexoMA &membro);
    virtual ~TdmAnexoMA() = default;
    TdmAnexoMA(const TdmAnexoMA &) = delete;
    TdmAnexoMA &operator=(const TdmAnexoMA &) = delete;

    vesko::data::TFDQuery SQL_DATASET; // the annex's statement on TDM.Conexao
    vesko::report::MemoryDataSource Query2; // its rows with the calculated names
    vesko::report::Report relatorio;

    // Shows the signature regions asked for, puts the journal's end date in `DtFinal` and reads the
    // rows. The entity, the dates, the filters and `Fechado` do not change the statement. Answers
    // whether any row was read.
    bool Carregar(const QString &CodEmp, const QString &DataINI, const QString &DataFIM, const QString &VarFILTROR,
                  const QString &VarFILTROD, const QString &DataFinalDiario, bool Fechado, bool RegiaoESQ,
                  bool RegiaoCEN, bool RegiaoDIR);
    // The screen preview.
    void Imprime();

    const MembroAnexoMA &membro() const { return m_membro; }

private:
    void relatorioBeforePrint(vesko::report::PrintContext &ctx);
    QString nome(const MembroAnexoMA::Nome &n, const QString &codigo);

    const MembroAnexoMA &m_membro;
    QHash<QString, QHash<QString, QString>> m_nomes; // table -> code -> name
};

// The named modules of the family.
class TdmAnexo06_MA : public TdmAnexoMA {
public:
    TdmAnexo06_MA();
};
class TdmAnexo07_MA : public TdmAnexoMA {
public:
    TdmAnexo07_MA();
};
class TdmAnexo08_MA : public TdmAnexoMA {
public:
    TdmAnexo08_MA();
};
class TdmAnexo09_MA : public TdmAnexoMA {
public:
    TdmAnexo09_MA();
};
// A copy of annex 6 that the program creates at start-up and never prints.
class TdmAnexo02B_MA : public TdmAnexoMA {
public:
    TdmAnexo02B_MA();
};

// The instances start-up creates (null before it and after LiberaAnexosLei).
extern TdmAnexo06_MA *dmAnexo06_MA;
extern TdmAnexo07_MA *dmAnexo07_MA;
extern TdmAnexo08_MA *dmAnexo08_MA;
extern TdmAnexo09_MA *dmAnexo09_MA;
extern TdmAnexo02B_MA *dmAnexo02B_MA;
