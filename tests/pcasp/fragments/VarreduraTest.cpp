#include "MotoresFragmentos.h"

#include "pcasp/fragments/tables/Tabelas.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <set>

// Every text the fragment operations give, for every type of every table, one outside them, every
// kind and years on both sides of every boundary, prepared against the accounting schema in one
// attachment. A text that fails to prepare fails the sweep unless the list below names it, with the
// reason it is kept as the court's table gives it; a listed text that prepares fails too.

using pcasp::teste::MotoresFragmentos;
using namespace pcasp::tabelas;
using pcasp::LinhaFragmento;
using pcasp::TabelaFragmentos;

namespace {

// The tables the current-account fragments name besides the journal, joined as a caller would.
const char *kContaCorrenteDe = " FROM CONDIA_TCE LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
                               " LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND "
                               "VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO"
                               " LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA"
                               " LEFT JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA"
                               " LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO"
                               " LEFT JOIN CADCLI ON CADCLI.DB = CONDIA_TCE.DB"
                               " LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = CONDIA_TCE.FONGRUPO"
                               " LEFT JOIN DESFOR ON DESFOR.CODIF = CONDIA_TCE.CODIF"
                               " LEFT JOIN DESFOR DF_CONTR ON DF_CONTR.CODIF = CONDIA_TCE.CODIF"
                               " LEFT JOIN DESFOR DF_CONC ON DF_CONC.CODIF = CONDIA_TCE.CODIF"
                               " LEFT JOIN RECTAB ON RECTAB.CODRE = CONDIA_TCE.CODRE ";

const char *kMSCDe = " SUM(A.DEBIT) FROM CONDIA_TCE A LEFT JOIN CONPLA_TCE X ON X.BALCO = A.BALCO"
                     " LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO ";

// Texts kept as the court's tables give them although they do not prepare on their own.
const QMap<QString, QString> &falhasEsperadas() {
    static const QMap<QString, QString> lista{
        // A key of one column joined with ||, which a caller may put in its select list as is.
        {QStringLiteral("PE type 0 G"), QStringLiteral("the joined key ends with its select alias AS ISF")},
        // The key holds sub-selects; Firebird does not match those between the select list and
        // GROUP BY, so a caller groups by position.
        {QStringLiteral("PB type 4 G"), QStringLiteral("a key with sub-selects")},
        // Seven levels come only before 2018, when no MSC was sent: the closing join alone names the
        // D of a level-count join that those years do not give.
        {QStringLiteral("MSC GO 2017 type 6"),
         QStringLiteral("the closing join without its level-count join")},
    };
    return lista;
}

struct Construtor {
    const char *uf; // the chart state that reaches the builder
    const TabelaFragmentos &tabela;
    bool anoTexto;
};

const Construtor construtores[] = {
    {"AC", TabelaContaCorrenteAC, false}, {"AM", TabelaContaCorrenteAM, false},
    {"BA", TabelaContaCorrenteBA, false}, {"MT", TabelaContaCorrenteMT, true},
    {"MG", TabelaContaCorrenteMG, false}, {"MS", TabelaContaCorrenteMS, false},
    {"PA", TabelaContaCorrentePA, false}, {"PB", TabelaContaCorrentePB, false},
    {"PR", TabelaContaCorrentePR, false}, {"PE", TabelaContaCorrentePE, false},
    {"PI", TabelaContaCorrentePI, false}, {"RO", TabelaContaCorrenteRO, false},
    {"RR", TabelaContaCorrenteRR, false}, {"SE", TabelaContaCorrenteSE, false},
    {"SP", TabelaContaCorrenteSP, false}, {"MA", TabelaContaCorrentePadrao, false},
};

// The years on both sides of each boundary of a table, and a few more.
QStringList anosDe(const TabelaFragmentos &t, bool anoTexto) {
    if (anoTexto)
        return {QStringLiteral("2015"), QStringLiteral(" 2015"), QStringLiteral("2016"),
                QStringLiteral("2025")};
    std::set<int> anos{2014, 2016, 2017, 2019, 2022, 2025};
    for (int i = 0; i < t.nLinhas; ++i) {
        const LinhaFragmento &l = t.linhas[i];
        if (l.anoDe != pcasp::AnoMin)
            anos.insert({l.anoDe - 1, l.anoDe});
        if (l.anoAte != pcasp::AnoMax)
            anos.insert({l.anoAte, l.anoAte + 1});
    }
    QStringList texto;
    for (int a : anos)
        texto << QString::number(a);
    return texto;
}

std::set<int> tiposDe(const TabelaFragmentos &t) {
    std::set<int> tipos{-1};
    for (int i = 0; i < t.nLinhas; ++i)
        for (int j = 0; j < t.linhas[i].nTipos; ++j)
            tipos.insert(t.linhas[i].tipos[j]);
    tipos.insert(*tipos.rbegin() + 1);
    return tipos;
}

QStringList classesDe(const TabelaFragmentos &t) {
    QStringList classes{QStringLiteral("X")};
    for (int i = 0; i < 6 && t.classes[i]; ++i)
        classes << QLatin1String(t.classes[i]);
    return classes;
}

class Varredura : public ::testing::Test {
protected:
    // The statement of each distinct text, with the first request that gave it.
    QMap<QString, QString> sentencas;

    void adiciona(const QString &sql, const QString &pedido) {
        if (!sentencas.contains(sql))
            sentencas.insert(sql, pedido);
    }

    void contaCorrente(MotoresFragmentos &motores) {
        for (const Construtor &c : construtores) {
            const QStringList anos = anosDe(c.tabela, c.anoTexto);
            const std::set<int> tipos = tiposDe(c.tabela);
            const QStringList classes = classesDe(c.tabela);
            for (const QString &ano : anos) {
                const auto motor = motores.motor(QLatin1String(c.uf), ano);
                if (motor->UFPlano() != QLatin1String(c.uf))
                    continue; // the year takes another chart
                for (int tipo : tipos)
                    for (const QString &classe : classes) {
                        const QVariant r = motor->ContaCorrente(tipo, classe);
                        if (r.typeId() != QMetaType::QString || r.toString().isEmpty())
                            continue;
                        const QString f = r.toString();
                        const QString pedido =
                            QStringLiteral("%1 type %2 %3").arg(QLatin1String(c.uf)).arg(tipo).arg(classe);
                        if (classe == u"G" || classe == u"TCEG")
                            adiciona(QStringLiteral("SELECT %1, COUNT(*)%2GROUP BY %1")
                                         .arg(f, QLatin1String(kContaCorrenteDe)),
                                     pedido);
                        else
                            adiciona(QStringLiteral("SELECT %1%2").arg(f, QLatin1String(kContaCorrenteDe)),
                                     pedido);
                    }
            }
        }
    }

    void msc(MotoresFragmentos &motores) {
        const std::pair<const char *, const char *> motoresMSC[] = {
            {"MA", "2018"}, {"AC", "2018"}, {"BA", "2018"}, {"RS", "2018"}, {"MA", "2019"}, {"PB", "2019"},
            {"GO", "2019"}, {"BA", "2019"}, {"RS", "2019"}, {"MA", "2020"}, {"PA", "2020"}, {"PB", "2021"},
            {"GO", "2020"}, {"MS", "2021"}, {"BA", "2021"}, {"RS", "2021"}, {"MA", "2025"}, {"PA", "2025"},
            {"PB", "2025"}, {"GO", "2025"}, {"MS", "2025"}, {"BA", "2025"}, {"RS", "2025"}, {"GO", "2017"},
        };
        for (const auto &[uf, ano] : motoresMSC) {
            const auto motor = motores.motor(QLatin1String(uf), QLatin1String(ano));
            for (int tipo = -1; tipo <= 10; ++tipo) {
                const QVariant s = motor->CamposMSC(tipo, QStringLiteral("S"));
                if (!s.isValid())
                    continue;
                adiciona(
                    QStringLiteral("SELECT A.UG, A.BALCO, %1%2%3 GROUP BY A.UG, A.BALCO %4")
                        .arg(s.toString(), QLatin1String(kMSCDe),
                             motor->CamposMSC(tipo, QStringLiteral("L")).toString(),
                             motor->CamposMSC(tipo, QStringLiteral("G")).toString()),
                    QStringLiteral("MSC %1 %2 type %3").arg(QLatin1String(uf), QLatin1String(ano)).arg(tipo));
            }
        }
        for (const char *ano : {"2021", "2022", "2024", "2025"}) {
            const auto motor = motores.motor(QStringLiteral("MA"), QLatin1String(ano));
            for (int tipo = -1; tipo <= 10; ++tipo) {
                const QVariant s = motor->CamposMSCFonro(tipo, QStringLiteral("S"));
                if (!s.isValid())
                    continue;
                adiciona(QStringLiteral("SELECT A.UG, A.BALCO, %1%2%3 GROUP BY A.UG, A.BALCO %4")
                             .arg(s.toString(), QLatin1String(kMSCDe),
                                  motor->CamposMSCFonro(tipo, QStringLiteral("L")).toString(),
                                  motor->CamposMSCFonro(tipo, QStringLiteral("G")).toString()),
                         QStringLiteral("FON %1 type %2").arg(QLatin1String(ano)).arg(tipo));
            }
        }
    }

    void prepara(MotoresFragmentos &motores) {
        vesko::db::Transaction tr(motores.banco().attachment(), vesko::db::Transaction::Mode::ReadOnly);
        QMap<QString, QString> falhas;
        for (auto it = sentencas.cbegin(); it != sentencas.cend(); ++it) {
            try {
                vesko::db::Statement st(tr, it.key());
            } catch (const vesko::db::DatabaseError &e) {
                falhas.insert(it.value(), e.message());
            }
        }
        for (auto it = falhas.cbegin(); it != falhas.cend(); ++it)
            EXPECT_TRUE(falhasEsperadas().contains(it.key()))
                << it.key().toStdString() << ": " << it.value().toStdString() << "\n"
                << sentencas.key(it.key()).toStdString();
        for (auto it = falhasEsperadas().cbegin(); it != falhasEsperadas().cend(); ++it)
            EXPECT_TRUE(falhas.contains(it.key())) << "prepares now: " << it.key().toStdString();
    }
};

} // namespace

TEST_F(Varredura, EveryFragmentPreparesAgainstTheSchema) {
    MotoresFragmentos motores;
    contaCorrente(motores);
    msc(motores);
    EXPECT_GT(sentencas.size(), 400);
    prepara(motores);
}
