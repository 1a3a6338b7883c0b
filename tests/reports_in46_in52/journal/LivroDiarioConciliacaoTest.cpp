// The journal book ties out with the ledger. Over the fixture's three entities (golden/livro_diario/
// diario.sql), each seed adds the town hall's and the fund's entries of one to three rows per side,
// on the treasury or a unit, with the creditor's document stored with its punctuation or bare. After
// the run of the group: every numbered line of the group's file appears once, in exactly one unit's
// file; each entry's amount in the group's file equals its rows' in the database (plain sums over
// CONDIA_TCE by the number the run gave); the creditor's document is its digits only.
#include "support/Caminhos.h"
#include "reports_in46_in52/journal/LinhaLivroDiario.h"
#include "reports_in46_in52/journal/ProgressoLivroDiario.h"
#include "reports_in46_in52/journal/TLivroDiario.h"

#include "platform/data/TFDConnection.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using vesko::test::TestDatabase;

namespace {

class SemProgresso final : public ProgressoLivroDiario {
public:
    void Progresso(const QString &, int, const QString &, bool) override {}
};

qint64 centavos(QString t) {
    t = t.trimmed().replace(u',', u'.');
    const qsizetype p = t.indexOf(u'.');
    const QString f = (p < 0 ? QString() : t.mid(p + 1)).leftJustified(2, u'0').left(2);
    return (p < 0 ? t : t.left(p)).toLongLong() * 100 + f.toLongLong();
}

QStringList linhas(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Entries of the town hall (entity 1) and the fund (3), which journal together, in the second half
// of the year (after the town hall's lock).
QString lancamentos(unsigned semente) {
    std::mt19937 rng(semente);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    static const char *const kDocumentos[] = {"'529.982.247-25'", "'52998224725'", "'11.222.333/0001-81'", "NULL"};
    static const char *const kUnidades[] = {"'101'", "'102'", "NULL"};
    QStringList sql;
    int pk = 1000;
    for (int e = 0, n = entre(2, 5); e < n; ++e) {
        const int entidade = entre(0, 1) == 0 ? 1 : 3;
        const QString data = QStringLiteral("'2025-%1-%2'").arg(entre(7, 12), 2, 10, QLatin1Char('0')).arg(entre(1, 28), 2, 10, QLatin1Char('0'));
        const char *documento = kDocumentos[entre(0, 3)];
        const char *unidade = kUnidades[entre(0, 2)];
        const QString evento = QStringLiteral("'H%1'").arg(e);
        for (const char *lado : {"D", "C"}) {
            for (int i = 0, k = entre(1, 3); i < k; ++i) {
                const QString valor = QStringLiteral("%1.%2").arg(entre(1, 99999)).arg(entre(10, 99));
                sql << QStringLiteral("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, UE, IE, DATAE, EVENTO, CHAVE, BALCO, DEBIT, "
                                      "CREDI, EVTCE, NDOC, FORN_IDENT, CDCATEC, DISCRI) VALUES (%1, %2, %3, 2, %4, %5, "
                                      "'HK%6', '%7', %8, %9, '01', '9%6', %10, '33903000', 'LANÇAMENTO | %6');")
                           .arg(++pk)
                           .arg(entidade)
                           .arg(QLatin1String(unidade), data, evento)
                           .arg(e)
                           .arg(QLatin1String(*lado == 'D' ? "331110100" : "211110100"),
                                *lado == 'D' ? valor : QStringLiteral("0"), *lado == 'D' ? QStringLiteral("0") : valor,
                                QLatin1String(documento));
            }
        }
    }
    return sql.join(u'\n');
}

TEST(LivroDiarioConciliacao, EveryNumberedLineOnceInOneUnitsFileAndEveryEntryAsTheLedgerSays) {
    const QString golden = vesko::test::testsDir("/reports_in46_in52/golden/livro_diario");
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    for (unsigned semente = 0; semente < 50; ++semente) {
        SCOPED_TRACE(testing::Message() << "semente " << semente);
        TestDatabase::Options o;
        o.seedFile = golden + QStringLiteral("/diario.sql");
        TestDatabase db(o);
        db.run(lancamentos(semente));
        vesko::data::TFDConnection conexao;
        conexao.Params() = db.settings();
        QTemporaryDir saida;
        const QString pasta = saida.path() + u'/';
        SemProgresso progresso;
        vesko::test::FakeDialogService dialogs;
        {
            TLivroDiario diario(conexao, 2025, pasta, progresso);
            ASSERT_TRUE(diario.GeraLivroDiario2018(QStringLiteral("1")));
        }
        conexao.Close();

        const QStringList grupo = linhas(pasta + ArquivoDoGrupo());
        ASSERT_FALSE(grupo.isEmpty());
        QMap<QString, int> nasUnidades;
        for (const QString &nome : QDir(pasta).entryList({QStringLiteral("*-livro_diario.csv")}, QDir::Files))
            for (const QString &l : linhas(pasta + nome))
                ++nasUnidades[l];
        QMap<qint64, qint64> porLancamento;
        QMap<QString, int> noGrupo;
        for (const QString &l : grupo) {
            ++noGrupo[l];
            const QStringList c = l.split(u'|');
            ASSERT_EQ(c.size(), 16) << l.toStdString();
            porLancamento[c[1].toLongLong()] += centavos(c[4]);
            EXPECT_TRUE(digitos.match(c[8]).hasMatch()) << "documento do credor " << c[8].toStdString();
        }
        for (auto it = noGrupo.cbegin(); it != noGrupo.cend(); ++it)
            EXPECT_EQ(it.value(), nasUnidades.value(it.key()))
                << "linha do grupo em " << nasUnidades.value(it.key()) << " arquivo(s) de unidade: " << it.key().toStdString();
        for (auto it = nasUnidades.cbegin(); it != nasUnidades.cend(); ++it)
            EXPECT_TRUE(noGrupo.contains(it.key())) << "linha de unidade fora do grupo: " << it.key().toStdString();
        // The ledger: each entry's rows by the number the run gave them, on the accounts of the court's
        // chart (a row on an account outside it, such as the closing entry's, is numbered, never written).
        QMap<qint64, qint64> livro;
        for (const QString &r : db.rows(QStringLiteral("SELECT SEQ_SAGRES, SUM(DEBIT) + SUM(CREDI) FROM CONDIA_TCE "
                                                       "WHERE UG IN (1, 3) AND SEQ_SAGRES IS NOT NULL "
                                                       "AND BALCO IN (SELECT BALCO FROM CONPLA_TCE) GROUP BY SEQ_SAGRES")))
            livro[r.section(u'|', 0, 0).toLongLong()] = centavos(r.section(u'|', 1, 1));
        EXPECT_EQ(porLancamento, livro);
    }
}

} // namespace
