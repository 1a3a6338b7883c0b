// Whole runs through the program's own registration: every step of each year has its source, and
// a run for one entity, a group and all entities, with every option off and on, writes the file.
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/RecordFilesTestSupport.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "support/FakeDialogService.h"

#include "platform/sys/TextCodec.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ArquivoCompleto, EveryStepOfEachYearHasItsSource) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    for (int ano : {2018, 2019, 2020})
        for (const EtapaAno &e : AnoRegistros::find(ano)->etapas)
            for (const FonteAno &f : e.fontes) {
                const FonteRegistros *fonte = fonteRegistros(f.nome);
                ASSERT_NE(fonte, nullptr) << ano << " " << f.nome.toStdString();
                EXPECT_TRUE(fonte->abre) << f.nome.toStdString();
                if (!f.registro21DaExecucao)
                    EXPECT_TRUE(fonte->escreve) << f.nome.toStdString();
            }
}

struct Caso {
    int ano;
    QString entidade;
    int grupo;
    bool opcoes;
};

TEST(ArquivoCompleto, EmptyYearRunsInEveryModeAndOption) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    for (int ano : {2018, 2019, 2020}) {
        recordtest::Base base(QString::fromUtf8(recordtest::kEntidades));
        vesko::test::FakeDialogService dialogs;
        QTemporaryDir tmp;
        for (const Caso &c : {Caso{ano, "1", 0, false}, Caso{ano, "1", 1, true}, Caso{ano, "", 2, false},
                              Caso{ano, "", 2, true}}) {
            SCOPED_TRACE(testing::Message() << c.ano << " grupo " << c.grupo << " opcoes " << c.opcoes);
            auto dm = TGeracaoFactory::GetInstanciaDmGeracao(c.ano, base.conexao);
            auto &g = static_cast<TDmGeraArquivos &>(*dm);
            for (int i = 1; i <= 7; ++i)
                g.OpcoesForcadas[i] = c.opcoes;
            const QString saida = tmp.filePath(QStringLiteral("r.csv"));
            EXPECT_TRUE(dm->GeraCSVporEntidade(QDate(c.ano, 1, 1), QDate(c.ano, 12, 31), c.entidade, saida, c.grupo));
            EXPECT_EQ(recordtest::conteudo(saida), QByteArray());
        }
    }
}

struct Execucao {
    QByteArray arquivo;
    QStringList tipos;                // the record type of each line, in order
    QMap<QString, qint64> contados;   // summary QTD by kind
    QStringList log;
};

Execucao gera(int ano, const QString &entidade, int grupo, bool opcoes, const QString &extra = {}) {
    // Option 3 stays off: the test entities' allocations have no function codes to unpad.
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    recordtest::Base base(recordtest::movimentos(ano) + QString(extra).replace(QStringLiteral("{ANO}"), QString::number(ano)));
    vesko::test::FakeDialogService dialogs;
    QTemporaryDir tmp;
    auto dm = TGeracaoFactory::GetInstanciaDmGeracao(ano, base.conexao);
    auto &g = static_cast<TDmGeraArquivos &>(*dm);
    for (int i = 1; i <= 7; ++i)
        g.OpcoesForcadas[i] = opcoes && i != 3;
    const QString saida = tmp.filePath(QStringLiteral("r.csv"));
    Execucao e;
    EXPECT_TRUE(dm->GeraCSVporEntidade(QDate(ano, 1, 1), QDate(ano, 12, 31), entidade, saida, grupo));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    e.arquivo = recordtest::conteudo(saida);
    const QString texto = ano == 2018 ? vesko::text::fromWin1252(e.arquivo) : QString::fromUtf8(e.arquivo);
    for (const QString &l : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        e.tipos << l.section(u'|', 0, 0);
    auto &resumo = g.CdsGeracao;
    for (resumo.First(); !resumo.Eof(); resumo.Next())
        if (resumo.FieldByName(u"GRUPO")->AsString() == QLatin1String("1"))
            e.contados[resumo.FieldByName(u"TIPO")->AsString()] = resumo.FieldByName(u"QTD")->AsInteger();
    auto &log = g.CdsLog;
    for (log.First(); !log.Eof(); log.Next())
        e.log << log.FieldByName(u"ARQUIVO")->AsString().trimmed();
    return e;
}

QStringList tipos(const char *sequencia) {
    return QString::fromLatin1(sequencia).split(u' ');
}

// The steps in their order, entity by entity inside each: the prefeitura's commitment with two items,
// its estimated and global ones and the câmara's with the substitute item, their liquidations, the prefeitura's two payments and
// the câmara's, the consignment paid on (its record 7 and three records 8 before its record 11)
// with the payments of the court account and of the carried-over commitment, three revenue entries
// with one item each, the run's four transfers, then the reversals: of the câmara's payment, the
// return, the consignment's payment (its consignment first) and the tariff's request.
const char *kGrupo2019 =
    "1 2 2 3 1 2 3 1 2 3 1 2 3 5 6 5 6 5 6 10 10 10 7 8 8 8 11 11 11 12 13 12 13 12 13 14 14 14 14 15 16 17 18 19 21 22 20 22 23 "
    "24 25";
// 2018: the estimated commitment without schedule rows has no record 3; the commitment of 2017
// carried over is incorporated (the year's period holds 1 January); part A of the extra-budget
// payments only, the transfers in two halves, no restitution.
const char *kGrupo2018 =
    "1 2 2 3 1 2 1 2 3 1 2 3 4 5 6 5 6 5 6 10 10 10 7 8 8 8 11 12 13 12 13 12 13 14 14 14 14 15 16 17 18 19 21 22 20 22 23 "
    "24";
// The prefeitura alone: its commitment and payments, its transfers of both kinds, no reversal of the
// câmara's payment.
const char *kEntidade2019 =
    "1 2 2 3 1 2 3 1 2 3 5 6 5 6 10 10 7 8 8 8 11 11 11 12 13 12 13 12 13 14 14 14 14 15 16 17 19 21 22 20 22 23 24 25";
// Option 2 brings the retention from its own step (7, 8 after the liquidations) and the
// consignment's reversal from the step before the extra-budget reversals.
const char *kOpcoes2019Sufixo = "7 8 8 8 10 10 10 11 11 11 12 13 12 13 12 13 14 14 14 14 15 16 17 18 19 21 22 20 22 23 24 25";

TEST(ArquivoCompleto, EveryRecordTypeOfTheYearInTheStepsOrder) {
    struct Caso {
        int ano;
        QString entidade;
        int grupo;
        const char *esperado;
    } casos[] = {
        {2019, "1", 1, kGrupo2019}, {2020, "1", 1, kGrupo2019}, {2019, "", 2, kGrupo2019},
        {2019, "1", 0, kEntidade2019}, {2018, "1", 1, kGrupo2018},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ano << " grupo " << c.grupo);
        const Execucao e = gera(c.ano, c.entidade, c.grupo, false);
        EXPECT_EQ(e.tipos.join(u' ').toStdString(), c.esperado);
        // The summary counts every line of its kind but the revenue items (13) and full revenue
        // reversals (23); 2018 counts its transfers by half.
        QMap<QString, qint64> linhas;
        for (const QString &t : e.tipos)
            if (t != QLatin1String("13") && t != QLatin1String("23"))
                ++linhas[QString(t).rightJustified(3, u'0')];
        if (c.ano == 2018) {
            linhas.remove(QStringLiteral("014"));
            linhas[QStringLiteral("014A")] = 2;
            linhas[QStringLiteral("014B")] = 2;
        }
        EXPECT_EQ(e.contados, linhas);
        // The agreement without the court's code and (2019 on) the investment income without kind.
        const QString yy = QString::number(c.ano % 100);
        EXPECT_TRUE(e.log.contains("Arrecadação: ARREC" + yy + "00090101")) << e.log.join('|').toStdString();
        EXPECT_EQ(e.log.contains("Arrecadação: ARREC" + yy + "00090102"), c.ano != 2018);
        // No byte-order mark, CR LF line ends, the year's encoding ("SERVIÇOS").
        EXPECT_FALSE(e.arquivo.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(e.arquivo.endsWith("\r\n"));
        EXPECT_TRUE(e.arquivo.contains(c.ano == 2018 ? QByteArray("SERVI\xC7OS") : QByteArray("SERVI\xC3\x87OS")));
    }
}

TEST(ArquivoCompleto, EveryOptionOnMovesTheConsignmentsToTheirOwnSteps) {
    const Execucao e = gera(2019, "1", 1, true);
    const QString todos = e.tipos.join(u' ');
    const qsizetype inicio = todos.indexOf(QStringLiteral("7 8"));
    ASSERT_GE(inicio, 0) << todos.toStdString();
    EXPECT_EQ(todos.mid(inicio).toStdString(), kOpcoes2019Sufixo);
}

TEST(ArquivoCompleto, AnOrderReversedTwiceOnDifferentDaysSendsItsConsignmentOnce) {
    // The consignment's order 90601 is reversed again, in part, on 2 April: its consignment's
    // reversal (record 21) and its own (22) each go in once, from the first reversal, whether the
    // consignments come with their order's reversal (option 2 off) or from their own step (on).
    const QString segunda =
        QStringLiteral("INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR) VALUES (90601, DATE '{ANO}-04-02', 2);\n");
    for (int ano : {2018, 2019, 2020})
        for (bool opcoes : {false, true}) {
            SCOPED_TRACE(testing::Message() << ano << " opcoes " << opcoes);
            const Execucao e = gera(ano, "1", 1, opcoes, segunda);
            const QString texto = ano == 2018 ? vesko::text::fromWin1252(e.arquivo) : QString::fromUtf8(e.arquivo);
            QStringList reversoes;
            for (const QString &l : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                if (l.startsWith(QLatin1String("21|")) || l.startsWith(QLatin1String("22|PAGEXT")))
                    reversoes << l;
            const QString yy = QString::number(ano % 100);
            const QString cons = opcoes ? "CONS" + yy + "00090050" "7100" "001" : "CONS" + yy + "00090900";
            EXPECT_EQ(reversoes.filter(QStringLiteral("|28/03/")),
                      (QStringList{"21|" + cons + "|1001|28/03/" + QString::number(ano),
                                   "22|PAGEXT" + yy + "000601090900|1001|28/03/" + QString::number(ano)}));
            EXPECT_EQ(reversoes.filter(QStringLiteral("|02/04/")), QStringList());
        }
}

} // namespace
