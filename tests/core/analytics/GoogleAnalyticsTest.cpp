/*
 * Drives the analytics client end to end: hits go out over HTTP to a collector on the loopback
 * interface, and the tests compare what arrived with what was asked for. The fixture replaces the
 * analytics environment with lambdas over shared objects, so a test can change the login, the
 * clock or the stored keys under a living client. Hits travel on threads of their own while the
 * collector answers on the test's thread, so a test has to call settle() between sending a hit and
 * reading the recorded requests. The last tests need no network and check the collector address
 * rule, the parameter list and the version text.
 */
#include "LocalCollector.h"

#include "core/analytics/GAFactory.h"
#include "core/analytics/GAInvoker.h"
#include "core/analytics/GoogleAnalytics.h"
#include "core/analytics/RetornaAnalytics.h"
#include "core/modules/RetornaVersao.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

using namespace vesko;
using Pairs = QList<std::pair<QString, QString>>;

namespace {

const QString kTid = QStringLiteral("G-AB12CD34EF");

// QUVA.INI as the client sees it: keys kept in memory, some of them made to fail on reading.
struct ConfigFile {
    // Keyed by section and key together, so the same key name can exist in two sections.
    std::map<std::pair<QString, QString>, QString> keys;
    // Key names whose reading throws, in whatever section they stand; writing them still works.
    std::set<QString> failing;
    // Reads the map directly and ignores the failing set, so a test can see what is stored even
    // under a key the client cannot read.
    std::optional<QString> get(const QString &key) const {
        auto it = keys.find({QStringLiteral("analytics"), key});
        return it == keys.end() ? std::nullopt : std::optional<QString>(it->second);
    }
};

// Adapter from the client's configuration interface to the shared map. openConfig builds a new one
// at each opening, so the contents live in ConfigFile and outlast the adapter.
class MemoryConfig : public AnalyticsConfig {
public:
    explicit MemoryConfig(std::shared_ptr<ConfigFile> file) : m_file(std::move(file)) {}
    std::optional<QString> value(const QString &section, const QString &key) override {
        // Tested before the lookup, so a failing key throws whether or not it is stored; a plain
        // missing key gives nullopt instead.
        if (m_file->failing.count(key))
            throw Error(QStringLiteral("chave ilegível"));
        auto it = m_file->keys.find({section, key});
        return it == m_file->keys.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    void setValue(const QString &section, const QString &key, const QString &value) override {
        m_file->keys[{section, key}] = value;
    }

private:
    std::shared_ptr<ConfigFile> m_file;
};

// Spins the event loop (the collector lives on this thread) until every hit thread has ended. A hit
// that sends is on the collector's list before its thread can end, since it waits for the answer.
bool settle() {
    // An upper limit of 30 seconds, so a hit that never ends makes the test fail instead of
    // hanging the run.
    QDeadlineTimer deadline(30000);
    while (HitThreads::running() > 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() returns at once when nothing is pending; the pause keeps the loop from
        // spinning at full speed while the hit threads work.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more pass for events that were queued while the last thread was ending.
    QCoreApplication::processEvents();
    // False means the deadline passed with a hit still running, so callers assert on the result
    // before they look at the requests.
    return HitThreads::running() == 0;
}

// The query after the common parameters: the command's own part.
Pairs ownPart(const LocalCollector::Request &r) {
    Pairs q = r.query();
    // _ss closes the common parameters, so what follows it belongs to the command. For
    // ...&_ss=1&en=page_view&dl=A the result is en and dl.
    for (qsizetype i = 0; i < q.size(); ++i) {
        if (q[i].first == QLatin1String("_ss"))
            return q.mid(i + 1);
    }
    // Without _ss the whole query comes back, so a comparison with the expected own part fails and
    // shows everything that was received.
    return q;
}

// Gives each test a listening collector, an in-memory configuration and a controllable login and
// clock. The lambdas hold shared pointers to these objects, not references to the fixture, so they
// stay valid for as long as the environment does.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(collector.listen());
        // Has to follow listen(), because the port in the address is known only once the server is
        // listening.
        file->keys[{QStringLiteral("analytics"), QStringLiteral("collector")}] = collector.address();
        environment = defaultAnalyticsEnvironment();
        // Each call opens a new adapter over the same map, so a key written through one opening is
        // seen by the next.
        environment.openConfig = [f = file] { return std::make_unique<MemoryConfig>(f); };
        environment.installationCity = [] { return QStringLiteral("São Luís"); };
        environment.installationState = [] { return QStringLiteral("MA"); };
        environment.userLogin = [l = login] { return *l; };
        // The value is read at each call, so a test moves time forward just by storing a new
        // number.
        environment.clock = [c = clock] { return c->load(); };
        environment.isConnected = [] { return true; };
        setAnalyticsEnvironment(environment);
    }
    void TearDown() override {
        // Hits are finished first, while the collector can still answer them; only then is the
        // kept client released and the default environment put back for the next test.
        EXPECT_TRUE(settle());
        releaseAnalytics();
        setAnalyticsEnvironment(defaultAnalyticsEnvironment());
    }

    std::shared_ptr<IGoogleAnalytics> newClient(const QString &user = QStringLiteral("joao")) {
        auto ga = TGoogleAnalytics::New(kTid, user);
        ga->AppInfo()->AppName(QStringLiteral("VESKO"))->AppVersion(QStringLiteral("1.0.0.0"));
        return ga;
    }

    LocalCollector collector;
    std::shared_ptr<ConfigFile> file = std::make_shared<ConfigFile>();
    std::shared_ptr<QString> login = std::make_shared<QString>(QStringLiteral("joao"));
    // Starting time in seconds. It returns in the tests as sid and as the second half of the
    // client id.
    std::shared_ptr<std::atomic<qint64>> clock = std::make_shared<std::atomic<qint64>>(1700000000);
    AnalyticsEnvironment environment;
};

TEST_F(AnalyticsTest, PageViewArrivesWithEveryParameterInOrder) {
    auto ga = newClient();
    // The build, architecture and color depth are read through the concrete class. A reference
    // cast throws std::bad_cast if New() returns some other type, which fails the test at this
    // point.
    const auto &client = dynamic_cast<const TGoogleAnalytics &>(*ga);
    const QString title = QStringLiteral("Correlação & Natureza = 100% #1 +a/b?c");
    ga->PageView(QStringLiteral("TFrmCorrelacao"), title);
    ASSERT_TRUE(settle());
    ASSERT_EQ(collector.requests.size(), 1);
    const auto &r = collector.requests[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path(), QStringLiteral("/g/collect"));

    // Listed in the order of arrival. Comparing whole lists also catches a repeated, missing or
    // additional parameter, which lookups by name would let through.
    Pairs expected = {
        {"v", "2"},
        {"tid", kTid},
        {"cid", ga->ClienteID()},
        {"uid", "joao"},
        {"ul", "pt-br"},
        {"sr", ga->ScreenResolution()},
        {"uap", ga->SystemPlatform()},
        {"uapv", client.SystemBuild()},
        {"uapa", client.Architecture()},
        {"an", "VESKO 1.0.0.0"},
        {"ds", "app"},
        {"geoid", QStringLiteral("São Luís,MA,Brasil")},
        {"de", "UTF-8"},
        {"sd", client.ColorDepth()},
        {"gtm", "6rwz11"},
        {"uaw", "0"},
        {"_s", "1"},
        {"sid", "1700000000"},
        {"sct", "1"},
        {"seg", "1"},
        {"_ee", "1"},
        {"_ss", "1"},
        {"en", "page_view"},
        {"dl", "TFrmCorrelacao"},
        {"dt", title},
    };
    expected.removeIf([](const auto &p) { return p.second.isEmpty(); }); // a machine fact may be unknown
    EXPECT_EQ(r.query(), expected);

    // Only unreserved characters travel as themselves; the title's delimiters and accents are escaped.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._~%=&-]*$"));
    // Checked on the raw bytes, since query() decodes the escapes and would hide a character sent
    // without one.
    EXPECT_TRUE(safe.match(QString::fromLatin1(r.rawQuery())).hasMatch()) << r.rawQuery().constData();
    // Each accented letter is two UTF-8 bytes and so two escapes: ç is %C3%A7. A space goes as %20
    // and a literal plus as %2B, so neither can be taken for the other.
    EXPECT_TRUE(r.rawQuery().contains(
        "dt=Correla%C3%A7%C3%A3o%20%26%20Natureza%20%3D%20100%25%20%231%20%2Ba%2Fb%3Fc"))
        << r.rawQuery().constData();

    // Names are in lower case because the collector lowers them when recording. Only the relative
    // order counts; other headers may stand between these.
    const QList<std::pair<QByteArray, QByteArray>> ours = {
        {"authority", "127.0.0.1"},
        {"accept", "*/*"},
        {"accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7"},
        {"content-length", "0"},
        {"sec-ch-ua", "\"VESKO\";v=\"1.0.0.0\""},
        {"sec-ch-ua-mobile", "?0"},
        {"sec-ch-ua-platform", "\"Linux\""},
        {"sec-fetch-mode", "no-cors"},
        {"sec-fetch-site", "cross-site"},
    };
    // Index of the last header found, starting at -1 so that the first may be at index 0.
    // Positions 1, 3, 4 pass, while 1, 4, 3 fails at the third.
    qsizetype previous = -1;
    for (const auto &[name, value] : ours) {
        const auto at =
            std::find_if(r.headers.begin(), r.headers.end(), [&](const auto &h) { return h.first == name; });
        ASSERT_NE(at, r.headers.end()) << name.constData();
        EXPECT_EQ(at->second, value) << name.constData();
        EXPECT_GT(at - r.headers.begin(), previous) << name.constData() << " out of order";
        previous = at - r.headers.begin();
    }
}

TEST_F(AnalyticsTest, EachHitKindAddsItsOwnParametersAfterTheCommonOnes) {
    struct Case {
        const char *name;
        std::function<void(IGoogleAnalytics &)> request;
        Pairs own;
    };
    // The empty event value is expected to vanish, and the one holding = and & to survive
    // encoding. Event and exception details carry the ep. prefix, and the fatal flag travels as -1
    // for true and 0 for false.
    const std::vector<Case> cases = {
        {"event",
         [](IGoogleAnalytics &ga) {
             ga.Event("gerar_arquivo", {{"layout", "EMPENHO"}, {"vazio", ""}, {"filtro", "a=b&c"}});
         },
         {{"en", "gerar_arquivo"}, {"ep.layout", "EMPENHO"}, {"ep.filtro", "a=b&c"}}},
        {"fatal exception",
         [](IGoogleAnalytics &ga) { ga.Exception("Falha na gravação", true); },
         {{"en", "error"}, {"ep.description", QStringLiteral("Falha na gravação")}, {"ep.fatal", "-1"}}},
        {"exception",
         [](IGoogleAnalytics &ga) { ga.Exception("Aviso", false); },
         {{"en", "error"}, {"ep.description", "Aviso"}, {"ep.fatal", "0"}}},
        {"screen view",
         [](IGoogleAnalytics &ga) { ga.ScreenView("Principal"); },
         {{"en", "screen_view"}, {"ep.app_name", "VESKO"}, {"ep.screen_name", "Principal"}}},
        {"page view without title",
         [](IGoogleAnalytics &ga) { ga.PageView("TFrmAnexos", ""); },
         {{"en", "page_view"}, {"dl", "TFrmAnexos"}}},
        {"form open",
         [](IGoogleAnalytics &ga) { ga.FormOpen("TFrmAnexos"); },
         {{"en", "page_view"}, {"dl", "TFrmAnexos"}}},
        {"first visit",
         [](IGoogleAnalytics &ga) { ga.FirstVisit("TFrmPrincipalMA", "Principal"); },
         {{"en", "first_visit"}, {"dl", "TFrmPrincipalMA"}, {"dt", "Principal"}}},
    };
    auto ga = newClient();
    for (const Case &c : cases) {
        // Leaves only this case's request in the list, so the count of one and index 0 below refer
        // to it.
        collector.requests.clear();
        c.request(*ga);
        ASSERT_TRUE(settle()) << c.name;
        ASSERT_EQ(collector.requests.size(), 1) << c.name;
        EXPECT_EQ(ownPart(collector.requests[0]), c.own) << c.name;
        EXPECT_EQ(collector.requests[0].param("tid"), kTid) << c.name;
    }
}

TEST_F(AnalyticsTest, OnlyAKnownLoginSends) {
    // Blank logins and MASTER in capitals send nothing, and surrounding spaces do not change that.
    // The comparison respects case, so master and Master do send.
    const struct {
        const char *login;
        bool sent;
    } cases[] = {
        {"", false},      {"   ", false},   {"MASTER", false}, {"  MASTER  ", false},
        {"master", true}, {"Master", true}, {" maria ", true},
    };
    auto ga = newClient();
    for (const auto &c : cases) {
        collector.requests.clear();
        // The login is replaced on the same client before each hit, so the decision has to be made
        // per hit and not once at creation.
        ga->UserID(QString::fromLatin1(c.login))->PageView("TFrmAnexos", "TFrmAnexos");
        ASSERT_TRUE(settle());
        EXPECT_EQ(collector.requests.size(), c.sent ? 1 : 0) << '"' << c.login << '"';
    }
}

TEST_F(AnalyticsTest, NoConnectionSendsNothing) {
    // Installed before the client is built, so the client never sees a connection.
    environment.isConnected = [] { return false; };
    setAnalyticsEnvironment(environment);
    auto ga = newClient();
    ga->PageView("TFrmAnexos", "TFrmAnexos")->Event("x", {{"a", "1"}});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(collector.requests.isEmpty());
}

TEST_F(AnalyticsTest, EmptyMeasurementIdBuildsNoHitAndRaisesNothing) {
    // An id made only of spaces has to count as empty, just like a null string.
    for (const QString &tid : {QString(), QStringLiteral("   ")}) {
        auto ga = TGoogleAnalytics::New(tid, QStringLiteral("joao"));
        // Each call in the chain must return a usable object even when no hit is built, or the
        // next call would have nothing to work on.
        EXPECT_NO_THROW({
            ga->PageView("TFrmAnexos", "TFrmAnexos")
                ->FormOpen("TFrmAnexos")
                ->Event("x", {})
                ->Exception("erro", true)
                ->ScreenView("tela")
                ->FirstVisit("a", "b")
                ->StartSession("a", "b")
                ->EndSession();
        });
        // Checked before settle(), which waits for threads to end and would hide one that had been
        // started.
        EXPECT_EQ(HitThreads::running(), 0) << "a thread was started";
        ASSERT_TRUE(settle());
        EXPECT_TRUE(collector.requests.isEmpty());

        // Nothing was prepared either: the first real hit is still number one, and the session's
        // first open is still to come.
        ga->GooglePropertyID(kTid)->StartSession("TFrmPrincipalMA", "Principal");
        ASSERT_TRUE(settle());
        ASSERT_EQ(collector.requests.size(), 2);
        // The two hits run on separate threads and may arrive in either order, so numbers and
        // events are collected in sets.
        std::set<QString> segs, events;
        for (const auto &r : collector.requests) {
            segs.insert(r.param("seg"));
            events.insert(r.param("en"));
        }
        EXPECT_EQ(segs, (std::set<QString>{"1", "2"}));
        EXPECT_EQ(events, (std::set<QString>{"session_start", "first_visit"}));
        collector.requests.clear();
        ga.reset();
        // Creating the client stored N under this key. Without the erase, the client of the second
        // round would find N, send no first visit, and the expected two requests would be one.
        file->keys.erase({QStringLiteral("analytics"), QStringLiteral("first_open")});
    }
}

TEST_F(AnalyticsTest, HitCounterAndSessionStartFollowTheClock) {
    auto ga = newClient();
    struct Step {
        const char *what;
        qint64 clock;
        std::function<void()> request;
        // Expected values of the event name, the hit number and the _ss flag.
        const char *en, *seg, *ss;
    };
    // _ss is 1 for a hit that finds no earlier one in its second, and again for the hit after a
    // session end. So the last step gets 1 although its second already had two hits. The number
    // seg keeps rising across the session end.
    const std::vector<Step> steps = {
        {"first hit of the run", 1700000000, [&] { ga->PageView("A", "A"); }, "page_view", "1", "1"},
        {"same second", 1700000000, [&] { ga->PageView("B", "B"); }, "page_view", "2", "0"},
        {"a second later", 1700000001, [&] { ga->PageView("C", "C"); }, "page_view", "3", "1"},
        {"session end, same second", 1700000001, [&] { ga->EndSession(); }, "session_end", "4", "0"},
        {"after the session end", 1700000001, [&] { ga->PageView("D", "D"); }, "page_view", "5", "1"},
    };
    for (const Step &s : steps) {
        collector.requests.clear();
        clock->store(s.clock);
        s.request();
        ASSERT_TRUE(settle()) << s.what;
        ASSERT_EQ(collector.requests.size(), 1) << s.what;
        const auto &r = collector.requests[0];
        EXPECT_EQ(r.param("en"), QLatin1String(s.en)) << s.what;
        EXPECT_EQ(r.param("seg"), QLatin1String(s.seg)) << s.what;
        EXPECT_EQ(r.param("_ss"), QLatin1String(s.ss)) << s.what;
        // The session id stays at the client's first time, although the clock has moved on a
        // second and a session has ended in between.
        EXPECT_EQ(r.param("sid"), QStringLiteral("1700000000")) << s.what;
    }
    // Ten digits, the first from 1 to 7 and the others from 0 to 8, then a dot and the starting
    // time; 1234567801.1700000000 would match.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[1-7][0-8]{9}\\.1700000000$")).match(ga->ClienteID()).hasMatch())
        << ga->ClienteID().toStdString();
}

TEST_F(AnalyticsTest, HitsOnParallelThreadsEachGetTheirOwnNumber) {
    auto ga = newClient();
    const int hits = 16;
    // The hits are started without a settle() in between, so their threads can overlap and compete
    // for the counter.
    for (int i = 0; i < hits; ++i)
        ga->PageView(QStringLiteral("TFrm%1").arg(i), QString());
    ASSERT_TRUE(settle());
    ASSERT_EQ(collector.requests.size(), hits);
    // A set drops duplicates. Sixteen distinct whole numbers with 1 as the smallest and 16 as the
    // largest leave no room for a gap or a repeat.
    std::set<int> numbers;
    int sessionStarts = 0;
    for (const auto &r : collector.requests) {
        numbers.insert(r.param("seg").toInt());
        sessionStarts += r.param("_ss") == QLatin1String("1");
    }
    EXPECT_EQ(numbers.size(), size_t(hits));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), hits);
    EXPECT_EQ(sessionStarts, 1); // only the first request found no earlier hit in its second
}

TEST_F(AnalyticsTest, StartSessionSendsAFirstVisitOnlyOnAFirstOpen) {
    const struct {
        const char *stored; // nullptr: key missing
        bool firstVisit;
    } cases[] = {{nullptr, true}, {"S", true}, {"N", false}, {"s", false}, {"", false}};
    // A missing key and a capital S mean a first open. Lower-case s, an empty value and N do not,
    // so the comparison is exact and only real absence counts as missing.
    for (const auto &c : cases) {
        const std::pair<QString, QString> key{QStringLiteral("analytics"), QStringLiteral("first_open")};
        if (c.stored)
            file->keys[key] = QString::fromLatin1(c.stored);
        else
            file->keys.erase(key);
        auto ga = newClient();
        const std::string label = c.stored ? c.stored : "(missing)";
        // Creation fills in only a missing key. The file already says N before the first session
        // starts, yet that client still sends its first visit, so the decision cannot come from
        // reading the key again at that point.
        EXPECT_EQ(file->get(QStringLiteral("first_open")), c.stored ? QString::fromLatin1(c.stored) : "N")
            << label;

        // Two sessions on one client: the first visit goes out at most once, with the first of
        // them.
        for (int session = 1; session <= 2; ++session) {
            collector.requests.clear();
            ga->StartSession("TFrmPrincipalMA", "Principal");
            ASSERT_TRUE(settle());
            const bool expectVisit = c.firstVisit && session == 1;
            ASSERT_EQ(collector.requests.size(), expectVisit ? 2 : 1) << label << " session " << session;
            // The session start and the first visit may arrive in either order, so each request is
            // recognized by its event name.
            for (const auto &r : collector.requests) {
                if (r.param("en") == QLatin1String("session_start")) {
                    EXPECT_EQ(ownPart(r), (Pairs{{"en", "session_start"},
                                                 {"ep.user_city", QStringLiteral("São Luís")},
                                                 {"ep.user_region", "MA"},
                                                 {"ep.user_country", "Brasil"},
                                                 {"ep.app_version", "1.0.0.0"},
                                                 {"ep.user_login", "joao"}}));
                } else {
                    EXPECT_EQ(ownPart(r),
                              (Pairs{{"en", "first_visit"}, {"dl", "TFrmPrincipalMA"}, {"dt", "Principal"}}));
                }
            }
        }
        ga.reset();
        ASSERT_TRUE(settle());
    }
}

TEST_F(AnalyticsTest, CreationWritesMissingKeysAndKeepsTheOthers) {
    {
        auto ga = newClient();
        // No hit has been sent yet; creating the client is enough to store the installation's
        // place.
        EXPECT_EQ(file->get("cidade"), QStringLiteral("São Luís"));
        EXPECT_EQ(file->get("estado"), QStringLiteral("MA"));
        EXPECT_EQ(file->get("pais"), QStringLiteral("Brasil"));
        EXPECT_EQ(file->get("first_open"), QStringLiteral("N"));
        EXPECT_EQ(file->get("measurement_id"), std::nullopt); // settings are read, never written
    }
    ASSERT_TRUE(settle());

    file->keys[{"analytics", "cidade"}] = QStringLiteral("Caxias");
    file->keys.erase({"analytics", "estado"});
    // The key is both absent and unreadable, which separates a failed read from a key that is just
    // missing.
    file->failing.insert("estado");
    auto ga = newClient();
    EXPECT_EQ(file->get("cidade"), QStringLiteral("Caxias"));
    // A failed read must neither stop the creation nor be treated as a missing key, so no default
    // is written over a value that could not be read.
    EXPECT_EQ(file->get("estado"), std::nullopt);
    ga->PageView("TFrmAnexos", "TFrmAnexos");
    ASSERT_TRUE(settle());
    ASSERT_EQ(collector.requests.size(), 1);
    // The unreadable state leaves an empty place between the commas, so the country keeps its
    // third position.
    EXPECT_EQ(collector.requests[0].param("geoid"), QStringLiteral("Caxias,,Brasil"));
}

TEST_F(AnalyticsTest, AHitWhoseClientIsGoneIsDropped) {
    auto ga = newClient();
    const std::shared_ptr<ICommand> command =
        TGoogleAnalyticsFactory::New()->PageView(ga)->Page("TFrmAnexos")->Title("TFrmAnexos")->Send();
    // Shows that the command holds no owning reference: the client dies with ga although the
    // command still exists.
    std::weak_ptr<IGoogleAnalytics> watch = ga;
    ga.reset();
    ASSERT_TRUE(watch.expired());
    // With its client gone, the command has to end quietly, without an exception and without a
    // request.
    EXPECT_NO_THROW(command->Execute());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(collector.requests.isEmpty());
}

TEST_F(AnalyticsTest, ACollectorThatAnswersGarbageChangesNothing) {
    collector.answer = LocalCollector::Answer::Garbage;
    auto ga = newClient();
    ga->PageView("TFrmA", "TFrmA");
    // The second hit starts only after the first has dealt with the garbage, so it shows that the
    // client still works afterwards.
    ASSERT_TRUE(settle());
    ga->PageView("TFrmB", "TFrmB");
    ASSERT_TRUE(settle());
    // Qt's HTTP layer resends a request whose answer it could not read, so a hit may arrive more
    // than once; each hit is still prepared once and numbered in turn.
    std::set<QString> numbers;
    for (const auto &r : collector.requests)
        numbers.insert(r.param("seg"));
    EXPECT_EQ(numbers, (std::set<QString>{"1", "2"}));
}

TEST_F(AnalyticsTest, AHungCollectorIsAbandonedWhenTheProgramEnds) {
    collector.answer = LocalCollector::Answer::Silent;
    auto ga = newClient();
    ga->PageView("TFrmA", "TFrmA");
    // settle() would wait out its whole limit here, because the silent collector keeps the hit's
    // thread alive. This loop only waits for the request to arrive.
    QDeadlineTimer deadline(30000);
    while (collector.requests.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(collector.requests.size(), 1); // the hit is waiting for an answer that never comes
    EXPECT_EQ(HitThreads::running(), 1);
    ga.reset(); // the hit's thread now holds the last reference
    releaseAnalytics();
    // Read directly after the release, so releaseAnalytics() must have ended the waiting thread
    // before it returned.
    EXPECT_EQ(HitThreads::running(), 0);
}

TEST_F(AnalyticsTest, RetornaAnalyticsKeepsOneClientAndFollowsTheLogin) {
    // Stored before the first RetornaAnalytics() call, so that the client is built with a
    // measurement id.
    file->keys[{"analytics", "measurement_id"}] = kTid;
    auto ga = RetornaAnalytics();
    EXPECT_EQ(RetornaAnalytics(), ga);
    EXPECT_EQ(ga->AppInfo()->AppName(), QStringLiteral("VESKO"));
    EXPECT_EQ(ga->AppInfo()->AppVersion(), RetornaVersao());

    RetornaAnalytics()->PageView("TFrmAnexos", "TFrmAnexos");
    ASSERT_TRUE(settle());
    ASSERT_EQ(collector.requests.size(), 1);
    EXPECT_EQ(collector.requests[0].param("uid"), QStringLiteral("joao"));
    EXPECT_EQ(collector.requests[0].param("an"), QStringLiteral("VESKO 1.0.0.0"));

    *login = QStringLiteral("MASTER");
    // The login is read again at each RetornaAnalytics() call, so the kept client picks up MASTER
    // and drops this hit.
    RetornaAnalytics()->PageView("TFrmAnexos", "TFrmAnexos");
    environment.userLogin = []() -> QString { throw Error(QStringLiteral("sem login")); };
    setAnalyticsEnvironment(environment);
    RetornaAnalytics()->PageView("TFrmAnexos", "TFrmAnexos");
    // A login that throws leaves the user empty instead of keeping the previous one, and an empty
    // user sends nothing.
    EXPECT_EQ(ga->UserID(), QString());
    ASSERT_TRUE(settle());
    // Still the one request from joao; the hits under MASTER and under the failing login added
    // none.
    EXPECT_EQ(collector.requests.size(), 1);
}

TEST_F(AnalyticsTest, RetornaAnalyticsWithoutAMeasurementIdSendsNothing) {
    // A stored app_name takes the place of the default VESKO. No measurement_id is stored, so the
    // client exists but starts no hit thread.
    file->keys[{"analytics", "app_name"}] = QStringLiteral("QUVA");
    auto ga = RetornaAnalytics();
    EXPECT_EQ(ga->AppInfo()->AppName(), QStringLiteral("QUVA"));
    EXPECT_NO_THROW(RetornaAnalytics()->PageView("TFrmAnexos", "TFrmAnexos"));
    EXPECT_EQ(HitThreads::running(), 0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(collector.requests.isEmpty());
}

// The whole road with the suite's own file: QUVA.INI beside the executable, read and written through
// the INI layer in its Windows-1252 encoding.
TEST_F(AnalyticsTest, QuvaIniBesideTheExecutableConfiguresAndRecordsTheInstallation) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    paths::setExecutableFolderForTests(folder.path());
    QFile ini(folder.filePath(QStringLiteral("QUVA.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The collector address ends in a slash here, and the path is still expected as /g/collect,
    // without a doubled slash.
    ini.write("[QUVA]\r\nAno=2024\r\n[analytics]\r\ncollector=" + collector.address().toLatin1() +
              "/\r\nmeasurement_id=" + kTid.toLatin1() + "\r\n");
    ini.close();
    // Only the configuration becomes the real one; login, clock and place remain the fixture's,
    // which keeps the expected values fixed.
    environment.openConfig = defaultAnalyticsEnvironment().openConfig;
    setAnalyticsEnvironment(environment);

    RetornaAnalytics()->PageView("TFrmAnexos", "TFrmAnexos");
    ASSERT_TRUE(settle());
    // Done before the assertions below, since a failing ASSERT returns at once and would leave the
    // temporary folder set for later tests.
    paths::setExecutableFolderForTests(QString());
    ASSERT_EQ(collector.requests.size(), 1);
    EXPECT_EQ(collector.requests[0].path(), QStringLiteral("/g/collect"));
    EXPECT_EQ(collector.requests[0].param("tid"), kTid);
    EXPECT_EQ(collector.requests[0].param("geoid"), QStringLiteral("São Luís,MA,Brasil"));

    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray bytes = ini.readAll();
    // In Windows-1252 ã is the single byte E3 and í the single byte ED, where UTF-8 would need two
    // each. The unbroken run also checks the order of the keys and the CRLF line ends.
    EXPECT_TRUE(bytes.contains("cidade=S\xe3o Lu\xeds\r\nestado=MA\r\npais=Brasil\r\nfirst_open=N\r\n"))
        << bytes.constData();
}

TEST(AnalyticsCollector, OnlyHttpsOrThisMachineOverPlainHttp) {
    // Over plain http the host must be a loopback one, with or without a port. Another scheme is
    // refused even for a loopback host, and so is a URL with no scheme.
    const struct {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://region1.google-analytics.com/g/collect", true},
        {"http://127.0.0.1:8080/g/collect", true},
        {"http://localhost/g/collect", true},
        {"http://[::1]:9/g/collect", true},
        {"http://region1.google-analytics.com/g/collect", false},
        {"http://192.0.2.7/g/collect", false},
        {"ftp://127.0.0.1/g/collect", false},
        {"/g/collect", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isCollectorAllowed(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

TEST(AnalyticsParams, SetReplacesInPlaceAndAnEmptyValueRemoves) {
    NameValueList list{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    // Names match without regard to case, and the entry keeps its place and its first spelling: B
    // changes b. An empty value for d, which is not in the list, adds nothing.
    list.setValue("B", "20");
    list.setValue("a", "");
    list.setValue("d", "");
    list.setValue("e", "5");
    EXPECT_EQ(list.pairs(), (Pairs{{"b", "20"}, {"c", "3"}, {"e", "5"}}));
}

TEST(RetornaVersao, FourNumbersOfTheBuild) {
    EXPECT_EQ(RetornaVersao(), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(RetornaVersao(QStringLiteral("VESKO")), QStringLiteral("VESKO (1.0.0.0)"));
    const struct {
        const char *in, *out;
    } cases[] = {
        {"1.0.0.0", "1.0.0.0"}, {"2.13.7.1042", "2.13.7.1042"}, {"3.1", "3.1.0.0"}, {"01.02.3.4", "1.2.3.4"},
        {"", "0.0.0.0"},        {"1.2.3.4.5", "0.0.0.0"},       {"1.x", "0.0.0.0"}, {"1..2", "0.0.0.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fourPartVersion(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

} // namespace
