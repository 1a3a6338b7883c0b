#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/report/MemoryDataSource.h"
#include "platform/report/Report.h"

#include <QString>

#include <functional>

// Where a member's entity condition goes in its query: continuing its WHERE, opening one, or on the
// managing unit (UG) of the journal.
enum class FormaEntidade { Nenhuma, E, Where };

// One annual annex of the general balance: what tells it from the others.
struct MembroAnual {
    QString romano;   // "I" ... "XI"
    QString prefixo;  // of `Tit2`, before the installation's year
    QString coluna;   // of the entity condition ("desdis.EMPRESA", "UG")
    FormaEntidade forma = FormaEntidade::Nenhuma;
    QString sql;      // "%1" stands where the entity condition goes
    bool prejudicado; // an empty listing prints "PREJUDICADO"
    std::function<vesko::report::ReportLayout()> layout;
};

// The members I to XI, in the hub's order.
const QList<MembroAnual> &MembrosAnuais();

// The data module of an annual annex: the query `cdsAnalitico` of the fiscal year, its rows as the
// report's pipeline `ppDBPipeline1`, and the report with `cli`, `Tit` and `Tit2`. There is no
// dialog, no template and no copy: `Imprimir` previews the listing.
class TDmAnexoAnual {
public:
    explicit TDmAnexoAnual(const MembroAnual &membro);

    vesko::data::TFDQuery cdsAnalitico;
    vesko::report::MemoryDataSource ppDBPipeline1;
    vesko::report::Report relatorio;

    void Imprimir();

    // Member I's source of the credit by IE; empty for any other value.
    static QString Fonte(int ie);
    // The statement with the entity condition in place; the code is bound as :EMPRESA.
    static QString Sql(const MembroAnual &membro, const QString &codEmpresa);
    // The statements whose rows the warning names before the preview (see AvisaNaoInformados): what
    // the member's listing cannot show as it should for a value the suite lacks; the entity's code,
    // when one is chosen, bound as :EMPRESA.
    static QStringList SqlNaoInformados(const MembroAnual &membro, const QString &codEmpresa);

private:
    void copiaLinhas();

    const MembroAnual &m_membro;
};
