// The children of a step's rows read from one selection per step: each row gets its own block, and
// the rows the step's selection cannot serve where it stands read their own selection per row.
#include "record_files/generator/FilhosRegistro.h"

#include "record_files/RecordFilesTestSupport.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/file/ArquivoRegistros.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// A step's selection as literal rows "ordem chave filho ambiguo" (filho "-" NULL: a row without
// children), in that order.
QString selecao(const char *linhas) {
    QStringList partes;
    for (const QString &l : QString::fromLatin1(linhas).split(u',', Qt::SkipEmptyParts)) {
        const QStringList c = l.simplified().split(u' ');
        partes << QStringLiteral("SELECT %1 AS ORDEM, %2 AS K, CAST(%3 AS INTEGER) AS FILHO, %4 AS AMBIGUO "
                                 "FROM RDB$DATABASE")
                      .arg(c[0], c[1], c[2] == QLatin1String("-") ? QStringLiteral("NULL") : c[2], c.value(3, "1"));
    }
    return QStringLiteral("SELECT * FROM (") + partes.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") ORDER BY 1, 2, 3");
}

// What each row asked for ("chave" or "chave/n", the row's record reading only n children; "|"
// a new step) got: its children, "p" before them when read by the selection per row (which gives
// the key times 100).
struct Caso {
    const char *nome;
    bool crescente;
    const char *linhas;
    const char *pedidos;
    const char *esperado;
};

const Caso kCasos[] = {
    {"cada linha o seu bloco", false, "1 10 1, 1 10 2, 2 20 3", "10 20", "1,2 3"},
    {"o registro lê parte do bloco", false, "1 10 1, 1 10 2, 2 20 3", "10/1 20", "1 3"},
    {"linha sem filhos", false, "1 10 -, 2 20 3", "10 20", " 3"},
    {"linhas iguais na ordem do passo, em outra ordem", false, "1 10 1, 1 11 2, 2 20 3", "11 10 20",
     "p1100 1 3"},
    {"linha repetida pelo passo", false, "1 10 1, 2 20 3", "10 10 20", "1 p1000 3"},
    {"linha que o passo não tem", false, "1 10 1, 2 20 3", "10 15 20", "1 p1500 3"},
    {"bloco sem ordem própria", false, "1 10 1 2, 1 10 2 2, 2 20 3", "10 20", "p1000 3"},
    {"um passo novo lê de novo", false, "1 10 1, 2 20 3", "10 20 | 10", "1 3 1"},
    {"crescente: blocos que ninguém pede", true, "0 10 1, 0 15 2, 0 20 3, 0 20 4", "10 20", "1 3,4"},
    {"crescente: chave sem bloco", true, "0 10 1, 0 20 3", "10 12 20", "1  3"},
    {"crescente: chave repetida ou menor", true, "0 10 1, 0 20 3", "10 20 20 15", "1 3 p2000 p1500"},
    {"crescente: bloco sem ordem própria", true, "0 10 1 2, 0 10 2 2, 0 20 3", "10 20", "p1000 3"},
};

TEST(LeitoresFilhos, EachRowReadsItsOwnBlockOrItsOwnSelection) {
    recordtest::Base base(QString{});
    RegistraArquivosRegistro();
    auto gerador = TGeracaoFactory::GetInstanciaDmGeracao(2019, base.conexao);
    auto &dm = static_cast<TDmGeraArquivos &>(*gerador);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ArquivoRegistros arquivo(buffer, AnoRegistros::find(2019)->codificacao);
    ConsultaRegistros consultas(base.conexao.attachment());
    const QString porLinha = QStringLiteral("SELECT CAST(:K AS INTEGER) * 100 AS FILHO FROM RDB$DATABASE");
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nome);
        const FilhosRegistro filhos{.sql = [sql = selecao(c.linhas)](const ContextoRegistros &) { return sql; },
                                    .parametros = [](const ContextoRegistros &) { return ParametrosRegistro(); },
                                    .ordem = c.crescente ? QStringList() : QStringList{QStringLiteral("ORDEM")},
                                    .chave = {QStringLiteral("K")},
                                    .marca = QStringLiteral("FILHO"),
                                    .crescente = c.crescente,
                                    .sqlPorLinha = porLinha,
                                    .ambiguo = QStringLiteral("AMBIGUO")};
        ContextoRegistros ctx{dm, arquivo, consultas};
        ctx.passo = 1;
        QStringList lidos;
        qint64 esperadosPorLinha = 0;
        for (const QString &pedido : QString::fromLatin1(c.pedidos).split(u' ')) {
            if (pedido == QLatin1String("|")) {
                ++ctx.passo;
                continue;
            }
            const qint64 chave = pedido.section(u'/', 0, 0).toLongLong();
            const int quantos = pedido.contains(u'/') ? pedido.section(u'/', 1).toInt() : 1000;
            LinhaRegistro &l = ctx.filhos(filhos, {chave}, ParametrosRegistro().add(QStringLiteral("K"), chave));
            QStringList bloco;
            for (int n = 0; n < quantos && l.proxima(); ++n)
                bloco << l.texto(QStringLiteral("FILHO"));
            const bool viaPorLinha = bloco.value(0).toLongLong() == chave * 100;
            esperadosPorLinha += viaPorLinha ? 1 : 0;
            lidos << (viaPorLinha ? QStringLiteral("p") : QString()) + bloco.join(u',');
        }
        EXPECT_EQ(lidos.join(u' ').toStdString(), c.esperado);
        EXPECT_EQ(ctx.leitoresFilhos->lidosPorLinha(), esperadosPorLinha);
    }
}

} // namespace
