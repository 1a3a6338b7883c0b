#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/ui/GridLayout.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"
#include "reports_in09/typed/TTabelaDigitada.h"

#include <QDate>

#include <memory>

// The data module of the patrimony and stock demonstratives (V, VI, VII): the rows come from the
// suite's patrimony or stockroom tables when those give any (`cdsDados`), else from a typed table the
// user fills (`cdsDadosXML`, created empty at once when its file is missing). `dsDados` is whichever
// of the two the report and the grid show.
class TDmDemonstrativoGrade : public TDmDemonstrativo {
public:
    struct Membro {
        MembroRelatorio relatorio;
        QString tit1;
        QString tit2; // "Demonstrativo Nº 05"
        DefinicaoTabela tabela;
        QList<vesko::ui::GridColumn> grade;
    };
    explicit TDmDemonstrativoGrade(Membro membro);

    vesko::data::TFDQuery cdsDados;
    TTabelaDigitada cdsDadosXML;
    vesko::data::TDataSet *dsDados() const { return m_dsDados; }
    const Membro &membroGrade() const { return m_membro; }

    // True when the database gave rows and dsDados shows them; false when the typed table is in use.
    bool _Show(QDate dtIni = {});
    void Imprime();

protected:
    // The member's query on cdsDados, with its parameters bound.
    virtual void PreparaConsulta(QDate dtIni) = 0;
    // The entity label: the chosen entity's name, else the installation record's.
    virtual void DefineEntidade() { Entidade(NomeEmpresaAtual()); }
    static QString NomeEmpresaAtual();
    // The fiscal year: AnoExercicio, else the installation record's MExer.
    int Ano();
    // What the member's query cannot show as the suite holds the rows it reads, a warning line per
    // row found, told before the preview; VinculaNaoInformados binds their parameters. None by default.
    virtual QStringList SqlNaoInformados() const { return {}; }
    virtual void VinculaNaoInformados(vesko::data::TFDQuery &) {}
    // The goods' movements the patrimony demonstratives cannot show: `tipos` and `periodo` are the
    // member's own conditions on the movement M (the date as :DATA), `contas` its accounts, if any.
    static QStringList SqlBensNaoInformados(const QString &tipos, const QString &periodo, const QString &contas);

private:
    Membro m_membro;
    vesko::data::TDataSet *m_dsDados = nullptr;
    std::unique_ptr<vesko::report::DataSetPipeline> m_ppDBDados;
};

// V: goods incorporated up to the end of the previous year.
class TDm_DMT5 : public TDmDemonstrativoGrade {
public:
    TDm_DMT5();
    static QString Sql();

protected:
    void PreparaConsulta(QDate) override;
    QStringList SqlNaoInformados() const override;
    void VinculaNaoInformados(vesko::data::TFDQuery &q) override;
};

// VI: goods incorporated and disposed of from the period start on, by group (movable, immovable).
class TDm_DMT6 : public TDmDemonstrativoGrade {
public:
    TDm_DMT6();
    static QString Sql();

protected:
    void PreparaConsulta(QDate dtIni) override;
    // Always the installation record's name.
    void DefineEntidade() override;
    QStringList SqlNaoInformados() const override;
    void VinculaNaoInformados(vesko::data::TFDQuery &q) override;

private:
    QDate m_dtIni;
};

// VII: the stockroom's consumables requisitioned in the year.
//
// One line per item and sector: an item requisitioned several times by one sector in the year is
// listed once, with its stock quantity and value, not once per requisition line.
class TDm_DMT7 : public TDmDemonstrativoGrade {
public:
    TDm_DMT7();
    static QString Sql();

protected:
    void PreparaConsulta(QDate dtIni) override;
};
