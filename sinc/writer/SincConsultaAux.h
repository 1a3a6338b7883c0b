#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/sys/Currency.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincSelection.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// A layout's selection in the generator's auxiliary dataset (CdsAux): the statement is given its
// text, its values are bound, every row is fetched before the file is written, and the layout reads
// the current row by column name.
class SincConsultaAux final : public SincDataSetSelection {
public:
    explicit SincConsultaAux(vesko::data::TFDQuery &CdsAux) : SincDataSetSelection(CdsAux), m_cds(CdsAux) {}

    // Closes the dataset, sets the text, binds every ":NAME" of it from the values and opens it.
    // Dates go as dates, integers as integers, everything else as text.
    void abre(const QString &sql, const QList<QPair<QString, QVariant>> &valores);

    // The current row. Texts come trimmed of the blanks of fixed-length columns; a null is empty.
    QString texto(QStringView coluna) const;
    int inteiro(QStringView coluna) const;
    // 1-based position of the current row in the selection.
    int posicao() const { return m_cds.RecNo(); }

private:
    vesko::data::TFDQuery &m_cds;
};

// The run's period as :DATAINI and :DATAFIM.
QList<QPair<QString, QVariant>> ValoresPeriodo(const SincRun &run);
// The creditor's document of the extra-budget layouts: a CNPJ (kind "01") to 14 digits, any other
// kind to 11; empty without INSMF.
QString CredorExtra(const QString &insmf, const QString &codtip);

// The run's entity condition on a table alias: " AND (B.EMPRESA IN(:EMP0, :EMP1))", the codes bound
// one by one (an entity code is a number; anything else is bound as text and simply matches
// nothing). Empty in a consolidated run unless `sempre` (the transfer and trial-balance layouts
// filter by the list, which a consolidated run fills with every entity).
// The bound marks of the run's entity codes, ":EMP0, :EMP1" ("NULL" when the run has none).
QString MarcasEntidades(const SincRun &run, QList<QPair<QString, QVariant>> &valores, const QString &prefixo);
QString CondicaoEntidades(const QString &coluna, const SincRun &run, QList<QPair<QString, QVariant>> &valores,
                          bool sempre = false, const QString &prefixo = QStringLiteral("EMP"));

// "YYYY-MM-DD"; empty for a null date.
QString DataXml(const QDate &data);
// Absolute value, two decimals, point: -1234.5 gives "1234.50".
QString ValorAbsoluto(vesko::Currency valor);
// Two decimals, point, sign kept.
QString ValorComSinal(vesko::Currency valor);

// The layouts' year tables are indexed 0 for 2023, 1 for 2024 and 2 for 2025; another year raises
// vesko::Error (its generator has writers of its own).
int IndiceAnoSinc(int ano);
