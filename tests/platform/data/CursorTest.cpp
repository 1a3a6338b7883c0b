/*
 * Pins down how a dataset moves, edits and reports to its handlers, mostly on a five-record table
 * whose codes stand in the order 3, 1, 5, 2, 4. Tests drive the public cursor calls and then read
 * the position, the state and the current field values, since these must agree after each step.
 * Moving away from a record under edit also settles that edit, so navigation and posting cannot be
 * changed separately. Handlers take part in the flow: one may abort an operation, correct a record
 * so that posting succeeds, or compute fields.
 */
#include "DataFixtures.h"

#include <gtest/gtest.h>

using namespace vesko;
using namespace vesko::data;
using vesko::test::codes;
using vesko::test::filledPeople;

namespace {

TEST(Cursor, WalksForwardAndBackward) {
    auto ds = filledPeople();
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(codes(*ds), (QList<int>{3, 1, 5, 2, 4}));

    ds->Last();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 5);
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 4);
    QList<int> back;
    // Bof turns true only when Prior finds nothing before the first record, not on reaching it.
    // That is why code 3 is still collected before the loop ends.
    for (; !ds->Bof(); ds->Prior())
        back << ds->FieldByName(u"CODIGO")->AsInteger();
    EXPECT_EQ(back, (QList<int>{4, 2, 5, 1, 3}));
    ds->setRecNo(3);
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 5);
    // The result is the distance really moved: from record 3 of 5 only two steps remain, and
    // running out of records sets Eof.
    EXPECT_EQ(ds->MoveBy(10), 2);
    EXPECT_TRUE(ds->Eof());
}

// With no current record the number is -1 and a field reads as an empty string instead of
// throwing. Moving is allowed and changes nothing.
TEST(Cursor, EmptyDataSetIsAtBothEnds) {
    auto ds = vesko::test::peopleDataSet();
    ds->CreateDataSet();
    EXPECT_TRUE(ds->Eof());
    EXPECT_TRUE(ds->Bof());
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_EQ(ds->RecNo(), -1);
    EXPECT_EQ(ds->FieldByName(u"NOME")->AsString(), QString());
    ds->Next();
    EXPECT_TRUE(ds->Eof());
}

TEST(Cursor, EditPostAndCancel) {
    auto ds = filledPeople();
    ds->Next();
    ds->Edit();
    EXPECT_EQ(ds->State(), DataSetState::Edit);
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Ana Paula"));
    EXPECT_TRUE(ds->Modified());
    // During an edit the old value stays readable beside the typed one, and Cancel brings it back.
    EXPECT_EQ(ds->FieldByName(u"NOME")->OldValue().textValue(), QStringLiteral("ana"));
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName(u"NOME")->AsString(), QStringLiteral("ana"));
    ds->Edit();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Ana Paula"));
    ds->Post();
    EXPECT_EQ(ds->State(), DataSetState::Browse);
    EXPECT_EQ(ds->FieldByName(u"NOME")->AsString(), QStringLiteral("Ana Paula"));
    EXPECT_EQ(ds->RecNo(), 2);
}

TEST(Cursor, MovingPostsAChangedRecordAndDropsAnUntouchedNewOne) {
    auto ds = filledPeople();
    ds->Edit();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Carla Dias"));
    // Leaving an edited record posts it, so the new name is still there after coming back with
    // First.
    ds->Next();
    ds->First();
    EXPECT_EQ(ds->FieldByName(u"NOME")->AsString(), QStringLiteral("Carla Dias"));

    ds->OnNewRecord = [](TDataSet &d) { d.FieldByName(u"GRUPO")->setAsString(QStringLiteral("Z")); };
    ds->Append();
    EXPECT_FALSE(ds->Modified()); // defaults of OnNewRecord are no change of the user's
    // The group set by OnNewRecord does not count as a change, so moving away discards the new
    // record and the count stays at 5.
    ds->First();
    EXPECT_EQ(ds->RecordCount(), 5);
}

TEST(Cursor, EditOnAnEmptyDataSetAppends) {
    auto ds = vesko::test::peopleDataSet();
    ds->CreateDataSet();
    ds->Edit();
    EXPECT_EQ(ds->State(), DataSetState::Insert);
}

TEST(Cursor, InsertGoesBeforeTheCurrentRecordAppendAtTheEnd) {
    auto ds = filledPeople();
    ds->Next(); // on 1
    // The new record takes position 2 from code 1, which shifts to 3. Append ignores the current
    // position.
    ds->Insert();
    ds->FieldByName(u"CODIGO")->setAsInteger(9);
    ds->Post();
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 9);
    EXPECT_EQ(ds->RecNo(), 2);
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(8);
    ds->Post();
    EXPECT_EQ(codes(*ds), (QList<int>{3, 9, 1, 5, 2, 4, 8}));
}

// In an indexed view, records of equal key stand in the order they were added, as a view built anew
// (a table saved and read again) has them: a confirmed change keeps its record where it stood, a new
// one goes after its equals (before the current one when inserted), a changed key among its new
// equals by that order.
TEST(Cursor, RecordsOfEqualKeyKeepTheOrderTheyWereAddedIn) {
    auto ds = filledPeople();
    ds->setIndexFieldNames(QStringLiteral("GRUPO"));
    EXPECT_EQ(codes(*ds), (QList<int>{4, 1, 5, 3, 2}));
    // Scans from the first record and stops on the match, leaving it current for the edit or
    // insert that follows. An absent code would leave the cursor at Eof, on the last record.
    const auto buscaCodigo = [&](int codigo) {
        for (ds->First(); !ds->Eof() && ds->FieldByName(u"CODIGO")->AsInteger() != codigo; ds->Next()) {
        }
    };
    buscaCodigo(1);
    ds->Edit();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Ana"));
    ds->Post();
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 1);
    EXPECT_EQ(codes(*ds), (QList<int>{4, 1, 5, 3, 2}));
    buscaCodigo(3);
    ds->Insert();
    ds->FieldByName(u"CODIGO")->setAsInteger(6);
    ds->FieldByName(u"GRUPO")->setAsString(QStringLiteral("B"));
    ds->Post();
    EXPECT_EQ(codes(*ds), (QList<int>{4, 1, 5, 6, 3, 2}));
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(7);
    ds->FieldByName(u"GRUPO")->setAsString(QStringLiteral("A"));
    ds->Post();
    EXPECT_EQ(codes(*ds), (QList<int>{4, 1, 5, 7, 6, 3, 2}));
    // Code 4 joins the group of 1, 5 and 7. It was added after 1 and 5 but before 7, so it lands
    // between them, although its key was the last to change.
    buscaCodigo(4);
    ds->Edit();
    ds->FieldByName(u"GRUPO")->setAsString(QStringLiteral("A"));
    ds->Post();
    EXPECT_EQ(codes(*ds), (QList<int>{1, 5, 4, 7, 6, 3, 2}));
    // Dropping the index and setting it again builds the view anew. The order must match the one
    // reached by single changes, or records would jump when a table is reopened.
    ds->setIndexFieldNames({});
    ds->setIndexFieldNames(QStringLiteral("GRUPO"));
    EXPECT_EQ(codes(*ds), (QList<int>{1, 5, 4, 7, 6, 3, 2}));
}

TEST(Cursor, DeleteMovesToTheNextRecord) {
    auto ds = filledPeople();
    ds->Next();
    ds->Delete();
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 5);
    // Deleting the last record has no next one to move to, so the cursor falls back to the one
    // before, code 2.
    ds->Last();
    ds->Delete();
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 2);
    EXPECT_EQ(codes(*ds), (QList<int>{3, 5, 2}));
    // The usual emptying loop.
    ds->First();
    // There is no Next in the loop because Delete already moves on; adding one would skip records.
    // Removing the final record makes Eof true and ends it.
    while (!ds->Eof())
        ds->Delete();
    EXPECT_TRUE(ds->IsEmpty());
}

// Reopened, the dataset stands on its first record, and its bookmark and its fields say the same
// one: a Delete acts on the record a grid shows as current.
TEST(Cursor, AReopenedDataSetStandsOnItsFirstRecordWholly) {
    auto ds = filledPeople();
    ds->setRecNo(3);
    const DataPacket packet = ds->Data();
    for (bool whileFrozen : {false, true}) {
        SCOPED_TRACE(whileFrozen);
        // Starting from position 3 makes a stale position visible: it would read code 5, while the
        // first record has code 3.
        ds->setRecNo(3);
        if (whileFrozen)
            ds->DisableControls();
        // In the second pass the close and reopen both happen while listeners are held back, so
        // the position must be right even when no notice went out in between.
        ds->Close();
        ds->setData(packet);
        if (whileFrozen)
            ds->EnableControls();
        EXPECT_EQ(ds->RecNo(), 1);
        EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 3);
        EXPECT_EQ(ds->GetBookmark(), ds->viewRows().front()->serial);
    }
    ds->Delete();
    EXPECT_EQ(codes(*ds), (QList<int>{1, 5, 2, 4}));
}

TEST(Cursor, EventsRunInTheOrderFormsRelyOn) {
    auto ds = vesko::test::peopleDataSet();
    QStringList log;
    // Makes a handler that adds its own name to the log. The log is held by reference and must
    // outlive the dataset calls below; the name is a plain pointer, which is fine for string
    // literals.
    const auto rec = [&log](const char *name) {
        return [&log, name](TDataSet &) { log << QString::fromLatin1(name); };
    };
    ds->BeforeOpen = rec("BeforeOpen");
    ds->AfterOpen = rec("AfterOpen");
    ds->BeforeInsert = rec("BeforeInsert");
    ds->OnNewRecord = rec("OnNewRecord");
    ds->AfterInsert = rec("AfterInsert");
    ds->BeforePost = rec("BeforePost");
    ds->AfterPost = rec("AfterPost");
    ds->AfterScroll = rec("AfterScroll");
    ds->AfterDelete = rec("AfterDelete");
    ds->CreateDataSet();
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(1);
    ds->Post();
    ds->Delete();
    // AfterScroll comes after AfterInsert and again after AfterDelete, so a form's scroll handler
    // sees the record that has become current. Opening the empty table raises no scroll, and
    // neither does the post.
    EXPECT_EQ(log, (QStringList{"BeforeOpen", "AfterOpen", "BeforeInsert", "OnNewRecord", "AfterInsert",
                                "AfterScroll", "BeforePost", "AfterPost", "AfterDelete", "AfterScroll"}));
}

TEST(Cursor, HandlersAbortTheirOperation) {
    auto ds = filledPeople();
    // An abort leaves the dataset in the state it had before the call: browsing for an insert,
    // inserting for a post, closed for an open. The exception still reaches the caller.
    ds->BeforeInsert = [](TDataSet &) { Abort(); };
    EXPECT_THROW(ds->Append(), AbortError);
    EXPECT_EQ(ds->State(), DataSetState::Browse);
    EXPECT_EQ(ds->RecordCount(), 5);

    ds->BeforeInsert = nullptr;
    ds->BeforePost = [](TDataSet &d) {
        if (d.FieldByName(u"NOME")->IsNull())
            Abort();
    };
    ds->Append();
    EXPECT_THROW(ds->Post(), AbortError);
    EXPECT_EQ(ds->State(), DataSetState::Insert); // still being typed
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Dora"));
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 6);

    auto closed = vesko::test::peopleDataSet();
    closed->BeforeOpen = [](TDataSet &) { Abort(); };
    EXPECT_THROW(closed->CreateDataSet(), AbortError);
    EXPECT_FALSE(closed->Active());
}

TEST(Cursor, PostErrorHandlerDecides) {
    auto ds = filledPeople();
    ds->FieldByName(u"NOME")->setRequired(true);
    QStringList seen;
    // Held by reference in the handler, so assigning it later changes the decision without a new
    // handler. Abort surfaces as AbortError, while Fail lets the original DatasetError through.
    DataAction answer = DataAction::Abort;
    ds->OnPostError = [&](TDataSet &, const Error &e, DataAction &action) {
        seen << e.message();
        action = answer;
    };
    ds->Append();
    EXPECT_THROW(ds->Post(), AbortError);
    EXPECT_EQ(seen, QStringList{QStringLiteral("Field 'NOME' must have a value")});
    EXPECT_EQ(ds->State(), DataSetState::Insert);

    answer = DataAction::Fail;
    EXPECT_THROW(ds->Post(), DatasetError);

    int tries = 0;
    // Retry runs the post again after the handler has filled the missing name. One call is enough,
    // since the second attempt passes the required check.
    ds->OnPostError = [&](TDataSet &d, const Error &, DataAction &action) {
        ++tries;
        d.FieldByName(u"NOME")->setAsString(QStringLiteral("corrigido"));
        action = DataAction::Retry;
    };
    ds->Post();
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(ds->FieldByName(u"NOME")->AsString(), QStringLiteral("corrigido"));
}

TEST(Cursor, CalculatedFieldsFollowTheCurrentRecord) {
    auto ds = vesko::test::peopleDataSet();
    // The stored columns get field objects by hand so that they stand beside the calculated one,
    // which has no column in the table definition.
    for (const FieldDef &d : ds->FieldDefs())
        ds->addField(d.name, d.type, d.size);
    TField *dobro = ds->addCalculatedField(QStringLiteral("DOBRO"), FieldType::Currency);
    int calls = 0;
    // While this runs the state is CalcFields: calculated fields accept values, but writing the
    // stored NOME throws. The result follows the current record, so 1,25 gives 2,5 and 3 gives 6.
    ds->OnCalcFields = [&](TDataSet &d) {
        ++calls;
        EXPECT_EQ(d.State(), DataSetState::CalcFields);
        d.FieldByName(u"DOBRO")->setAsCurrency(d.FieldByName(u"VALOR")->AsCurrency() * 2);
        EXPECT_THROW(d.FieldByName(u"NOME")->setAsString(QStringLiteral("x")), DatasetError);
    };
    ds->CreateDataSet();
    vesko::test::addPerson(*ds, 1, QStringLiteral("a"), QStringLiteral("1,25"), {}, {});
    vesko::test::addPerson(*ds, 2, QStringLiteral("b"), QStringLiteral("3"), {}, {});
    ds->First();
    EXPECT_EQ(dobro->AsString(), QStringLiteral("2,5"));
    ds->Next();
    EXPECT_EQ(dobro->AsString(), QStringLiteral("6"));
    ds->Edit();
    ds->FieldByName(u"VALOR")->setAsString(QStringLiteral("4"));
    EXPECT_EQ(dobro->AsString(), QStringLiteral("8")); // recalculated while editing
    ds->Cancel();
    // The exact number of calls is left open; what matters is that the value is right whenever it
    // is read.
    EXPECT_GT(calls, 0);
    EXPECT_THROW(dobro->setAsInteger(1), DatasetError); // only while calculating or editing
}

TEST(Cursor, CloseDropsAPendingEditAndKeepsFieldObjects) {
    auto ds = filledPeople();
    TField *nome = ds->FieldByName(u"NOME");
    ds->Edit();
    nome->setAsString(QStringLiteral("perdido"));
    // Taken in the middle of the edit, the packet still holds the posted name: loading it below
    // gives Carla, not the text being typed.
    const DataPacket before = ds->Data();
    ds->Close();
    EXPECT_EQ(ds->State(), DataSetState::Inactive);
    EXPECT_EQ(nome->AsString(), QString());
    ds->setData(before);
    // Reopening reuses the same field object, so pointers kept by forms stay valid across Close.
    // In between, such a field reads as empty.
    EXPECT_EQ(ds->FieldByName(u"NOME"), nome);
    EXPECT_EQ(nome->AsString(), QStringLiteral("Carla"));
}

TEST(Cursor, ListenersHearChangesUnlessControlsAreDisabled) {
    auto ds = filledPeople();
    int events = 0;
    const int id = ds->addListener([&](TDataSet &, DataEvent) { ++events; });
    ds->Next();
    EXPECT_EQ(events, 1);
    ds->DisableControls();
    ds->Next();
    ds->Next();
    EXPECT_EQ(events, 1);
    // The two moves made while disabled reach listeners as a single event here, so the count goes
    // from 1 to 2 and not to 3.
    ds->EnableControls();
    EXPECT_EQ(events, 2);
    ds->removeListener(id);
    ds->Next();
    EXPECT_EQ(events, 2);
}

} // namespace
