// The SINC-Contrata contract and sanction files tie out with the contracts typed. For each seed a
// hostile set of rows is added: contracts of the same code in two entities (each entity numbers its
// own), signed in the period, signed outside it and unsigned, with amounts up to 999,999,999.99, and
// in some seeds an amount or a year left NULL; sanctions naming a contract by its code. Plain
// queries over the base tables say which objects each file holds: every signed contract of the
// period once with its amount, every sanction once; an unsigned contract is listed and left out
// while the signed ones are delivered; a NULL amount or year is listed, a NULL amount keeps its
// file back. A failure prints the seed, the file and the key.
#include "sinc_contrata/ContrataTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr int kShards = 5;
constexpr int kSementesPorShard = 12; // 60 seeds, 30 per layout year

struct Gerador {
    explicit Gerador(unsigned semente) : rng(semente) {}
    std::mt19937 rng;
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
    QStringList sql;
    bool plantaNulo = false;
    bool valorNulo = false, anoNulo = false;
    int chave = 100;
    int porEntidade[3] = {0, 0, 0};
};

// One row of the shapes' table: a contract, or a sanction of an entity's procedure on a code.
void contrato(Gerador &g, int ano) {
    const int k = ++g.chave;
    const int entidade = g.entre(1, 2);
    // Each entity numbers its own contracts from 1: the two entities meet on the same codes.
    const QString codigo = QStringLiteral("%1/%2").arg(++g.porEntidade[entidade]).arg(ano % 100);
    QString assinatura;
    bool noPeriodo = false;
    switch (g.entre(0, 3)) {
    case 0:
        assinatura = QStringLiteral("NULL");
        break;
    case 1:
        assinatura = QStringLiteral("'%1-06-10'").arg(ano); // outside the first bimester
        break;
    default:
        assinatura = QStringLiteral("'%1-02-%2'").arg(ano).arg(g.entre(1, 28), 2, 10, QLatin1Char('0'));
        noPeriodo = true;
    }
    QString valor = g.entre(0, 5) == 0 ? QStringLiteral("999999999.99")
                                       : QStringLiteral("%1.%2").arg(g.entre(1, 99999)).arg(g.entre(10, 99));
    QString anoContrato = QString::number(ano);
    // A NULL only where the period's file reads it, once per seed.
    if (g.plantaNulo && noPeriodo && !g.valorNulo && !g.anoNulo) {
        if (g.entre(0, 1) == 0) {
            valor = QStringLiteral("NULL");
            g.valorNulo = true;
        } else {
            anoContrato = QStringLiteral("NULL");
            g.anoNulo = true;
        }
    }
    g.sql << QStringLiteral("INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, ANO, NUMLIC, EMPRESA, CODIF, OBJETO, DTASSI, "
                            "VIGENI, VIGENF, VALCON) VALUES (%1, '%2', 'CT-%1', %3, 'LX', %4, 10, 'Objeto | com ' || "
                            "ASCII_CHAR(13) || ASCII_CHAR(10) || 'quebra', %5, '%6-01-01', '%6-12-31', %7);")
                 .arg(k)
                 .arg(codigo, anoContrato)
                 .arg(entidade)
                 .arg(assinatura)
                 .arg(ano)
                 .arg(valor);
}

void sancao(Gerador &g, int ano) {
    const int k = ++g.chave;
    const int entidade = g.entre(1, 2);
    g.sql << QStringLiteral("INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMPROC, ANOPROC, NUMEDITAL, ANOEDITAL, CODPROC, "
                            "CRITERIO, FINALIDADE, OBJETO, VRINICIAL, DTSESSAO) VALUES (%1, %2, 'PE%1%3', '%1', %3, %1, %3, "
                            "'PE', 1, 3, 'Frota', 100.00, '%3-01-10');")
                 .arg(k)
                 .arg(entidade)
                 .arg(ano);
    g.sql << QStringLiteral("INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, CONTRATO, TIPO, NUMLEI, ANOLEI, DTNOTIF, "
                            "ESFERA) VALUES (%1, %1, 10, '%2/%3', 2, 8666, 1993, '%4-02-%5', 'M');")
                 .arg(k)
                 .arg(g.entre(1, 2))
                 .arg(ano % 100)
                 .arg(ano)
                 .arg(g.entre(1, 28), 2, 10, QLatin1Char('0'));
}

struct Forma {
    const char *nome;
    void (*gera)(Gerador &, int);
};
const Forma kFormas[] = {
    {"contrato de código repetido entre entidades, assinado, fora do período ou sem assinatura", &contrato},
    {"sanção que nomeia o contrato pelo código", &sancao},
};

QString base(Gerador &g, int ano) {
    g.sql << QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', "
                            "'12.345.678/0001-95');")
          << QStringLiteral("INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, PROCESSO, PROCESSO_ANO) "
                            "VALUES (1, 'LX', 99, '5/%1', %1);")
                 .arg(ano);
    for (const Forma &f : kFormas)
        for (int i = 0, n = g.entre(2, 5); i < n; ++i)
            f.gera(g, ano);
    return g.sql.join(u'\n');
}

QList<QJsonObject> objetos(const QByteArray &json) {
    QList<QJsonObject> l;
    for (const QJsonValue &v : QJsonDocument::fromJson(json).array())
        l << v.toObject();
    return l;
}

int erros(const layouttest::LayoutRun &r, const QString &erro) {
    int n = 0;
    for (const auto &row : r.sink.rows)
        n += row.ERRO == erro;
    return n;
}

void executaSemente(unsigned semente) {
    SCOPED_TRACE(testing::Message() << "semente " << semente);
    const int ano = semente % 2 == 0 ? 2022 : 2024;
    Gerador g(semente);
    g.plantaNulo = semente % 3 == 1;
    layouttest::LayoutRun r(ano, base(g, ano));
    const QString periodo = QStringLiteral("T.DTASSI >= DATE '%1-01-01' AND T.DTASSI < DATE '%1-03-01'").arg(ano);

    // contrato.json: every signed contract of the period once, with its amount.
    {
        ContrataArquivo layout(r.db.attachment(), ano == 2022 ? contratatest::arquivo2022(5) : contratatest::arquivo2024(9));
        const QByteArray json = r.gera(layout);
        QMap<QString, qint64> livro;
        for (const QString &row : r.db.rows(QStringLiteral("SELECT T.GANTOR, T.VALCON FROM CONTRATOS T WHERE T.EMPRESA IN "
                                                           "(1, 2) AND ") + periodo)) {
            const QStringList c = row.split(u'|');
            livro[c[0]] = c[1] == QLatin1String("<null>") ? -1 : std::llround(c[1].toDouble() * 100);
        }
        const qint64 semAssinatura =
            r.db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS WHERE DTASSI IS NULL")).toInt64();
        EXPECT_EQ(erros(r, QStringLiteral("DATA DE ASSINATURA DO CONTRATO NAO INFORMADA")), semAssinatura);
        if (g.valorNulo) {
            EXPECT_TRUE(json.isEmpty()) << "a contract without amount keeps contrato.json back";
            EXPECT_GE(erros(r, QStringLiteral("VALOR NUMERICO NAO INFORMADO EM VALOR")), 1);
        } else if (livro.isEmpty()) {
            EXPECT_TRUE(json.isEmpty() || objetos(json).isEmpty());
        } else {
            ASSERT_FALSE(json.isEmpty()) << "signed contracts are delivered";
            QMap<QString, int> vezes;
            for (const QJsonObject &o : objetos(json)) {
                const QString id = o.value(u"id_contrato").toString();
                ++vezes[id];
                EXPECT_TRUE(livro.contains(id)) << "contrato.json " << id.toStdString() << " fora do período";
                EXPECT_EQ(std::llround(o.value(u"valor").toDouble() * 100), livro.value(id))
                    << "contrato.json " << id.toStdString();
            }
            for (auto it = livro.cbegin(); it != livro.cend(); ++it)
                EXPECT_EQ(vezes.value(it.key()), 1) << "contrato.json " << it.key().toStdString();
        }
    }
    // The sanctions' file: every sanction of the period once (2024: those whose contract exists).
    {
        r.sink.rows.clear();
        ContrataArquivo layout(r.db.attachment(), ano == 2022 ? contratatest::arquivo2022(6) : contratatest::arquivo2024(12));
        const QByteArray json = r.gera(layout);
        const QString doContrato = QStringLiteral(
            "EXISTS (SELECT 1 FROM CONTRATOS C WHERE C.CODIGO = S.CONTRATO AND C.EMPRESA = P.EMPRESA)");
        const qint64 esperadas =
            r.db.scalar(QStringLiteral("SELECT COUNT(*) FROM VESKO_SANCOES S JOIN VESKO_PROCEDIMENTOS P "
                                       "ON P.PROCEDIMENTO = S.PROCEDIMENTO WHERE P.EMPRESA IN (1, 2) AND "
                                       "S.DTNOTIF >= DATE '%1-01-01' AND S.DTNOTIF < DATE '%1-03-01'%2")
                            .arg(ano)
                            .arg(ano == 2022 ? QString() : QStringLiteral(" AND ") + doContrato))
                .toInt64();
        EXPECT_EQ(json.isEmpty() ? 0 : objetos(json).size(), esperadas) << layout.NomeArquivo().toStdString();
    }
}

class ConciliacaoContrata : public testing::TestWithParam<int> {};

TEST_P(ConciliacaoContrata, EverySignedContractAndEverySanctionOnce) {
    for (int i = 0; i < kSementesPorShard; ++i)
        executaSemente(unsigned(GetParam() + i * kShards));
}

INSTANTIATE_TEST_SUITE_P(Sementes, ConciliacaoContrata, testing::Range(0, kShards));

} // namespace
