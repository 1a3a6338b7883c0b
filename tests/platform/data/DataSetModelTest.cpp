/*
 * Drives a table model over a client dataset from both ends: through the model's setData,
 * insertRows, removeRows, submit and revert, and through the dataset's own edit, sort, post and
 * delete calls. Both sides share one current record and one edit buffer, so a test can act on one
 * and read the result on the other. A value set in a cell waits in that buffer and counts as a
 * change once it is posted, by submit or by touching another row. Qt's tester checks the model's
 * signals along the way.
 */
#include "DataFixtures.h"

#include "platform/data/DataSetModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

using namespace vesko;
using namespace vesko::data;
using vesko::test::codes;
using vesko::test::filledPeople;

namespace {

// A model over the five people, checked by Qt's own consistency tester after every signal.
struct ModelFixture : ::testing::Test {
    // Declaration order matters: the model is built from the dataset's pointer and the tester from
    // the model's, and members are destroyed in reverse, so the dataset goes last.
    std::unique_ptr<TClientDataSet> ds = filledPeople();
    DataSetModel model{ds.get()};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QStringList errors;
    QList<int> currentRows;

    // Connected once the model exists, so nothing it emits while being built is in either list.
    ModelFixture() {
        QObject::connect(&model, &DataSetModel::errorOccurred, [this](const QString &m) { errors << m; });
        QObject::connect(&model, &DataSetModel::currentRowChanged, [this](int r) { currentRows << r; });
    }

    int col(const char *name) const { return model.columnOf(QString::fromLatin1(name)); }
    QString cell(int row, const char *name) const { return model.index(row, col(name)).data().toString(); }
    // Comparing a whole column with a list checks the row order and the row count together.
    QStringList column(const char *name) const {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << cell(r, name);
        return out;
    }
    // True means the value was accepted into the edit buffer, not that it was posted.
    bool set(int row, const char *name, const QVariant &v) {
        return model.setData(model.index(row, col(name)), v);
    }
};

TEST_F(ModelFixture, ShowsTheVisibleFieldsAndTheRecordsInTheDataSetsOrder) {
    // Set before a second model is built. Hiding GRUPO leaves four columns, with the amount at 2
    // and the date at 3.
    ds->FieldByName(u"GRUPO")->setVisible(false);
    ds->FieldByName(u"NOME")->setDisplayLabel(QStringLiteral("Nome"));
    DataSetModel m(ds.get());
    EXPECT_EQ(m.columnCount(), 4);
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
    EXPECT_EQ(m.index(0, 2).data().toString(), QStringLiteral("10,50")); // an amount reads as money
    EXPECT_EQ(m.index(0, 3).data().toString(), QStringLiteral("01/03/2024"));
    // Currency counts ten-thousandths, so 10,50 is 105000 raw.
    EXPECT_EQ(m.index(0, 2).data(DataSetModel::FieldValueRole).value<Currency>(), Currency::fromRaw(105000));
    EXPECT_EQ(m.index(0, 3).data(DataSetModel::FieldValueRole).toDate(), QDate(2024, 3, 1));
    EXPECT_FALSE(m.index(2, 2).data(DataSetModel::FieldValueRole).isValid()); // Bruno has no value
    EXPECT_EQ(m.index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(m.currentRow(), 0);
    EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);

    // column() reads the fixture's model, so the sort and the filter must reach a model that was
    // built before they were set.
    ds->setIndexFieldNames(QStringLiteral("CODIGO"));
    EXPECT_EQ(column("CODIGO"), (QStringList{"1", "2", "3", "4", "5"}));
    ds->setFilter(QStringLiteral("GRUPO = 'A'"));
    ds->setFiltered(true);
    EXPECT_EQ(column("CODIGO"), (QStringList{"1", "5"}));
}

TEST_F(ModelFixture, AnEditReachesTheDataSetAndIsPostedWhenTheRecordIsLeft) {
    // The dataset stands on its first record, so setData has to move it, open the record for
    // editing and write the buffer. RecNo counts from 1: model row 1 is record 2.
    ASSERT_TRUE(set(1, "NOME", QStringLiteral("Ana Paula")));
    EXPECT_EQ(ds->State(), DataSetState::Edit);
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(model.currentRow(), 1);
    EXPECT_EQ(cell(1, "NOME"), QStringLiteral("Ana Paula"));
    EXPECT_EQ(ds->ChangeCount(), 0); // not yet posted

    // Typing in another record confirms the first, as moving in a data-aware grid does.
    ASSERT_TRUE(set(3, "VALOR", QStringLiteral("1234,5")));
    // Just the name in row 1 is posted; the amount in row 3 still sits in the edit buffer.
    EXPECT_EQ(ds->ChangeCount(), 1);
    EXPECT_EQ(ds->RecNo(), 4);
    ASSERT_TRUE(model.submit());
    EXPECT_EQ(ds->State(), DataSetState::Browse);
    EXPECT_EQ(ds->ChangeCount(), 2);
    ds->setRecNo(2);
    EXPECT_EQ(ds->FieldByName(u"NOME")->AsString(), QStringLiteral("Ana Paula"));
    ds->setRecNo(4);
    // The comma marks decimals, so "1234,5" is 12345000 ten-thousandths.
    EXPECT_EQ(ds->FieldByName(u"VALOR")->AsCurrency(), Currency::fromRaw(12345000));
    EXPECT_EQ(cell(3, "VALOR"), QStringLiteral("1.234,50"));

    // A typed editor's value goes in as it is.
    ASSERT_TRUE(set(0, "DATA", QDate(2025, 1, 2)));
    model.submit();
    ds->First();
    EXPECT_EQ(ds->FieldByName(u"DATA")->AsDate(), QDate(2025, 1, 2));
}

TEST_F(ModelFixture, RevertDropsTheChangeAndRefusedValuesStayOut) {
    ASSERT_TRUE(set(0, "NOME", QStringLiteral("Outra")));
    model.revert();
    EXPECT_EQ(ds->State(), DataSetState::Browse);
    EXPECT_EQ(cell(0, "NOME"), QStringLiteral("Carla"));

    // The refusal shows in three ways: a false result, one emitted message that lastError() also
    // keeps, and the old code 3 in the cell.
    EXPECT_FALSE(set(0, "CODIGO", QStringLiteral("três")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Campo CODIGO: 'três' não é um número inteiro válido")); // names the field
    EXPECT_EQ(model.lastError(), errors[0]);
    EXPECT_EQ(cell(0, "CODIGO"), QStringLiteral("3"));

    // A handler that refuses the post keeps the record in edit state, and says nothing.
    ds->BeforePost = [](TDataSet &) { Abort(); };
    ASSERT_TRUE(set(0, "NOME", QStringLiteral("Recusada")));
    EXPECT_FALSE(model.submit());
    EXPECT_EQ(ds->State(), DataSetState::Edit);
    // Still the one message from the refused code: Abort() stops the post without adding another.
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(ModelFixture, NewRowsAppearWhereTheDataSetPutsThem) {
    ds->OnNewRecord = [](TDataSet &d) { d.FieldByName(u"GRUPO")->setAsString(QStringLiteral("N")); };
    // At the end: an append, shown at once with the defaults of OnNewRecord.
    ASSERT_TRUE(model.insertRows(5, 1));
    EXPECT_EQ(ds->State(), DataSetState::Insert);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.currentRow(), 5);
    EXPECT_EQ(cell(5, "GRUPO"), QStringLiteral("N"));
    // Left untouched, it goes away again.
    ASSERT_TRUE(model.submit());
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(ds->RecordCount(), 5);

    // Before a record: an insert, which keeps its place once posted.
    ASSERT_TRUE(model.insertRows(2, 1));
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.currentRow(), 2);
    EXPECT_TRUE(cell(2, "CODIGO").isEmpty());
    EXPECT_EQ(cell(3, "CODIGO"), QStringLiteral("5"));
    ASSERT_TRUE(set(2, "CODIGO", 9));
    ASSERT_TRUE(set(2, "NOME", QStringLiteral("Nova")));
    // Taken while the row is still unposted, to show that it keeps its identity when it becomes a
    // stored record.
    const QPersistentModelIndex fresh = model.index(2, col("NOME"));
    ASSERT_TRUE(set(0, "NOME", QStringLiteral("Carla Dias"))); // leaving the new row posts it
    EXPECT_EQ(codes(*ds), (QList<int>{3, 1, 9, 5, 2, 4}));
    EXPECT_EQ(fresh.row(), 2);
    EXPECT_EQ(fresh.data().toString(), QStringLiteral("Nova"));
    model.submit();
    // The inserted row and the edited Carla; the dropped append leaves no change behind.
    EXPECT_EQ(ds->ChangeCount(), 2);

    ASSERT_TRUE(model.removeRows(2, 1));
    EXPECT_EQ(codes(*ds), (QList<int>{3, 1, 5, 2, 4}));
    EXPECT_EQ(model.rowCount(), 5);
}

TEST_F(ModelFixture, FollowsWhatTheDataSetDoesOnItsOwn) {
    const QPersistentModelIndex ana = model.index(1, col("NOME"));
    const QPersistentModelIndex bruno = model.index(2, col("NOME"));
    ds->setIndexFieldNames(QStringLiteral("NOME"));
    // Alphabetical order, not character codes, by which "Álvaro" would come last.
    EXPECT_EQ(column("NOME"), (QStringList{"Álvaro", "ana", "Ana Maria", "Bruno", "Carla"}));
    EXPECT_EQ(ana.row(), 1);
    // Row 1 holds "ana" before and after the sort, so it is Bruno's move from 2 to 3 that proves
    // the indexes are remapped.
    EXPECT_EQ(bruno.row(), 3);

    // A posted change moves the record in the order; the views' cells go with it.
    ds->setRecNo(2);
    ds->Edit();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Zacarias"));
    EXPECT_EQ(cell(1, "NOME"), QStringLiteral("Zacarias")); // the edit buffer, before the post
    ds->Post();
    EXPECT_EQ(column("NOME"), (QStringList{"Álvaro", "Ana Maria", "Bruno", "Carla", "Zacarias"}));
    EXPECT_EQ(ana.row(), 4);
    EXPECT_EQ(ana.data().toString(), QStringLiteral("Zacarias"));
    EXPECT_EQ(bruno.row(), 2);
    EXPECT_EQ(model.currentRow(), 4);

    ds->First();
    EXPECT_EQ(currentRows.last(), 0);
    ds->Delete();
    EXPECT_EQ(model.rowCount(), 4);
    ds->DisableControls();
    for (int i = 0; i < 3; ++i)
        vesko::test::addPerson(*ds, 20 + i, QStringLiteral("Lote %1").arg(i), {}, {}, {});
    // While controls are disabled the model keeps its old count; enabling them makes it catch up,
    // 4 + 3 = 7.
    EXPECT_EQ(model.rowCount(), 4);
    ds->EnableControls();
    EXPECT_EQ(model.rowCount(), 7);
    ds->EmptyDataSet();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.currentRow(), -1);

    ds->Close();
    EXPECT_EQ(model.rowCount(), 0);
    // The model stays attached through the close and takes up the five columns again without being
    // rebuilt.
    ds->CreateDataSet();
    EXPECT_EQ(model.columnCount(), 5);
    vesko::test::addPerson(*ds, 1, QStringLiteral("Um"), {}, {}, {});
    EXPECT_EQ(column("NOME"), QStringList{"Um"});
}

// A check that listens for one column hears a value set in it, however it was set: the model says
// which column changed, not the whole row from its first column.
TEST_F(ModelFixture, AValueSetIsReportedOnItsOwnColumn) {
    QList<QPair<QModelIndex, QModelIndex>> ranges;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &a, const QModelIndex &b) { ranges.append({a, b}); });
    ds->setRecNo(3);
    ds->Edit();
    // Cleared after Edit(), so that the assignment's own signal is the one counted.
    ranges.clear();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Bia"));
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].first, model.index(2, col("NOME")));
    EXPECT_EQ(ranges[0].second, model.index(2, col("NOME")));
    ds->Post();

    ranges.clear();
    ASSERT_TRUE(set(1, "GRUPO", QStringLiteral("C"))); // through the grid's editor, on another row
    // Leaving row 2 for row 1 may announce other cells first, so the last range is the one
    // compared.
    ASSERT_FALSE(ranges.isEmpty());
    EXPECT_EQ(ranges.last().first, model.index(1, col("GRUPO")));
    EXPECT_EQ(ranges.last().second, model.index(1, col("GRUPO")));
}

TEST(DataSetModel, SurvivesItsDataSet) {
    // Local objects instead of the fixture, because the dataset must be destroyed while the model
    // and the tester are still alive.
    auto ds = filledPeople();
    DataSetModel model(ds.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 5);
    ds.reset();
    EXPECT_EQ(model.dataSet(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    // With the dataset gone, setData must answer false and not reach for it.
    EXPECT_FALSE(model.setData(model.index(0, 0), 1));
}

} // namespace
