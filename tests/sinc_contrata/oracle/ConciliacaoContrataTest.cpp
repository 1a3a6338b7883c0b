// The SINC-Contrata contract and sanction files tie out with the contracts typed. For each seed a
// hostile set of rows is added: contracts of the same code in two entities (each entity numbers its
// own), signed in the period and outside it, with amounts up to 999,999,999.99; in some seeds a
// contract never signed, an amount or a year left NULL, or a sanction naming a code its entity has
// no contract of; sanctions naming their contract by its code. Plain queries over the base tables
// say which objects each file holds: every signed contract of the period once with its amount, every
// sanction of the period once. A contract never signed belongs to every run and is named there; it,
// a NULL amount or year, and a sanction whose contract is not found keep their file back. A failure
// prints the seed, the file and the key.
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
    bool plantaNulo = false, plantaSemAssinatura = false, plantaPerdida = false;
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
    switch (g.plantaSemAssinatura ? 0 : g.entre(1, 3)) {
    case 0:
        assinatura = QStringLiteral("NULL");
        g.plantaSemAssinatura = false;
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
    // The procurement the contract module links it to is typed (CONTRATO_XML): the process has no
    // procurement row.
    g.sql << QStringLiteral("INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, CONTRATO_XML, ANO, NUMLIC, EMPRESA, CODIF, "
                            "OBJETO, DTASSI, VIGENI, VIGENF, VALCON) VALUES (%1, '%2', 'CT-%1', 'PE9%6', %3, 'LX', %4, 10, "
                            "'Objeto | com ' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'quebra', %5, '%6-01-01', '%6-12-31', %7);")
                 .arg(k)
                 .arg(codigo, anoContrato)
                 .arg(entidade)
                 .arg(assinatura)
                 .arg(ano)
                 .arg(valor);
}

void sancao(Gerador &g, int ano) {
    const int k = ++g.chave;
    // The entity's own contracts by code; once in some seeds, a code the entity has none of.
    int entidade = g.entre(1, 2);
    if (g.porEntidade[entidade] == 0)
        entidade = 3 - entidade;
    int codigo = g.entre(1, g.porEntidade[entidade]);
    if (g.plantaPerdida) {
        codigo = g.porEntidade[entidade] + 1;
        g.plantaPerdida = false;
    }
    g.sql << QStringLiteral("INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMPROC, ANOPROC, NUMEDITAL, ANOEDITAL, CODPROC, "
                            "CRITERIO, FINALIDADE, OBJETO, VRINICIAL, DTSESSAO) VALUES (%1, %2, 'PE%1%3', '%1', %3, %1, %3, "
                            "'PE', 1, 3, 'Frota', 100.00, '%3-01-10');")
                 .arg(k)
                 .arg(entidade)
                 .arg(ano);
    g.sql << QStringLiteral("INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, CONTRATO, TIPO, NUMLEI, ANOLEI, DTNOTIF, "
                            "ESFERA) VALUES (%1, %1, 10, '%2/%3', 2, 8666, 1993, '%4-02-%5', 'M');")
                 .arg(k)
                 .arg(codigo)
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
    // The contracts first: the sanctions name their codes.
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
    g.plantaSemAssinatura = semente % 5 == 2;
    g.plantaPerdida = semente % 7 == 3;
    layouttest::LayoutRun r(ano, base(g, ano));
    // A contract belongs to the run of its entity and of the period it was signed in (the first
    // bimester here): those are the file's only conditions, so nothing else leaves a contract out.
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
        // A contract belongs to the period it was signed in: one never signed, to every run, which
        // names it.
        const qint64 semAssinatura =
            r.db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS WHERE DTASSI IS NULL")).toInt64();
        EXPECT_EQ(erros(r, QStringLiteral("DATA DE ASSINATURA DO CONTRATO NAO INFORMADA")), semAssinatura);
        if (semAssinatura > 0 || g.valorNulo || g.anoNulo) {
            EXPECT_TRUE(json.isEmpty()) << "a contract without date, amount or year keeps contrato.json back";
            if (g.valorNulo)
                EXPECT_GE(erros(r, QStringLiteral("VALOR NUMERICO NAO INFORMADO EM VALOR")), 1);
            if (g.anoNulo)
                EXPECT_GE(erros(r, QStringLiteral("VALOR NUMERICO NAO INFORMADO EM ANO_CONTRATO")), 1);
        } else if (livro.isEmpty()) {
            EXPECT_TRUE(json.isEmpty() || objetos(json).isEmpty());
        } else {
            ASSERT_FALSE(json.isEmpty()) << "signed contracts are delivered: "
                                         << r.sink.rows.value(0).ID.toStdString() << " "
                                         << r.sink.rows.value(0).ERRO.toStdString();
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
    // The sanctions' file: every sanction of the period once. A sanction reaches its contract by the
    // code within its procedure's entity (each entity numbers its own contracts); one whose code the
    // entity has no contract of is named and keeps the file back, and so, in the layout before 2024
    // (which names the contract by its year), does one whose contract has no year.
    {
        r.sink.rows.clear();
        ContrataArquivo layout(r.db.attachment(), ano == 2022 ? contratatest::arquivo2022(6) : contratatest::arquivo2024(12));
        const QByteArray json = r.gera(layout);
        // A sanction belongs to the run of its procedure's entity and of the period it was notified
        // in; a sanction is imposed in a procedure, so one is read through its procedure.
        const QString daSancao = QStringLiteral(
            "FROM VESKO_SANCOES S JOIN VESKO_PROCEDIMENTOS P ON P.PROCEDIMENTO = S.PROCEDIMENTO WHERE P.EMPRESA IN (1, 2)"
            " AND S.DTNOTIF >= DATE '%1-01-01' AND S.DTNOTIF < DATE '%1-03-01'")
                                     .arg(ano);
        // Its contract: the code within the procedure's entity, as each entity numbers its own.
        const QString contrato = QStringLiteral("FROM CONTRATOS C WHERE C.CODIGO = S.CONTRATO AND C.EMPRESA = P.EMPRESA");
        const qint64 todas = r.db.scalar(QStringLiteral("SELECT COUNT(*) ") + daSancao).toInt64();
        const qint64 perdidas =
            r.db.scalar(QStringLiteral("SELECT COUNT(*) ") + daSancao + QStringLiteral(" AND NOT EXISTS (SELECT 1 ") +
                        contrato + u')')
                .toInt64();
        const qint64 semAno = ano != 2022 ? 0
                                          : r.db.scalar(QStringLiteral("SELECT COUNT(*) ") + daSancao +
                                                        QStringLiteral(" AND EXISTS (SELECT 1 ") + contrato +
                                                        QStringLiteral(" AND C.ANO IS NULL)"))
                                                .toInt64();
        EXPECT_EQ(erros(r, QStringLiteral("CONTRATO DA SANCAO NAO ENCONTRADO")), perdidas);
        if (perdidas > 0 || semAno > 0)
            EXPECT_TRUE(json.isEmpty()) << layout.NomeArquivo().toStdString();
        else
            EXPECT_EQ(json.isEmpty() ? 0 : objetos(json).size(), todas)
                << layout.NomeArquivo().toStdString() << ": " << r.sink.rows.value(0).ID.toStdString() << " "
                << r.sink.rows.value(0).ERRO.toStdString();
    }
}

class ConciliacaoContrata : public testing::TestWithParam<int> {};

TEST_P(ConciliacaoContrata, EverySignedContractAndEverySanctionOnce) {
    for (int i = 0; i < kSementesPorShard; ++i)
        executaSemente(unsigned(GetParam() + i * kShards));
}

INSTANTIATE_TEST_SUITE_P(Sementes, ConciliacaoContrata, testing::Range(0, kShards));

} // namespace
