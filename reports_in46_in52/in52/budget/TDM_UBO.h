#pragma once

#include "reports_in46_in52/in52/budget/QuadrosBO.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesko::data {
class TFDConnection;
}

// The records of one budget balance file, and whether its main query had rows at all: BO03 and BO04
// skip categories without remainders, and a file whose every category was skipped stays empty (the
// placeholder is for a database without categories).
struct RegistrosBO {
    bool vazia = true;
    QList<QStringList> linhas;
};

// The data module of a budget balance table: reads the year's database and writes the table's file
// at ArquivoCSV. Entity 0 ("Entidade") filters every statement by CodEnt (the revenue allocations'
// or the expense allocations' EMPRESA); 1 ("Consolidado") reads all entities together. No settings
// record is left for these files.
class TDM_UBO {
public:
    TDM_UBO(QuadroBO quadro, vesko::data::TFDConnection &conexao);
    virtual ~TDM_UBO() = default;
    TDM_UBO(const TDM_UBO &) = delete;
    TDM_UBO &operator=(const TDM_UBO &) = delete;

    const ItemBO &item() const { return m_item; }

    // The entity chosen for the filter, code and name.
    QString CodEnt;
    QString NomeEnt;

    // The NOME of the entity of TABEMPRESA with this code; none when no entity has it (a code that is
    // not a whole number included).
    std::optional<QString> NomeDaEntidade(const QString &codigo);

    // The table's records for the period (BO02 covers the whole year's database).
    RegistrosBO Registros(const QDate &DtIni, const QDate &dtfim, int OpEntidade);
    // Writes the file (the placeholder alone when the main query has no rows) and tells the user.
    void Imprimir(const QDate &DtIni, const QDate &dtfim, int OpEntidade);

private:
    // False, the user told what lacks, when a value the table's lines read is missing.
    bool Completos(const QDate &DtIni, const QDate &dtfim, int OpEntidade);

    const ItemBO &m_item;
    vesko::data::TFDConnection &m_conexao;
};

class TDM_UBO01 : public TDM_UBO {
public:
    explicit TDM_UBO01(vesko::data::TFDConnection &conexao) : TDM_UBO(QuadroBO::BO01, conexao) {}
};
class TDM_UBO02 : public TDM_UBO {
public:
    explicit TDM_UBO02(vesko::data::TFDConnection &conexao) : TDM_UBO(QuadroBO::BO02, conexao) {}
};
class TDM_UBO03 : public TDM_UBO {
public:
    explicit TDM_UBO03(vesko::data::TFDConnection &conexao) : TDM_UBO(QuadroBO::BO03, conexao) {}
};
// BO04's module spells the entity's fields CODENT and NOMEENT.
class TDM_UBO04 : public TDM_UBO {
public:
    explicit TDM_UBO04(vesko::data::TFDConnection &conexao) : TDM_UBO(QuadroBO::BO04, conexao) {}
    QString &CODENT = CodEnt;
    QString &NOMEENT = NomeEnt;
};
