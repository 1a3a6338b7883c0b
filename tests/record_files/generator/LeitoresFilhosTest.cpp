// The children of a step's rows read from one statement per step: each row gets its own block, the
// rows of its selection per row as that selection gives them, and the rows the statement cannot serve
// where it stands read their own selection per row.
#include "record_files/generator/FilhosRegistro.h"

#include "record_files/RecordFilesTestSupport.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/file/ArquivoRegistros.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"

#include <QBuffer>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using vesko::db::Value;

// A literal table of `colunas` ("NAME TYPE" each), one row per entry of `linhas` (its values
// separated by ';', "-" NULL), as a derived table.
QString tabela(const QStringList &colunas, const QStringList &linhas) {
    QStringList partes;
    for (const QString &linha : linhas) {
        const QStringList v = linha.split(u';');
        QStringList campos;
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            const QString nome = colunas[i].section(u' ', 0, 0), tipo = colunas[i].section(u' ', 1);
            const QString valor = v.value(i).trimmed();
            campos << QStringLiteral("CAST(%1 AS %2) AS %3")
                          .arg(valor == QLatin1String("-") ? QStringLiteral("NULL") : valor, tipo, nome);
        }
        partes << QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE");
    }
    return u'(' + partes.join(QStringLiteral(" UNION ALL ")) + u')';
}

// A run's context on a buffer, with a step to read in.
struct Corrida {
    Corrida()
        : base(QString{}), gerador((RegistraArquivosRegistro(), TGeracaoFactory::GetInstanciaDmGeracao(2019, base.conexao))),
          arquivo((buffer.open(QIODevice::WriteOnly), buffer), AnoRegistros::find(2019)->codificacao),
          consultas(base.conexao.attachment()) {}
    TDmGeraArquivos &dm() { return static_cast<TDmGeraArquivos &>(*gerador); }
    recordtest::Base base;
    std::unique_ptr<IGeracao> gerador;
    QBuffer buffer;
    ArquivoRegistros arquivo;
    ConsultaRegistros consultas;
};

// Every key's children: 10 has two, 11, 15 and 20 one each, 12 and the others none.
const QString kFilhos = QStringLiteral("SELECT T.FILHO FROM ") +
                        tabela({QStringLiteral("K INTEGER"), QStringLiteral("FILHO INTEGER")},
                               {QStringLiteral("10;2"), QStringLiteral("10;1"), QStringLiteral("11;4"),
                                QStringLiteral("15;6"), QStringLiteral("20;3")}) +
                        QStringLiteral(" T WHERE T.K = :K ORDER BY T.FILHO");

// The step's statement gives `passo` ("order key" rows, "-" a NULL key; crescente: "key" rows) and the
// rows ask in `pedidos` ("key" or "key/n", its record reading only n children; "|" a new step). Each
// row gets its children, "p" before them when it read them by the selection per row.
struct Caso {
    const char *nome;
    bool crescente;
    const char *passo;
    const char *pedidos;
    const char *esperado;
};

const Caso kCasos[] = {
    {"each row its block", false, "1 10, 2 20", "10 20", "1,2 3"},
    {"a record reading part of its block", false, "1 10, 2 20", "10/1 20", "1 3"},
    {"a row without children", false, "1 12, 2 20", "12 20", " 3"},
    {"rows equal in the step's order, asking in the other order", false, "1 10, 1 11, 2 20", "11 10 20",
     "p4 1,2 3"},
    {"a row the step repeats", false, "1 10, 2 20", "10 10 20", "1,2 p1,2 3"},
    {"a row the statement does not hold", false, "1 10, 2 20", "10 15 20", "1,2 p6 3"},
    {"a new step reads again", false, "1 10, 2 20", "10 20 | 10", "1,2 3 1,2"},
    {"increasing: keys no row asks for", true, "10, 11, 15, 20", "10 20", "1,2 3"},
    {"increasing: a key without children", true, "10, 12, 20", "10 12 20", "1,2  3"},
    {"increasing: a key the statement passes over", true, "10, 20", "10 12 20", "1,2  3"},
    {"increasing: a key repeated, then a smaller one", true, "10, 20", "10 20 20 15", "1,2 3 p3 p6"},
    {"increasing: a NULL key first", true, "-, 10, 20", "- 10 20", " 1,2 3"},
    {"increasing: a new step reads again", true, "10, 20", "20 | 10", "3 1,2"},
};

TEST(LeitoresFilhos, EachRowReadsItsOwnBlockOrItsOwnSelection) {
    Corrida corrida;
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nome);
        QStringList linhas;
        for (const QString &l : QString::fromLatin1(c.passo).split(u',', Qt::SkipEmptyParts))
            linhas << l.simplified().replace(u' ', u';');
        const QStringList colunas = c.crescente ? QStringList{QStringLiteral("K INTEGER")}
                                                : QStringList{QStringLiteral("ORDEM INTEGER"), QStringLiteral("K INTEGER")};
        // The step's own parameter reaches its statement: no row is left out by it.
        const QString passo = QStringLiteral("SELECT %1 FROM %2 P WHERE COALESCE(P.K, 0) < :LIMITE ORDER BY %1")
                                  .arg(c.crescente ? QStringLiteral("P.K") : QStringLiteral("P.ORDEM, P.K"),
                                       tabela(colunas, linhas));
        const FilhosRegistro filhos{
            .passo = [passo](const ContextoRegistros &) { return passo; },
            .parametros = [](const ContextoRegistros &) { return ParametrosRegistro().add(QStringLiteral("LIMITE"), 1000); },
            .chave = c.crescente ? QStringList{QStringLiteral("K")} : QStringList{QStringLiteral("ORDEM"), QStringLiteral("K")},
            .crescente = c.crescente,
            .sqlPorLinha = kFilhos,
            .ligacao = {{QStringLiteral("K"), QStringLiteral("K")}}};
        ContextoRegistros ctx{corrida.dm(), corrida.arquivo, corrida.consultas};
        ctx.passo = 1;
        QStringList lidos;
        qint64 porLinha = 0;
        for (const QString &pedido : QString::fromLatin1(c.pedidos).split(u' ')) {
            if (pedido == QLatin1String("|")) {
                ++ctx.passo;
                continue;
            }
            const QString k = pedido.section(u'/', 0, 0);
            const Value chave = k == QLatin1String("-") ? Value() : Value(k.toLongLong());
            const int quantos = pedido.contains(u'/') ? pedido.section(u'/', 1).toInt() : 1000;
            LinhaRegistro &l = ctx.filhos(filhos, {chave}, ParametrosRegistro().add(QStringLiteral("K"), chave));
            QStringList bloco;
            for (int n = 0; n < quantos && l.proxima(); ++n)
                bloco << l.texto(QStringLiteral("FILHO"));
            const bool viaPorLinha = ctx.leitoresFilhos->lidosPorLinha() > porLinha;
            porLinha = ctx.leitoresFilhos->lidosPorLinha();
            lidos << (viaPorLinha ? QStringLiteral("p") : QString()) + bloco.join(u',');
        }
        EXPECT_EQ(lidos.join(u' ').toStdString(), c.esperado);
    }
}

// The block hands back each column as the selection per row does: its type, scale, text in the
// connection's character set and length, NULLs; a name the selection gives twice read at its first
// column; a literal that looks like a parameter or a comment left as it is; the keys of every kind a
// step asks by.
TEST(LeitoresFilhos, TheBlockGivesTheColumnsOfTheSelectionPerRowAsItGivesThem) {
    Corrida corrida;
    const QStringList colunas = {
        QStringLiteral("D DATE"), QStringLiteral("H TIMESTAMP"), QStringLiteral("T VARCHAR(12)"),
        QStringLiteral("N INTEGER"), QStringLiteral("CURTO CHAR(3)"), QStringLiteral("TEXTO VARCHAR(40)"),
        QStringLiteral("VALOR NUMERIC(18,2)"), QStringLiteral("TAXA NUMERIC(9,4)"), QStringLiteral("PEQUENO SMALLINT"),
        QStringLiteral("GRANDE BIGINT"), QStringLiteral("DUPLO DOUBLE PRECISION"), QStringLiteral("DIA DATE"),
        QStringLiteral("MOMENTO TIMESTAMP"), QStringLiteral("LIGADO BOOLEAN"),
        QStringLiteral("UNICO VARCHAR(20) CHARACTER SET UTF8")};
    const QString dados = tabela(
        colunas, {QStringLiteral("'2019-03-01';'2019-03-01 08:30:00';'ÁGUA';1;'ab';'Saúde ção';-1234.56;0.0125;-7;"
                                 "9000000000;1.5;'2019-12-31';'2019-12-31 23:59:59';TRUE;'Ação'"),
                  QStringLiteral("'2019-03-01';'2019-03-01 08:30:00';'ÁGUA';2;-;-;-;-;-;-;-;-;-;-;-"),
                  QStringLiteral("'2019-03-02';'2019-03-02 00:00:00';'Z';3;'x';'';0;0;0;0;0;'2019-01-01';"
                                 "'2019-01-01 00:00:00';FALSE;'z'")});
    const QString porLinha =
        QStringLiteral("SELECT X.CURTO, X.TEXTO, X.VALOR, X.TAXA, X.PEQUENO, X.GRANDE, X.DUPLO, X.DIA, X.MOMENTO, "
                       "X.LIGADO, X.UNICO, X.VALOR * 2 AS DOBRO, X.N AS CURTO, X.TEXTO || '!' AS \"minúsculo\", "
                       "':D -- e /* :T' AS NOTA "
                       "FROM %1 X WHERE X.D = :D AND X.H = :H AND X.T = :T ORDER BY X.N")
            .arg(dados);
    const QStringList lidas = {QStringLiteral("CURTO"), QStringLiteral("TEXTO"), QStringLiteral("VALOR"),
                               QStringLiteral("TAXA"), QStringLiteral("PEQUENO"), QStringLiteral("GRANDE"),
                               QStringLiteral("DUPLO"), QStringLiteral("DIA"), QStringLiteral("MOMENTO"),
                               QStringLiteral("LIGADO"), QStringLiteral("UNICO"), QStringLiteral("DOBRO"), QStringLiteral("minúsculo"),
                               QStringLiteral("NOTA")};
    const FilhosRegistro filhos{
        .passo = [dados](const ContextoRegistros &) {
            return QStringLiteral("SELECT DISTINCT P.D, P.H, P.T FROM %1 P ORDER BY 1, 2, 3").arg(dados);
        },
        .parametros = [](const ContextoRegistros &) { return ParametrosRegistro(); },
        .chave = {QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("T")},
        .sqlPorLinha = porLinha,
        .ligacao = {{QStringLiteral("D"), QStringLiteral("D")},
                    {QStringLiteral("H"), QStringLiteral("H")},
                    {QStringLiteral("T"), QStringLiteral("T")}}};
    const QList<QList<Value>> chaves = {
        {QDate(2019, 3, 1), QDateTime(QDate(2019, 3, 1), QTime(8, 30), QTimeZone::utc()), QStringLiteral("ÁGUA")},
        {QDate(2019, 3, 2), QDateTime(QDate(2019, 3, 2), QTime(0, 0), QTimeZone::utc()), QStringLiteral("Z")}};
    // Each reading's rows, every column as its Value and decimals.
    const auto le = [&](bool todosPorLinha) {
        ContextoRegistros ctx{corrida.dm(), corrida.arquivo, corrida.consultas};
        ctx.passo = 1;
        ctx.leitoresFilhos->todosPorLinha = todosPorLinha;
        QList<QStringList> r;
        for (const QList<Value> &chave : chaves) {
            LinhaRegistro &l = ctx.filhos(filhos, chave,
                                          ParametrosRegistro()
                                              .add(QStringLiteral("D"), chave[0])
                                              .add(QStringLiteral("H"), chave[1])
                                              .add(QStringLiteral("T"), chave[2]));
            while (l.proxima()) {
                QStringList linha;
                for (const QString &c : lidas) {
                    const Value v = l.valor(c);
                    linha << QStringLiteral("%1:%2/%3:%4")
                                 .arg(c)
                                 .arg(int(v.type()))
                                 .arg(v.decimals())
                                 .arg(v.isNull() ? QStringLiteral("NULL") : v.toString());
                }
                r << linha;
            }
        }
        EXPECT_EQ(ctx.leitoresFilhos->lidosPorLinha(), 0);
        return r;
    };
    const QList<QStringList> porLinhaLidas = le(true), doBloco = le(false);
    ASSERT_EQ(porLinhaLidas.size(), 3);
    ASSERT_EQ(doBloco.size(), porLinhaLidas.size());
    for (qsizetype i = 0; i < porLinhaLidas.size(); ++i)
        for (qsizetype c = 0; c < lidas.size(); ++c)
            EXPECT_EQ(doBloco[i][c].toStdString(), porLinhaLidas[i][c].toStdString()) << "row " << i;
    // The texts as the selection per row gives them, their accents kept.
    EXPECT_TRUE(porLinhaLidas[0][1].endsWith(QStringLiteral(":Saúde ção"))) << porLinhaLidas[0][1].toStdString();
    EXPECT_TRUE(porLinhaLidas[0][10].endsWith(QStringLiteral(":Ação"))) << porLinhaLidas[0][10].toStdString();
}

} // namespace
