#include "DataFixtures.h"

#include <gtest/gtest.h>

using namespace vesko;
using namespace vesko::data;
using vesko::test::codes;
using vesko::test::filledPeople;

namespace {

QList<UpdateStatus> statuses(const RecordStore &s) {
    QList<UpdateStatus> out;
    for (const Row *r : s.changedRows())
        out << r->status;
    return out;
}

TEST(ChangeLog, RecordsInsertsEditsAndDeletes) {
    auto ds = filledPeople();
    EXPECT_EQ(ds->ChangeCount(), 0);
    ds->Edit();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Carla D"));
    ds->Post();
    ds->Edit(); // a second change of the same record is still one change
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Carla Dias"));
    ds->Post();
    ds->Next();
    ds->Delete();
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(9);
    ds->Post();
    EXPECT_EQ(ds->ChangeCount(), 3);
    EXPECT_EQ(statuses(*ds->store()),
              (QList<UpdateStatus>{UpdateStatus::Modified, UpdateStatus::Deleted, UpdateStatus::Inserted}));
    ds->First();
    EXPECT_EQ(ds->updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(ds->FieldByName(u"NOME")->OldValue().textValue(), QStringLiteral("Carla"));
    const Row *deleted = ds->store()->deletedRows().front().get();
    EXPECT_EQ(deleted->oldValues()[0].intValue(), 1);

    // An inserted record that is deleted again leaves no trace.
    ds->Last();
    ds->Delete();
    EXPECT_EQ(ds->ChangeCount(), 2);
}

TEST(ChangeLog, CancelUpdatesPutsEverythingBack) {
    auto ds = filledPeople();
    const DataPacket before = ds->Data();
    ds->Edit();
    ds->FieldByName(u"VALOR")->setAsString(QStringLiteral("1"));
    ds->Post();
    ds->Next();
    ds->Delete(); // 1
    ds->Next();
    ds->Delete(); // 2
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(9);
    ds->Post();
    ds->CancelUpdates();
    EXPECT_EQ(ds->ChangeCount(), 0);
    EXPECT_EQ(codes(*ds), (QList<int>{3, 1, 5, 2, 4}));
    ds->First();
    EXPECT_EQ(ds->FieldByName(u"VALOR")->AsString(), QStringLiteral("10,5"));
}

TEST(ChangeLog, RevertRecordAndMerge) {
    auto ds = filledPeople();
    ds->Edit();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("x"));
    ds->Post();
    EXPECT_TRUE(ds->RevertRecord());
    EXPECT_EQ(ds->FieldByName(u"NOME")->AsString(), QStringLiteral("Carla"));
    EXPECT_FALSE(ds->RevertRecord());
    ds->Edit();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("y"));
    ds->Post();
    ds->MergeChangeLog();
    EXPECT_EQ(ds->ChangeCount(), 0);
    EXPECT_EQ(ds->FieldByName(u"NOME")->OldValue().textValue(), QStringLiteral("y"));
}

TEST(ChangeLog, WithoutLoggingNothingIsKept) {
    auto ds = vesko::test::peopleDataSet();
    ds->setLogChanges(false);
    ds->CreateDataSet();
    vesko::test::addPerson(*ds, 1, QStringLiteral("a"), {}, {}, {});
    ds->Delete();
    EXPECT_EQ(ds->ChangeCount(), 0);
}

TEST(ChangeLog, PacketsCarryTheLogBothWays) {
    auto ds = filledPeople();
    ds->Edit();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Carla Dias"));
    ds->Post();
    ds->Last();
    ds->Delete();
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(9);
    ds->Post();
    const DataPacket p = ds->Data();
    ASSERT_EQ(p.rows.size(), 5u);
    EXPECT_EQ(p.rows[0].status, UpdateStatus::Modified);
    EXPECT_EQ(p.rows[0].original[1].textValue(), QStringLiteral("Carla"));
    EXPECT_EQ(p.rows[4].status, UpdateStatus::Inserted);
    ASSERT_EQ(p.deleted.size(), 1u);
    EXPECT_EQ(p.deleted[0].original[0].intValue(), 4);

    TClientDataSet copy(QStringLiteral("copia"));
    copy.setData(p);
    EXPECT_EQ(copy.ChangeCount(), 3);
    EXPECT_EQ(codes(copy), (QList<int>{3, 1, 5, 2, 9}));
    copy.CancelUpdates();
    EXPECT_EQ(codes(copy), (QList<int>{3, 1, 5, 2, 4}));
    copy.First();
    EXPECT_EQ(copy.FieldByName(u"NOME")->AsString(), QStringLiteral("Carla"));
}

TEST(ChangeLog, AppendDataIgnoresWhatDoesNotFit) {
    auto ds = filledPeople();
    DataPacket more;
    more.fields.Add(QStringLiteral("nome"), FieldType::String, 100);
    more.fields.Add(QStringLiteral("CODIGO"), FieldType::String, 10);
    more.fields.Add(QStringLiteral("EXTRA"), FieldType::Integer);
    more.rows.push_back({{Value("Zé"), Value("6"), Value(1)}, UpdateStatus::Unmodified, {}});
    more.rows.push_back({{Value(QString(40, u'x')), Value("seis"), Value(2)}, UpdateStatus::Unmodified, {}});
    ds->AppendData(more);
    EXPECT_EQ(ds->RecordCount(), 7);
    EXPECT_EQ(ds->ChangeCount(), 0); // read rows, not changes
    ds->Last();
    EXPECT_TRUE(ds->FieldByName(u"CODIGO")->IsNull());
    EXPECT_EQ(ds->FieldByName(u"NOME")->AsString().size(), 30);
    ds->Prior();
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 6);
}

TEST(ChangeLog, EmptyDataSetDropsRecordsAndLog) {
    auto ds = filledPeople();
    ds->Delete();
    ds->EmptyDataSet();
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_EQ(ds->ChangeCount(), 0);
}

} // namespace
