// The children of a step's rows (a commitment's items and schedule, a revenue entry's items, an
// order's withholdings, a reversed order's requests and consignments) are read by one selection per
// step; the file, its log and its summary are those of one selection per row, whatever the data:
// rows equal in their step's order, a row the step repeats, children the selection per row gives in
// an order of its own.
#include "record_files/RecordFilesTestSupport.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "support/FakeDialogService.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Execucao {
    bool gerou = false;
    QByteArray arquivo;
    QStringList log, resumo, mensagens;
    qint64 lidosPorLinha = 0;
};

Execucao gera(vesko::data::TFDConnection &conexao, int ano, const QMap<int, bool> &opcoes, bool porLinha) {
    vesko::test::FakeDialogService dialogs;
    QTemporaryDir tmp;
    auto dm = TGeracaoFactory::GetInstanciaDmGeracao(ano, conexao);
    auto &g = static_cast<TDmGeraArquivos &>(*dm);
    g.OpcoesForcadas = opcoes;
    g.FilhosPorLinha = porLinha;
    const QString saida = tmp.filePath(QStringLiteral("r.csv"));
    Execucao e;
    e.gerou = dm->GeraCSVporEntidade(QDate(ano, 1, 1), QDate(ano, 12, 31), QString(), saida, 2);
    e.arquivo = recordtest::conteudo(saida);
    e.log = recordtest::linhasLog(g);
    e.resumo = recordtest::linhasResumo(g);
    e.mensagens = dialogs.texts();
    e.lidosPorLinha = g.FilhosLidosPorLinha;
    return e;
}

// The first line where two texts of lines differ, with its number, or empty when they are equal.
std::string primeiraDiferenca(const QString &a, const QString &b) {
    const QStringList la = a.split(u'\n'), lb = b.split(u'\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return QStringLiteral("line %1:\n  %2\n  %3").arg(i + 1).arg(la.value(i), lb.value(i)).toStdString();
    return {};
}

// Both readings of one database and options; the reading per step's rows read by their own
// selection.
qint64 comparaLeituras(vesko::data::TFDConnection &conexao, int ano, const QMap<int, bool> &opcoes) {
    const Execucao porLinha = gera(conexao, ano, opcoes, true);
    const Execucao porPasso = gera(conexao, ano, opcoes, false);
    EXPECT_EQ(porPasso.gerou, porLinha.gerou);
    // The files' bytes (2018 writes Windows-1252, read here byte for byte), then the log and summary.
    EXPECT_EQ(primeiraDiferenca(QString::fromLatin1(porPasso.arquivo), QString::fromLatin1(porLinha.arquivo)), "");
    EXPECT_EQ(primeiraDiferenca(porPasso.log.join(u'\n'), porLinha.log.join(u'\n')), "");
    EXPECT_EQ(primeiraDiferenca(porPasso.resumo.join(u'\n'), porLinha.resumo.join(u'\n')), "");
    EXPECT_EQ(porPasso.mensagens, porLinha.mensagens);
    EXPECT_EQ(porLinha.lidosPorLinha, 0);
    return porPasso.lidosPorLinha;
}

QMap<int, bool> todas(bool ligadas) {
    QMap<int, bool> m;
    // Option 3 stays off: the test entities' allocations have no function codes to unpad.
    for (int i = 1; i <= 7; ++i)
        m[i] = ligadas && i != 3;
    return m;
}

// What the step's order leaves undecided, on the demonstration's movements: two commitments of one
// number on one day, an item number and a schedule month held twice, a second withholding under the
// consignment's split (the order's set has two rows, whose details are asked for twice), the
// consignment's order reversed a second time (its consignment's number on two rows) and the
// tariff's request reversed twice (the request read from two rows).
const char *kEmpates = R"(
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, PRODU)
VALUES (95002, 1, 950, DATE '{ANO}-04-01', 200, 'ES', 90008, '3.3.90.39.00', 'SEGUNDO DE UM NÚMERO');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, PRODU)
VALUES (95001, 1, 950, DATE '{ANO}-04-01', 100, 'OR', 90008, '3.3.90.39.00', 'PRIMEIRO DE UM NÚMERO');
INSERT INTO DESPESITEM (PKEMP, ITEM, QTD, VLUNIT, DESCR) VALUES (95002, 1, 1, 150, 'ITEM DO SEGUNDO');
INSERT INTO DESPESITEM (PKEMP, ITEM, QTD, VLUNIT, DESCR) VALUES (95001, 1, 1, 100, 'ITEM DO PRIMEIRO');
INSERT INTO DESPESCRO (PKEMP, MES, VALOR) VALUES (95002, 4, 200);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, PRODU)
VALUES (95003, 1, 951, DATE '{ANO}-04-02', 50, 'ES', 90008, '3.3.90.39.00', 'NÚMEROS REPETIDOS');
INSERT INTO DESPESITEM (PKEMP, ITEM, QTD, VLUNIT, DESCR) VALUES (95003, 2, 1, 30, 'NÚMERO REPETIDO');
INSERT INTO DESPESITEM (PKEMP, ITEM, QTD, VLUNIT, DESCR) VALUES (95003, 2, 1, 20, 'NÚMERO REPETIDO DE NOVO');
INSERT INTO DESPESCRO (PKEMP, MES, VALOR) VALUES (95003, 4, 30);
INSERT INTO DESPESCRO (PKEMP, MES, VALOR) VALUES (95003, 4, 20);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR)
VALUES (95001, 90060, 1, 90001, 90900, 90700, 7);
INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR) VALUES (90601, DATE '{ANO}-04-02', 12);
INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR, SOLICITACAO) VALUES (90602, DATE '{ANO}-04-03', 7.5, 90044);
)";

TEST(LeituraDosFilhos, TheFileOfTheStepsReadingIsTheFileOfTheRowsReading) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    for (const int ano : {2018, 2019, 2020}) {
        struct Caso {
            const char *nome;
            QString extra;
            bool porLinha; // some rows of the step must read their children by their own selection
        };
        const Caso casos[] = {
            {"demonstração", QString(), false},
            {"empates", QString::fromUtf8(kEmpates).replace(QStringLiteral("{ANO}"), QString::number(ano)), true},
        };
        for (const Caso &c : casos) {
            recordtest::Base base(recordtest::movimentos(ano) + c.extra);
            for (const bool ligadas : {false, true}) {
                SCOPED_TRACE(testing::Message() << ano << " " << c.nome << " opções " << ligadas);
                const qint64 lidos = comparaLeituras(base.conexao, ano, todas(ligadas));
                if (c.porLinha)
                    EXPECT_GT(lidos, 0);
                else
                    EXPECT_EQ(lidos, 0);
            }
        }
    }
}

// The hostile databases of the three years (support/hostil), each with the seed's options.
TEST(LeituraDosFilhos, TheFileOfTheStepsReadingIsTheFileOfTheRowsReadingOnHostileData) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    for (unsigned semente = 0; semente < 18; ++semente) {
        SCOPED_TRACE(testing::Message() << "ano " << 2018 + semente % 3 << " semente " << semente);
        recordtest::Hostil h(semente);
        comparaLeituras(h.conexao, h.ano, h.opcoes);
    }
}

} // namespace
