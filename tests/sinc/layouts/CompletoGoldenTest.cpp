// A whole generation per year, as "Gerar Arquivos" runs it with every layout box ticked: one
// municipality of four entities in two groups (tests/sinc/fixtures/completo.sql), the first
// bimester for group 1 and the third for group 2, every file, the run's messages, status rows and
// error rows, and the full error list compared byte for byte with tests/sinc/golden/completo_*/.
#include "support/Caminhos.h"
#include "sinc/SincTestSupport.h"
#include "sinc/generator/SincYear.h"
#include "support/SincHeadlessRun.h"
#include "support/TestDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

using vesko::test::SincRunRequest;
using vesko::test::SincRunResult;
using vesko::test::TestDatabase;

namespace {

struct Caso {
    int ano;
    int bimestre;
    const char *grupo;
};

// Group 1 (town hall and health fund) in the first bimester, group 2 (council and pension
// institute) in the third: each run also holds the other group's movements and the other
// bimester's, which must stay out of its files.
const Caso kCasos[] = {
    {2023, 1, "1"}, {2023, 3, "2"}, {2024, 1, "1"}, {2024, 3, "2"}, {2025, 1, "1"}, {2025, 3, "2"},
};

QString semente(int ano) {
    QFile f(vesko::test::testsDir("/sinc/fixtures/completo.sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << f.fileName().toStdString();
        return {};
    }
    QString sql = QString::fromUtf8(f.readAll());
    sql.replace(QStringLiteral("{ANO}"), QString::number(ano));
    sql.replace(QStringLiteral("{ANT}"), QString::number(ano - 1));
    return sql;
}

std::string nomeDoCaso(const ::testing::TestParamInfo<Caso> &info) {
    return QStringLiteral("Ano%1_B%2_G%3")
        .arg(info.param.ano)
        .arg(info.param.bimestre)
        .arg(QLatin1String(info.param.grupo))
        .toStdString();
}

class CompletoGolden : public sinctest::Installation, public ::testing::WithParamInterface<Caso> {};

TEST_P(CompletoGolden, EveryLayoutTickedWritesTheExpectedFilesAndErrorList) {
    const Caso c = GetParam();
    TestDatabase::Options opcoes;
    opcoes.seedSql = semente(c.ano);
    TestDatabase db(opcoes);

    SincRunRequest pedido;
    pedido.ano = c.ano;
    pedido.bimestre = c.bimestre;
    pedido.grupo = QLatin1String(c.grupo);
    pedido.consolidado = false;
    pedido.pasta = outDir;
    pedido.hoje = QDate(c.ano, 7, 1);
    // Every box, also the planning ones outside the first bimester (the revenue estimate is then
    // skipped by the routine itself).
    for (const SincLayoutBox &b : SincYear::find(c.ano)->boxes)
        pedido.layouts << b.writer;

    const QString dir =
        QStringLiteral("completo_%1_b%2_g%3").arg(c.ano).arg(c.bimestre).arg(QLatin1String(c.grupo));
    const SincRunResult r = vesko::test::geraEComparaGolden(db, pedido, dir);
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_TRUE(r.layoutsAusentes.isEmpty()) << r.layoutsAusentes.join(',').toStdString();
    // The journal lock of the group's entities moves to the period's end; the other group's stays.
    const QDate fim = QDate(c.ano, 2 * c.bimestre, 1).addMonths(1).addDays(-1);
    const QString outro = pedido.grupo == u"1" ? QStringLiteral("2, 4") : QStringLiteral("1, 3");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA E JOIN TABEMPREL R ON R.EMPRESA = "
                                       "E.EMPRESA WHERE R.GRUPO = %1 AND E.TRAVADIARIO = '%2'")
                            .arg(pedido.grupo, fim.toString(Qt::ISODate)))
                  .toInt64(),
              2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA IN (%1) AND "
                                       "TRAVADIARIO = '%2'")
                            .arg(outro, fim.toString(Qt::ISODate)))
                  .toInt64(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Anos, CompletoGolden, ::testing::ValuesIn(kCasos), nomeDoCaso);

} // namespace
