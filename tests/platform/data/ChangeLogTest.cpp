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

namespace {

std::unique_ptr<RecordStore> codesAndNames(int loaded) {
    FieldDefList defs;
    defs.add(FieldDef{QStringLiteral("CODIGO"), FieldType::Integer});
    defs.add(FieldDef{QStringLiteral("NOME"), FieldType::String, 40});
    auto s = std::make_unique<RecordStore>(defs);
    for (int i = 0; i < loaded; ++i)
        s->appendLoaded({Value(i), Value(QStringLiteral("nome %1").arg(i))});
    return s;
}

// Every row of the store, current then deleted, as "code name" with its originals where logged.
QStringList contents(const RecordStore &s) {
    QStringList out;
    auto text = [](const RowValues &v) {
        return QStringLiteral("%1 %2").arg(v[0].intValue()).arg(v[1].isNull() ? QString() : v[1].textValue());
    };
    for (const auto &r : s.rows())
        out << text(r->values) + (r->original ? QStringLiteral(" was ") + text(*r->original) : QString());
    for (const auto &r : s.deletedRows())
        out << QStringLiteral("deleted ") + text(r->oldValues());
    return out;
}

} // namespace

// The rows of a large result share blocks of room, and a row freed gives its room to the next one
// loaded: a deleted row still in the log, a row modified or inserted, and rows loaded after rows were
// freed all keep their own values, however the log is cancelled or applied.
TEST(ChangeLog, RowsOfALargeResultKeepTheirValuesAsRowsComeAndGo) {
    auto store = codesAndNames(700);
    RecordStore &s = *store;
    std::vector<Row *> removed;
    for (int i = 0; i < 300; i += 2)
        removed.push_back(s.rows()[size_t(i)].get());
    for (Row *r : removed)
        s.remove(r);
    s.modify(s.rows()[0].get(), {Value(1), Value(QStringLiteral("primeiro"))});
    auto novo = s.makeRow();
    novo->values = {Value(-1), Value(QStringLiteral("digitado"))};
    s.insertNew(std::move(novo), nullptr);
    // Rows loaded while the deleted ones still wait in the log take no room of theirs.
    for (int i = 700; i < 900; ++i)
        s.appendLoaded({Value(i), Value(QStringLiteral("nome %1").arg(i))});
    const RecordStore &cs = s;
    ASSERT_EQ(cs.deletedRows().size(), 150u);
    for (size_t k = 0; k < 150; ++k)
        EXPECT_EQ(cs.deletedRows()[k]->oldValues()[0].intValue(), qint64(2 * k));
    EXPECT_EQ(cs.rows().size(), 751u);
    EXPECT_EQ(cs.rows()[0]->values[1].textValue(), QStringLiteral("primeiro"));
    EXPECT_EQ(cs.rows()[0]->original->at(1).textValue(), QStringLiteral("nome 1"));

    // Cancelled: every row as it was read, in its place, the typed one gone.
    s.cancelUpdates();
    QStringList expected;
    for (int i = 0; i < 900; ++i)
        expected << QStringLiteral("%1 nome %1").arg(i);
    EXPECT_EQ(contents(s), expected);

    // Applied: the deleted rows leave the store and their room goes to rows loaded afterwards.
    for (int k = 0; k < 150; ++k)
        s.remove(s.rows()[size_t(k)].get()); // every other of the first 300, as the rest shift up
    for (Row *r : s.changedRows())
        s.markApplied(r);
    for (int i = 900; i < 1200; ++i)
        s.appendLoaded({Value(i), Value(QStringLiteral("nome %1").arg(i))});
    expected.clear();
    for (int i = 0; i < 1200; ++i) {
        if (i >= 300 || i % 2 == 1)
            expected << QStringLiteral("%1 nome %1").arg(i);
    }
    EXPECT_EQ(contents(s), expected);
    for (const auto &r : cs.rows())
        EXPECT_EQ(s.findBySerial(r->serial), r.get());

    // Emptied and loaded again.
    s.clear();
    EXPECT_TRUE(contents(s).isEmpty());
    for (int i = 0; i < 300; ++i)
        s.appendLoaded({Value(i), Value(QStringLiteral("de novo %1").arg(i))});
    EXPECT_EQ(contents(s).size(), 300);
    EXPECT_EQ(contents(s).back(), QStringLiteral("299 de novo 299"));
}
