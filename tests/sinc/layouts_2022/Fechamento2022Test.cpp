// The 2022 agreement, payable-remainder and trial-balance files (boxes 22 to 24), and the whole
// 2022 run of the 24 boxes, through the 2022 generation routine and the program's own layout
// registration, on the four 2022 fixtures.
#include "sinc/layouts/revenue/GeraCadastroConvenios.h"
#include "sinc/layouts_2022/GeraFechamento2022.h"

#include "sinc/generator/SincYear.h"
#include "sinc/layouts_2022/Sinc2022TestSupport.h"
#include "sinc/writer/SincLayoutRegistry.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using vesko::test::SincRunRequest;
using vesko::test::SincRunResult;
using vesko::test::TestDatabase;

namespace {

const QStringList kFechamento = {"GeraCadastroConvenios", "GeraRestosPagar", "GeraBalancete"};

QString semente() {
    return sinc2022test::semente(
        {"sinc2022_orcamento.sql", "sinc2022_despesa.sql", "sinc2022_receita.sql", "sinc2022_fechamento.sql"});
}

class Fechamento2022 : public sinc2022test::Geracao {
protected:
    SincRunResult gera(const QString &extra, QStringList layouts = kFechamento, int bimestre = 1) {
        return executa(semente() + extra, pedido(std::move(layouts), bimestre));
    }
};

using sinc2022test::linhas;
using sinc2022test::status;

TEST_F(Fechamento2022, TheThreeFilesMatchTheExpectedFiles) {
    const SincRunResult r = comparaGolden(semente(), pedido(kFechamento), QStringLiteral("fechamento_2022_b1_g1"));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    // The agreement without account is listed once, and its file is kept.
    EXPECT_EQ(linhas(r), QStringList{"27 CONTA CORRENTE |  | CONTA NÃO RELACIONADA AO CONVENIO"});
    for (const auto &s : r.status)
        EXPECT_EQ(s.codigo, 1) << s.arquivo.toStdString();
}

// The whole 2022 run: every box of the year has its writer, and all 24 are written as expected.
TEST_F(Fechamento2022, TheWhole2022RunOfTheFirstBimester) {
    RegistraLayoutsSinc();
    QStringList todos;
    for (const SincLayoutBox &b : SincYear::sinc2022().boxes) {
        EXPECT_NE(LayoutRegistrado(2022, b.writer), nullptr) << b.writer.toStdString();
        todos << b.writer;
    }
    const SincRunResult r = comparaGolden(semente(), pedido(todos), QStringLiteral("completo_2022_b1_g1"));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_TRUE(r.layoutsAusentes.isEmpty()) << r.layoutsAusentes.join(',').toStdString();
    EXPECT_EQ(r.status.size(), 24);
    EXPECT_EQ(r.erros.size(), 8) << vesko::test::descreve(r).toStdString();
    EXPECT_EQ(r.mensagens.value(r.mensagens.size() - 1),
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
}

// Later bimesters hold only the cancellations; an entity without balance-matrix code refuses the
// trial balance once; months without any entry up to their end still leave the frame.
TEST_F(Fechamento2022, RemaindersBalanceAndEmptyMonths) {
    SincRunResult r = gera(QStringLiteral("UPDATE TABEMPRESA SET CONTA_MATRIZ = NULL WHERE EMPRESA = 3;"));
    EXPECT_EQ(status(r, "balancete.xml"), 0);
    EXPECT_EQ(linhas(r).filter(QStringLiteral("BALANCETE")),
              QStringList{"2 BALANCETE | 123 | PODER/ORGAO INVALIDO"});

    r = gera(QStringLiteral("UPDATE DESPES SET DATAE = DATE '2022-04-05' WHERE PKEMP = 205; DELETE FROM CONDIA_TCE;"),
             kFechamento, 2);
    ASSERT_TRUE(r.erroInesperado.isEmpty()) << vesko::test::descreve(r).toStdString();
    const QString restos = QString::fromUtf8(sinctest::readAll(arquivo(2, "restos_pagar.xml")));
    EXPECT_EQ(restos.count(QStringLiteral("<restos_pagar>")), 1);
    EXPECT_TRUE(restos.contains(QStringLiteral("<tipo_registro>C</tipo_registro>")));
    EXPECT_EQ(status(r, "balancete.xml"), 3);
    EXPECT_EQ(sinctest::readAll(arquivo(2, "balancete.xml")),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<balancetes>\r\n"
                         "</balancetes>\r\n"));
}

TEST(Fechamento2022Tabelas, TermVersionAndRemainderCreditor) {
    for (const auto &[aditado, versao] : {std::pair{"PRAZO", "03"}, {"valor", "04"}, {"Prazo e Valor", "05"},
                                          {"RESCISAO", "08"}, {"", "01"}, {"OUTRO", "01"}})
        EXPECT_EQ(GeraCadastroConvenios::VersaoTermo(QLatin1String(aditado)), QLatin1String(versao)) << aditado;
    EXPECT_EQ(GeraRestosPagar2022::Credor({}, QStringLiteral("03")), QStringLiteral("00000000000000"));
    EXPECT_EQ(GeraRestosPagar2022::Credor(QStringLiteral("12.345.678/0001-95"), QStringLiteral("01")),
              QStringLiteral("12345678000195"));
    EXPECT_EQ(GeraRestosPagar2022::Credor(QStringLiteral("123.456.789-09"), QStringLiteral("02")),
              QStringLiteral("12345678909"));
    EXPECT_EQ(GeraRestosPagar2022::Credor({}, QStringLiteral("02")), QString());
}

} // namespace
