/*
 * Checks the column conventions through live client datasets: which column counts as the key, what
 * a new record receives in its key and entity columns, and which columns are required under the
 * developer switches. A test usually builds a closed in-memory table, adds its handlers or
 * parameters, opens it with CreateDataSet and reads the results back through the fields. The
 * number source, the key draw and the two switches live outside the dataset, so they outlast it
 * and the fixture has to reset them. Handlers and draws are installed before the open or append
 * that is meant to use them.
 */
#include "DataFixtures.h"

#include "platform/data/DatasetConventions.h"
#include "support/FakeDialogService.h"

#include <gtest/gtest.h>

#include <deque>

using namespace vesko;
using namespace vesko::data;

namespace {

// Puts the switches and the installed sources back after each test.
class Conventions : public ::testing::Test {
protected:
    // The draw installed by scriptDraws captures this fixture, so it has to be removed before the
    // fixture is destroyed. A switch left on would likewise change which columns the next test
    // finds required.
    void TearDown() override {
        ModoDesign = false;
        IgnoraPK = false;
        setEntityDatabaseNumberSource(nullptr);
        setTemporaryKeyDraw(nullptr);
    }
    // Replaces the temporary key draw with a fixed queue, handed out front first. The queue must
    // hold at least as many values as the test consumes, since front() on an empty deque is
    // undefined. Values left over tell a test that fewer draws were made than expected.
    void scriptDraws(std::deque<qint32> draws) {
        m_draws = std::move(draws);
        setTemporaryKeyDraw([this] {
            const qint32 v = m_draws.front();
            m_draws.pop_front();
            return v;
        });
    }
    std::deque<qint32> m_draws;
};

// Column types follow from the names: a name starting with NOME becomes a string, any other an
// integer. The dataset is returned still closed, so the caller can change definitions, parameters
// and handlers before CreateDataSet.
std::unique_ptr<TClientDataSet> webTable(const QStringList &columns) {
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("DSTABWEB"));
    for (const QString &c : columns)
        ds->FieldDefs().Add(c, c.startsWith(QLatin1String("NOME")) ? FieldType::String : FieldType::Integer,
                            20);
    return ds;
}

const ProviderFlags kKeyFlags = ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey;

TEST_F(Conventions, KeyDiscoverySkipsTheTwoForeignKeyNames) {
    struct Case {
        QStringList columns;
        const char *key;
    };
    // In the first row PK_AD_REQ is passed over and the next PK_ column wins. In the second,
    // PK_ORIGEM is passed over, the lower-case pk_desdis is accepted in its own spelling, and PK_X
    // comes too late. PKEMP lacks the underscore, so that table has no key.
    const Case cases[] = {
        {{"PK_AD_REQ", "PK_TAB_TRANSP_WEB", "NOME"}, "PK_TAB_TRANSP_WEB"},
        {{"PK_ORIGEM", "pk_desdis", "PK_X"}, "pk_desdis"},
        {{"CODIGO", "NOME"}, ""},
        {{"PKEMP", "NOME"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.columns.join(u',').toStdString());
        auto ds = webTable(c.columns);
        ds->CreateDataSet();
        EXPECT_EQ(ds->NomeCampoPK(), QString::fromLatin1(c.key));
        for (int i = 0; i < ds->FieldCount(); ++i) {
            const TField *f = ds->Fields(i);
            // With an empty expected key this is false for each column, so the same loop also
            // proves that no field was flagged by mistake.
            const bool isKey = f->FieldName() == QLatin1String(c.key);
            EXPECT_EQ(f->providerFlags().testFlag(ProviderFlag::InKey), isKey)
                << f->FieldName().toStdString();
        }
    }
}

TEST_F(Conventions, EntityColumnAndParameterGetTheEntityNumber) {
    setEntityDatabaseNumberSource([] { return 7; });
    auto ds = webTable({"PK_TAB_TRANSP_WEB", "db", "NOME"});
    ds->Params().CreateParam(FieldType::String, QStringLiteral("DB"));
    // The 99 is there to be overwritten: reading 7 after the open shows that the convention runs
    // after this handler. The parameter also starts as a String and must end as an Integer.
    ds->BeforeOpen = [](TDataSet &d) {
        static_cast<TClientDataSet &>(d).Params().ParamByName(u"DB")->setAsInteger(99);
    };
    ds->CreateDataSet();
    // The dataset's own handler ran first; the convention replaced its value.
    EXPECT_EQ(ds->Params().ParamByName(u"DB")->AsInteger(), 7);
    EXPECT_EQ(ds->Params().ParamByName(u"DB")->DataType(), FieldType::Integer);
    EXPECT_EQ(ds->NomeCampoDB(), QStringLiteral("db"));
    EXPECT_EQ(ds->FieldByName(u"DB")->providerFlags(), kKeyFlags);
    ds->Append();
    EXPECT_EQ(ds->FieldByName(u"DB")->AsInteger(), 7);
    ds->Cancel();
    ds->OnNewRecord = [](TDataSet &d) { d.FieldByName(u"DB")->setAsInteger(3); };
    ds->Append();
    EXPECT_EQ(ds->FieldByName(u"DB")->AsInteger(), 3); // only a NULL entity column is filled
}

// The fallback still fills the column, so a new record gets -1 here and not NULL.
TEST_F(Conventions, WithoutASourceTheEntityNumberIsMinusOne) {
    auto ds = webTable({"DB"});
    ds->CreateDataSet();
    ds->Append();
    EXPECT_EQ(ds->FieldByName(u"DB")->AsInteger(), -1);
}

TEST_F(Conventions, TemporaryKeysAreNegativeAndUnique) {
    // A draw d gives -((d & 0x7FFFFFFF) + 1): -1 gives the smallest 32-bit value, 4 gives -5.
    scriptDraws({-1, 4, 9, 0});
    auto ds = webTable({"PK_TAB_TRANSP_WEB", "NOME"});
    TField *key = nullptr;
    ds->CreateDataSet();
    key = ds->FieldByName(u"PK_TAB_TRANSP_WEB");
    ds->Append();
    EXPECT_EQ(key->AsLargeInt(), -2147483648LL);
    ds->Post();

    // The handler holds this variable by reference, so a later assignment changes the key it
    // proposes without installing it again.
    int own = -5;
    ds->OnNewRecord = [&own](TDataSet &d) { d.FieldByName(u"PK_TAB_TRANSP_WEB")->setAsInteger(own); };
    ds->Append();
    EXPECT_EQ(key->AsInteger(), -5); // its own negative key is free: kept
    ds->Post();

    ds->OnNewRecord = nullptr;
    // This append uses two draws: 4 gives -5, which the posted second record holds, so 9 is drawn
    // and gives -10.
    ds->Append();
    EXPECT_EQ(key->AsInteger(), -10); // -5 is taken, the next draw is used
    ds->Post();

    // A positive key set by the handler is kept and costs no draw, which leaves the 0 for the last
    // append.
    own = 10;
    ds->OnNewRecord = [&own](TDataSet &d) { d.FieldByName(u"PK_TAB_TRANSP_WEB")->setAsInteger(own); };
    ds->Append();
    EXPECT_EQ(key->AsInteger(), 10);
    ds->Cancel();

    own = -5;
    ds->Append();
    EXPECT_EQ(key->AsInteger(), -1); // another record holds -5: a fresh temporary key
    // An empty queue proves the exact number of draws: one for the first append, two for the third
    // and one for the last.
    EXPECT_TRUE(m_draws.empty());
}

TEST_F(Conventions, WithoutAKeyColumnANewRecordKeepsNull) {
    // The empty script has nothing to hand out, so this test relies on no draw being made when the
    // table has no key column.
    scriptDraws({});
    auto ds = webTable({"PKEMP", "NOME"});
    ds->CreateDataSet();
    ds->Append();
    EXPECT_TRUE(ds->FieldByName(u"PKEMP")->IsNull());
    EXPECT_TRUE(ds->NomeCampoPK().isEmpty());
}

// The only field declared by hand is NOME, yet opening from a packet that carries PK_DESPES adds a
// field for it, with the key flags and the packet's value.
TEST_F(Conventions, PersistentFieldsWithoutTheKeyGainIt) {
    TClientDataSet ds(QStringLiteral("cdsParcial"));
    ds.addField(QStringLiteral("NOME"), FieldType::String, 20);
    DataPacket p;
    p.fields.Add(QStringLiteral("PK_DESPES"), FieldType::Integer);
    p.fields.Add(QStringLiteral("NOME"), FieldType::String, 20);
    p.rows.push_back({{Value(5), Value("x")}, UpdateStatus::Unmodified, {}});
    ds.setData(p);
    ASSERT_NE(ds.FindField(u"PK_DESPES"), nullptr);
    EXPECT_EQ(ds.FieldByName(u"PK_DESPES")->providerFlags(), kKeyFlags);
    EXPECT_EQ(ds.FieldByName(u"PK_DESPES")->AsInteger(), 5);
    EXPECT_EQ(ds.NomeCampoPK(), QStringLiteral("PK_DESPES"));
}

TEST_F(Conventions, DeveloperSwitchesReadExactArguments) {
    struct Case {
        QStringList args;
        bool design;
        bool ignora;
        bool rules;
    };
    // The rules are off in just one combination, design without ignorapk. Case matters, as
    // "Design" leaves the switch off. The rows share the globals, so a row expecting false after
    // one that set true also shows that reading the arguments clears old switches.
    const Case cases[] = {
        {{"vesko", "MARCA", "login", "nome"}, false, false, true},
        {{"vesko", "MARCA", "", "nome"}, false, false, true},
        {{"vesko", "MARCA", "Design"}, false, false, true},
        {{"vesko", "MARCA", "design"}, true, false, false},
        {{"vesko", "MARCA", "design", "ignorapk"}, true, true, true},
        {{"vesko", "MARCA", "login", "ignorapk"}, false, true, true},
        {{"vesko"}, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        readDeveloperSwitches(c.args);
        EXPECT_EQ(ModoDesign, c.design);
        EXPECT_EQ(IgnoraPK, c.ignora);
        EXPECT_EQ(keyRulesInForce(), c.rules);
        // A NOT NULL key or entity column is required only outside the rules.
        EXPECT_EQ(columnIsRequired(u"PK_TAB_TRANSP_WEB", true), !c.rules);
        EXPECT_EQ(columnIsRequired(u"Db", true), !c.rules);
        EXPECT_TRUE(columnIsRequired(u"CODIGO", true));
        EXPECT_FALSE(columnIsRequired(u"PK_TAB_TRANSP_WEB", false));
    }
}

TEST_F(Conventions, DesignModeListsRequiredFieldsLeftEmptyBeforePosting) {
    test::FakeDialogService dialogs;
    auto ds = webTable({"PK_TAB_TRANSP_WEB", "NOME", "CODIGO", "NOME2"});
    ds->FieldDefs()[1].required = true;
    ds->FieldDefs()[2].required = true;
    ds->FieldDefs()[3].required = true;
    ds->CreateDataSet();
    ds->Append();
    ds->FieldByName(u"CODIGO")->setAsInteger(1);
    EXPECT_THROW(ds->Post(), DatasetError); // outside design mode: only the platform's own check
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Adding ignorapk keeps the key rules in force while design mode is on, so the key column is
    // not treated as required here. The failed post left the record in insertion, and the next
    // Post tries that same record.
    readDeveloperSwitches({"vesko", "MARCA", "design", "ignorapk"});
    try {
        ds->Post();
        FAIL();
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'NOME' must have a value")); // the post went on
    }
    ASSERT_EQ(dialogs.texts().size(), 1);
    // Both empty required fields appear in one message, in column order, while CODIGO is left out
    // because it was filled above. The parts are separated by a bare carriage return.
    EXPECT_EQ(dialogs.texts()[0], QStringLiteral("** ANALISE APENAS EM DESIGN        **\r"
                                                 "** CAMPOS REQUERIDOS SEM PREENCHER **\r"
                                                 "**DSTABWEB**\r"
                                                 "NOME()\rNOME2()\r"));
    EXPECT_EQ(dialogs.shown[0].message.kind, ui::MessageKind::Plain);

    ds->FieldByName(u"NOME")->setAsString(QStringLiteral("a"));
    ds->FieldByName(u"NOME2")->setAsString(QStringLiteral("b"));
    ds->Post();
    EXPECT_EQ(dialogs.texts().size(), 1); // nothing left empty: no message
}

} // namespace
