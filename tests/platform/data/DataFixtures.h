/*
 * Builds small in-memory people datasets whose contents the tests can state exactly. The schema
 * comes first, CreateDataSet then opens the dataset, and only after that can rows be appended,
 * which is the order the filled variant follows. Its rows deliberately mix code order, letter
 * case, accents and empty fields.
 */
#pragma once

#include "platform/data/TClientDataSet.h"

#include <memory>

namespace vesko::test {

// A client dataset of people used by the dataset tests: CODIGO (integer), NOME (text 30), VALOR
// (currency), DATA (date), GRUPO (text 5).
inline std::unique_ptr<data::TClientDataSet>
peopleDataSet(const QString &name = QStringLiteral("cdsPessoas")) {
    using data::FieldType;
    auto ds = std::make_unique<data::TClientDataSet>(name);
    ds->FieldDefs().Add(QStringLiteral("CODIGO"), FieldType::Integer);
    ds->FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 30);
    ds->FieldDefs().Add(QStringLiteral("VALOR"), FieldType::Currency);
    ds->FieldDefs().Add(QStringLiteral("DATA"), FieldType::Date);
    ds->FieldDefs().Add(QStringLiteral("GRUPO"), FieldType::String, 5);
    return ds;
}

// An empty valor, an invalid date or an empty grupo leaves that field unassigned, so the posted
// row holds no value there. The dataset must already be open.
inline void addPerson(data::TClientDataSet &ds, int codigo, const QString &nome, const QString &valor,
                      QDate data, const QString &grupo) {
    ds.Append();
    ds.FieldByName(u"CODIGO")->setAsInteger(codigo);
    ds.FieldByName(u"NOME")->setAsString(nome);
    if (!valor.isEmpty())
        ds.FieldByName(u"VALOR")->setAsString(valor);
    if (data.isValid())
        ds.FieldByName(u"DATA")->setAsDate(data);
    if (!grupo.isEmpty())
        ds.FieldByName(u"GRUPO")->setAsString(grupo);
    ds.Post();
}

// Five people in insertion order 1..5.
inline std::unique_ptr<data::TClientDataSet> filledPeople() {
    auto ds = peopleDataSet();
    ds->CreateDataSet();
    addPerson(*ds, 3, QStringLiteral("Carla"), QStringLiteral("10,50"), QDate(2024, 3, 1),
              QStringLiteral("B"));
    addPerson(*ds, 1, QStringLiteral("ana"), QStringLiteral("200"), QDate(2024, 1, 15), QStringLiteral("A"));
    addPerson(*ds, 5, QStringLiteral("Bruno"), QString(), QDate(), QStringLiteral("A"));
    addPerson(*ds, 2, QStringLiteral("Ana Maria"), QStringLiteral("0,25"), QDate(2023, 12, 31),
              QStringLiteral("B"));
    addPerson(*ds, 4, QStringLiteral("Álvaro"), QStringLiteral("-7"), QDate(2024, 2, 29), QString());
    // Folds the five appends into the baseline, so a test that then edits one row sees a
    // ChangeCount of 1, not 6.
    ds->MergeChangeLog();
    ds->First();
    return ds;
}

// The CODIGO values of the dataset in its current order.
inline QList<int> codes(data::TDataSet &ds) {
    QList<int> out;
    // The walk moves the cursor to the end; the bookmark puts it back, so callers can still check
    // RecNo afterwards.
    const auto bookmark = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(u"CODIGO")->AsInteger();
    if (ds.BookmarkValid(bookmark))
        ds.GotoBookmark(bookmark);
    return out;
}

} // namespace vesko::test
