// The demonstration's 2022 installation (db/demo/accounting_2022 on the demo's registrations, as
// vesko-demo builds it): a first-bimester run of group 1 with every box ticked gives each file
// several records, and the planted faults their error rows.
#include "sinc/generator/SincYear.h"
#include "sinc/layouts_2022/Sinc2022TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The demo builder's 2022 database.
QString demo2022() {
    return vesko::test::demoScriptsOfYear(2022) + QStringLiteral("UPDATE CADCLI SET MEXER = '2022';");
}

class Demo2022 : public sinc2022test::Geracao {};

TEST_F(Demo2022, TheFirstBimesterWritesEveryFileWithSeveralRecords) {
    QStringList todos;
    for (const SincLayoutBox &b : SincYear::sinc2022().boxes)
        todos << b.writer;
    const vesko::test::SincRunResult r = executa(demo2022(), pedido(todos));
    ASSERT_TRUE(r.erroInesperado.isEmpty()) << vesko::test::descreve(r).toStdString();
    EXPECT_EQ(r.status.size(), 24) << vesko::test::descreve(r).toStdString();
    // The council's unit has no authoriser CPF: its authorisers' file is refused, with its row.
    EXPECT_TRUE(sinc2022test::linhas(r).contains(
        QStringLiteral("2 ORDENADORES DE DESPESA | Ent. 2 - 0101 | CPF DO ORDENADOR NÃO INFORMADO")))
        << vesko::test::descreve(r).toStdString();
    for (const vesko::test::SincStatusRow &s : r.status) {
        const QString nome = s.arquivo.section(u'_', 3);
        // Commitment 2022000004's creditor without document and unknown type would reach the court
        // as empty elements: the other commitments', liquidations' and payments' files are refused.
        if (nome == u"ordenadores_despesas.xml" || nome == u"empenho_outros.xml" ||
            nome == u"liquidacao_outros.xml" || nome == u"pagamento_outros.xml") {
            EXPECT_EQ(s.codigo, 0) << nome.toStdString();
            continue;
        }
        // The other planted faults leave their files accepted, on disk with their records.
        EXPECT_EQ(s.codigo, 1) << nome.toStdString();
        // The payroll files hold the demo's one payroll; every other file several records.
        const QByteArray bytes = sinctest::readAll(outDir + u'/' + s.arquivo);
        EXPECT_GE(bytes.count("\r\n    </"), nome.contains(QStringLiteral("_folha")) ? 1 : 2)
            << nome.toStdString();
    }
}

} // namespace
