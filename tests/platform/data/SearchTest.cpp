#include "DataFixtures.h"

#include <gtest/gtest.h>

using namespace vesko;
using namespace vesko::data;
using vesko::test::codes;
using vesko::test::filledPeople;

// People: 3 Carla 10,50 01/03/2024 B | 1 ana 200 15/01/2024 A | 5 Bruno (null) (null) A |
//         2 Ana Maria 0,25 31/12/2023 B | 4 Álvaro -7 29/02/2024 (null)
namespace {

struct FilterCase {
    const char *filter;
    FilterOptions options;
    QList<int> expected;
};

TEST(Search, TextFilters) {
    const FilterCase cases[] = {
        {"(CODIGO > 2)", {}, {3, 5, 4}},
        {" CODIGO >= 2 AND CODIGO <= 4 ", {}, {3, 2, 4}},
        {"GRUPO = 'A' OR CODIGO = 4", {}, {1, 5, 4}},
        {"NOT (GRUPO = 'A')", {}, {3, 2, 4}}, // a comparison with null is false, its negation true
        {"GRUPO IS NULL", {}, {4}},
        {"VALOR IS NOT NULL AND VALOR < 1", {}, {2, 4}},
        {"NOME = 'Ana*'", {}, {2}},
        {"NOME = 'ana*'", FilterOption::CaseInsensitive, {1, 2}},
        {"NOME = 'Ana*'", FilterOption::NoPartialCompare, {}},
        {"NOME LIKE '%ar%'", {}, {3, 2, 4}},
        {"NOME LIKE '_na'", {}, {1}},
        {"UPPER(NOME) = 'ANA'", {}, {1}},
        {"DATA >= '01/01/2024'", {}, {3, 1, 4}},
        {"YEAR(DATA) = 2023", {}, {2}},
        {"CODIGO IN (1, 4, 9)", {}, {1, 4}},
        {"CODIGO * 2 = VALOR", {}, {}},
        {"GRUPO <> 'A'", {}, {3, 2}},
        {" C = '3' ", {}, {}}, // replaced below: unknown fields raise
    };
    for (const FilterCase &c : cases) {
        if (QByteArray(c.filter) == " C = '3' ")
            continue;
        SCOPED_TRACE(c.filter);
        auto ds = filledPeople();
        ds->setFilterOptions(c.options);
        ds->setFilter(QString::fromUtf8(c.filter));
        ds->setFiltered(true);
        EXPECT_EQ(codes(*ds), c.expected);
        EXPECT_EQ(ds->RecordCount(), c.expected.size());
        ds->setFiltered(false);
        EXPECT_EQ(ds->RecordCount(), 5);
    }
}

TEST(Search, BadFiltersRaiseAndLeaveTheDataSetUnfiltered) {
    auto ds = filledPeople();
    ds->setFilter(QStringLiteral(" C = '3' "));
    try {
        ds->setFiltered(true);
        FAIL();
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("cdsPessoas: Field 'C' not found"));
    }
    EXPECT_FALSE(ds->Filtered());
    EXPECT_EQ(ds->RecordCount(), 5);
    ds->setFilter(QStringLiteral("CODIGO = "));
    EXPECT_THROW(ds->setFiltered(true), DatasetError);
}

TEST(Search, FilterPredicateAndRecordsThatStopMatching) {
    auto ds = filledPeople();
    ds->OnFilterRecord = [](TDataSet &d) { return d.FieldByName(u"CODIGO")->AsInteger() % 2 == 1; };
    ds->setFiltered(true);
    EXPECT_EQ(codes(*ds), (QList<int>{3, 1, 5}));
    ds->First();
    ds->Edit();
    ds->FieldByName(u"CODIGO")->setAsInteger(6); // leaves the view once posted
    ds->Post();
    EXPECT_EQ(codes(*ds), (QList<int>{1, 5}));
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(7);
    ds->Post();
    EXPECT_EQ(codes(*ds), (QList<int>{1, 5, 7}));
}

struct OrderCase {
    const char *indexFieldNames;
    QList<int> expected;
};

TEST(Search, IndexFieldNames) {
    const OrderCase cases[] = {
        {"CODIGO", {1, 2, 3, 4, 5}},
        {"CODIGO:D", {5, 4, 3, 2, 1}},
        {"GRUPO;CODIGO", {4, 1, 5, 2, 3}}, // null first
        {"GRUPO:D;CODIGO", {2, 3, 1, 5, 4}},
        {"NOME", {4, 1, 2, 5, 3}}, // collation: Álvaro among the a's, lower case first
        {"VALOR", {5, 4, 2, 3, 1}},
        {"DATA;", {5, 2, 1, 4, 3}},
        {"", {3, 1, 5, 2, 4}},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.indexFieldNames);
        auto ds = filledPeople();
        ds->setIndexFieldNames(QString::fromLatin1(c.indexFieldNames));
        EXPECT_EQ(codes(*ds), c.expected);
    }
}

TEST(Search, NamedIndexesInBothDirections) {
    auto ds = filledPeople();
    ds->AddIndex(QStringLiteral("idxCODIGOAsc"), QStringLiteral("CODIGO"));
    ds->AddIndex(QStringLiteral("idxCODIGODec"), QStringLiteral("CODIGO"), IndexOption::Descending);
    ds->AddIndex(QStringLiteral("idxMisto"), QStringLiteral("GRUPO;CODIGO"), {}, QStringLiteral("CODIGO"));
    ds->setIndexName(QStringLiteral("idxCODIGODec"));
    EXPECT_EQ(codes(*ds), (QList<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(ds->currentIndexFields(), QStringLiteral("CODIGO"));
    ds->setIndexName(QStringLiteral("idxCODIGOAsc"));
    EXPECT_EQ(codes(*ds), (QList<int>{1, 2, 3, 4, 5}));
    ds->setIndexName(QStringLiteral("idxMisto"));
    EXPECT_EQ(codes(*ds), (QList<int>{4, 5, 1, 3, 2}));
    EXPECT_THROW(ds->setIndexName(QStringLiteral("idxNada")), DatasetError);
    EXPECT_EQ(ds->IndexName(), QStringLiteral("idxMisto"));
    ds->setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_TRUE(ds->IndexName().isEmpty());
}

TEST(Search, AnOrderedViewKeepsNewAndChangedRecordsInPlace) {
    auto ds = filledPeople();
    ds->setIndexFieldNames(QStringLiteral("CODIGO"));
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(0);
    ds->Post();
    EXPECT_EQ(ds->RecNo(), 1);
    ds->Last();
    ds->Edit();
    ds->FieldByName(u"CODIGO")->setAsInteger(-1);
    ds->Post();
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(codes(*ds), (QList<int>{-1, 0, 1, 2, 3, 4}));
}

struct LocateCase {
    const char *fields;
    std::vector<Value> values;
    LocateOptions options;
    int expected; // CODIGO found, 0 for none
};

TEST(Search, LocateAndLookup) {
    const LocateCase cases[] = {
        {"CODIGO", {Value(2)}, {}, 2},
        {"CODIGO", {Value("4")}, {}, 4}, // converted to the field's type
        {"CODIGO", {Value(4.0)}, {}, 4},
        {"NOME", {Value("ANA")}, {}, 0},
        {"NOME", {Value("ANA")}, LocateOption::CaseInsensitive, 1},
        {"NOME", {Value("Ana")}, LocateOption::PartialKey, 2},
        {"NOME", {Value("an")}, LocateOption::PartialKey | LocateOption::CaseInsensitive, 1},
        {"GRUPO;CODIGO", {Value("A"), Value(5)}, {}, 5},
        {"GRUPO;CODIGO", {Value("A"), Value(3)}, {}, 0},
        {"GRUPO", {Value()}, {}, 4}, // null matches null
        {"VALOR", {Value("10,5")}, {}, 3},
        {"DATA", {Value(QDate(2024, 2, 29))}, {}, 4},
    };
    for (const LocateCase &c : cases) {
        SCOPED_TRACE(c.fields);
        auto ds = filledPeople();
        ds->Last();
        if (!c.options) { // Lookup compares exactly
            const Value looked =
                ds->Lookup(QString::fromLatin1(c.fields), c.values, QStringLiteral("CODIGO"));
            EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 4); // Lookup does not move
            EXPECT_EQ(looked.isNull() ? 0 : int(looked.intValue()), c.expected);
        }
        EXPECT_EQ(ds->Locate(QString::fromLatin1(c.fields), c.values, c.options), c.expected != 0);
        if (c.expected != 0)
            EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), c.expected);
        else
            EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 4); // no move on failure
    }
}

TEST(Search, LocateFollowsTheCurrentOrderAndFilter) {
    auto ds = filledPeople();
    ds->setIndexFieldNames(QStringLiteral("CODIGO:D"));
    ASSERT_TRUE(ds->Locate(QStringLiteral("GRUPO"), Value("A")));
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 5);
    ds->setFilter(QStringLiteral("CODIGO < 5"));
    ds->setFiltered(true);
    ASSERT_TRUE(ds->Locate(QStringLiteral("GRUPO"), Value("A")));
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 1);
    EXPECT_FALSE(ds->Locate(QStringLiteral("CODIGO"), Value(5)));
    // Repeated searches use a hash of the view; it must follow changes.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ds->Locate(QStringLiteral("CODIGO"), Value(2)));
    ds->Edit();
    ds->FieldByName(u"CODIGO")->setAsInteger(0);
    ds->Post();
    EXPECT_FALSE(ds->Locate(QStringLiteral("CODIGO"), Value(2)));
    EXPECT_TRUE(ds->Locate(QStringLiteral("CODIGO"), Value(0)));
}

TEST(Search, FindKeyOnTheCurrentIndex) {
    auto ds = filledPeople();
    EXPECT_THROW(ds->FindKey({Value(1)}), DatasetError);
    ds->AddIndex(QStringLiteral("idxGrupo"), QStringLiteral("GRUPO;CODIGO"), IndexOption::CaseInsensitive);
    ds->setIndexName(QStringLiteral("idxGrupo"));
    EXPECT_TRUE(ds->FindKey({Value("b")}));
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 2);
    EXPECT_TRUE(ds->FindKey({Value("A"), Value(5)}));
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 5);
    EXPECT_FALSE(ds->FindKey({Value("C")}));
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 5);
    ds->FindNearest({Value("A"), Value(2)});
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 5);
}

TEST(Search, UniqueIndexRefusesADuplicateKey) {
    auto ds = filledPeople();
    ds->AddIndex(QStringLiteral("idxCodigo"), QStringLiteral("CODIGO"), IndexOption::Unique);
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(3);
    try {
        ds->Post();
        FAIL();
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Key violation"));
    }
    EXPECT_EQ(ds->State(), DataSetState::Insert);
    ds->FieldByName(u"CODIGO")->setAsInteger(30);
    ds->Post();
    ds->Edit(); // a record may keep its own key
    ds->Post();
}

TEST(Search, ClonesShareRecordsNotPositions) {
    auto ds = filledPeople();
    ds->setIndexFieldNames(QStringLiteral("CODIGO"));
    TClientDataSet clone(QStringLiteral("clone"));
    clone.CloneCursor(ds.get(), false);
    EXPECT_EQ(clone.IndexFieldNames(), QStringLiteral("CODIGO"));
    EXPECT_EQ(codes(clone), (QList<int>{1, 2, 3, 4, 5}));

    TClientDataSet reset(QStringLiteral("reset"));
    reset.CloneCursor(ds.get(), true);
    EXPECT_EQ(codes(reset), (QList<int>{3, 1, 5, 2, 4}));

    clone.Last();
    ds->First();
    EXPECT_EQ(clone.FieldByName(u"CODIGO")->AsInteger(), 5);
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 1);

    // A change through one cursor shows in the others, each staying on its record.
    ds->Edit();
    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("Ana Lúcia"));
    ds->Post();
    ASSERT_TRUE(reset.Locate(QStringLiteral("CODIGO"), Value(1)));
    EXPECT_EQ(reset.FieldByName(u"NOME")->AsString(), QStringLiteral("Ana Lúcia"));
    EXPECT_EQ(clone.FieldByName(u"CODIGO")->AsInteger(), 5);

    clone.Delete(); // 5 goes for every cursor
    EXPECT_EQ(codes(*ds), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(reset.RecordCount(), 4);
    ds->Last();
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(7);
    ds->Post();
    EXPECT_EQ(codes(clone), (QList<int>{1, 2, 3, 4, 7}));
    EXPECT_EQ(clone.ChangeCount(), ds->ChangeCount());
}

TEST(Search, LookupFieldsByOneOrTwoKeys) {
    TClientDataSet grupos(QStringLiteral("cdsGrupos"));
    grupos.FieldDefs().Add(QStringLiteral("COD"), FieldType::String, 5);
    grupos.FieldDefs().Add(QStringLiteral("ANO"), FieldType::Integer);
    grupos.FieldDefs().Add(QStringLiteral("DESCRICAO"), FieldType::String, 20);
    grupos.CreateDataSet();
    grupos.AppendRecord({Value("A"), Value(1), Value("Grupo A1")});
    grupos.AppendRecord({Value("B"), Value(2), Value("Grupo B2")});
    grupos.AppendRecord({Value("A"), Value(5), Value("Grupo A5")});

    auto ds = vesko::test::peopleDataSet();
    for (const FieldDef &d : ds->FieldDefs())
        ds->addField(d.name, d.type, d.size);
    TField *um =
        ds->addLookupField(QStringLiteral("DESC1"), FieldType::String, 20, &grupos, QStringLiteral("GRUPO"),
                           QStringLiteral("COD"), QStringLiteral("DESCRICAO"));
    TField *ano = ds->addCalculatedField(QStringLiteral("ANO"), FieldType::Integer);
    TField *dois = ds->addLookupField(QStringLiteral("DESC2"), FieldType::String, 20, &grupos,
                                      QStringLiteral("GRUPO;CODIGO"), QStringLiteral("COD;ANO"),
                                      QStringLiteral("DESCRICAO"));
    ds->OnCalcFields = [](TDataSet &d) {
        if (!d.FieldByName(u"DATA")->IsNull())
            d.FieldByName(u"ANO")->setAsInteger(d.FieldByName(u"DATA")->AsDate().year());
    };
    ds->CreateDataSet();
    vesko::test::addPerson(*ds, 1, QStringLiteral("a"), {}, QDate(2023, 5, 1), QStringLiteral("A"));
    vesko::test::addPerson(*ds, 2, QStringLiteral("b"), {}, QDate(2024, 5, 1), QStringLiteral("B"));
    vesko::test::addPerson(*ds, 3, QStringLiteral("c"), {}, QDate(2022, 5, 1), QStringLiteral("A"));
    vesko::test::addPerson(*ds, 4, QStringLiteral("d"), {}, QDate(2024, 5, 1), QStringLiteral("Z"));

    struct Expect {
        const char *one;
        const char *two;
        bool twoNull;
    };
    const Expect expected[] = {
        {"Grupo A1", "Grupo A1", false},
        {"Grupo B2", "Grupo B2", false},
        {"Grupo A1", "", true}, // no row for (A, 3): NULL
        {"", "", true},
    };
    int i = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(um->AsString(), QString::fromUtf8(expected[i].one));
        EXPECT_EQ(dois->AsString(), QString::fromUtf8(expected[i].two));
        EXPECT_EQ(dois->IsNull(), expected[i].twoNull);
    }
    EXPECT_FALSE(ano->IsNull());
    // Lookup fields and calculated fields can be filtered on.
    ds->setFilter(QStringLiteral("DESC2 = 'Grupo B2' OR ANO = 2022"));
    ds->setFiltered(true);
    EXPECT_EQ(codes(*ds), (QList<int>{2, 3}));
    // A closed lookup dataset gives NULL.
    ds->setFiltered(false);
    grupos.Close();
    ds->First();
    EXPECT_TRUE(um->IsNull());
}

TEST(Search, BookmarksReturnToTheRecord) {
    auto ds = filledPeople();
    ds->setRecNo(4);
    const auto mark = ds->GetBookmark();
    ds->setIndexFieldNames(QStringLiteral("NOME"));
    ds->First();
    ds->GotoBookmark(mark);
    EXPECT_EQ(ds->FieldByName(u"CODIGO")->AsInteger(), 2);
    ds->Delete();
    EXPECT_FALSE(ds->BookmarkValid(mark));
    EXPECT_THROW(ds->GotoBookmark(mark), DatasetError);
}

} // namespace
