// A whole 2021 generation as "Gerar Arquivos" runs it, every box the period ticks: group 1 in the
// first bimester (all 27 boxes, 17 files delivered, compared byte for byte with the expected files of the three themes)
// and group 2 (the council alone) in the second (compared with tests/sinc/golden/
// sinc_2021_completo_b2_g2).
#include "support/Caminhos.h"
#include "sinc/layouts_2021/Sinc2021TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using sinc2022test::linhas;
using vesko::test::SincRunResult;

namespace {

class Completo2021 : public sinc2021test::Geracao {};

const char *const kTemas[] = {"sinc_2021_b1_g1", "sinc_2021_liq_b1_g1", "sinc_2021_receita_b1_g1"};

} // namespace

TEST_F(Completo2021, TheFirstBimesterOfGroup1WritesTheExpectedFilesOfItsTwentySevenBoxes) {
    const SincRunResult r = executa(sinc2021test::semente(), pedido2021({}, 1));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_TRUE(r.layoutsAusentes.isEmpty());
    ASSERT_EQ(r.status.size(), 27);
    EXPECT_EQ(r.mensagens.value(r.mensagens.size() - 1),
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
    const QStringList gerados = QDir(outDir).entryList(QDir::Files, QDir::Name);
    // pagamento_extra.xml and despesa_extraorcamentaria.xml are refused: the consignment's organ has no
    // court code; so are the health fund's programme, action, appropriation, commitment (contract and
    // other), other liquidation, other payment and agreement-register files, its organ having none
    // either.
    EXPECT_EQ(gerados.size(), 17) << gerados.join(u' ').toStdString();
    for (const QString &nome : gerados) {
        QString esperado;
        for (const char *tema : kTemas) {
            const QString c =
                vesko::test::testsDir("/sinc/golden/%1/%2").arg(QLatin1String(tema), nome);
            if (QFileInfo::exists(c))
                esperado = c;
        }
        ASSERT_FALSE(esperado.isEmpty()) << "no expected file for " << nome.toStdString();
        EXPECT_EQ(sinctest::readAll(outDir + u'/' + nome), sinctest::readAll(esperado)) << nome.toStdString();
    }
    // The rows of the three themes, in box order: each element a file lacks is named once.
    EXPECT_EQ(linhas(r).size(), 16) << linhas(r).join(u'\n').toStdString();
}

TEST_F(Completo2021, TheSecondBimesterOfTheCouncilGivesEveryBoxItsRow) {
    const SincRunResult r = comparaGolden(sinc2021test::semente(), pedido2021({}, 2, QStringLiteral("2")),
                                          QStringLiteral("sinc_2021_completo_b2_g2"));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    // Boxes 06 to 27 in the second bimester: the plan's boxes stay unticked, each other box has its
    // row without data.
    ASSERT_EQ(r.status.size(), 22);
    EXPECT_EQ(sinc2022test::status(r, QStringLiteral("planejamento.xml")), -1);
    for (const auto &s : r.status)
        EXPECT_EQ(s.codigo, 3) << s.arquivo.toStdString();
    EXPECT_TRUE(linhas(r).isEmpty()) << linhas(r).join(u'\n').toStdString();
    // The framed empty files are delivered, yet no file had a record to export.
    EXPECT_EQ(r.mensagens.value(r.mensagens.size() - 1), QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
}
