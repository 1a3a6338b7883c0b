#pragma once

// What the 2022 layout tests share: the fixtures, a run of the 2022 generation routine on a fresh
// database through the program's own layout registration, and readers of its results.
#include "support/Caminhos.h"
#include "sinc/SincTestSupport.h"
#include "sinc/writer/SincLayouts.h"
#include "support/SincHeadlessRun.h"
#include "support/TestDatabase.h"

#include "platform/data/TFDConnection.h"

#include <QRegularExpression>

#include <initializer_list>
#include <memory>

namespace sinc2022test {

// The fixtures of tests/sinc/fixtures, joined in the given order.
inline QString semente(std::initializer_list<const char *> arquivos) {
    QString s;
    for (const char *f : arquivos)
        s += QString::fromUtf8(sinctest::readAll(vesko::test::testsDir("/sinc/fixtures/") + QLatin1String(f)));
    return s;
}

// The expense fixtures' commitment 4 (2022000004 in 2022, the demonstration's 4 in 2021) has a
// creditor without document and an unknown type, which refuse the other-commitments,
// other-liquidations and other-payments files; a test about something else gives it both.
inline QString credorETipoDoEmpenho4() {
    return QStringLiteral("UPDATE DESFOR SET INSMF = '529.982.247-25' WHERE CODIF = 12;\n"
                          "UPDATE DESPES SET TPEM = 'OR' WHERE PK_DESPES = 104;\n");
}

// The error rows as "SEQ TIPO | ID | ERRO".
inline QStringList linhas(const vesko::test::SincRunResult &r) {
    QStringList out;
    for (const auto &e : r.erros)
        out << QStringLiteral("%1 %2 | %3 | %4").arg(e.SEQ).arg(e.TIPO, e.ID, e.ERRO);
    return out;
}

// The status code of the run's file whose name ends so; -1 without a row.
inline int status(const vesko::test::SincRunResult &r, const QString &fim) {
    for (const auto &s : r.status)
        if (s.arquivo.endsWith(fim))
            return s.codigo;
    return -1;
}

// The values of one element of a file, in record order.
inline QStringList valores(const QString &caminho, const char *elemento) {
    const QString texto = QString::fromUtf8(sinctest::readAll(caminho));
    QStringList out;
    const QRegularExpression re(QStringLiteral("<%1>(.*)</%1>").arg(QLatin1String(elemento)));
    for (auto it = re.globalMatch(texto); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

class Geracao : public sinctest::Installation {
protected:
    vesko::test::SincRunRequest pedido(QStringList layouts, int bimestre = 1, const QString &grupo = QStringLiteral("1"),
                                       bool consolidado = false) const {
        vesko::test::SincRunRequest p;
        p.ano = 2022;
        p.bimestre = bimestre;
        p.grupo = grupo;
        p.consolidado = consolidado;
        p.pasta = outDir;
        p.hoje = QDate(2022, 7, 1);
        p.layouts = std::move(layouts);
        return p;
    }
    // The run on a new database of the seed.
    vesko::test::SincRunResult executa(const QString &seed, const vesko::test::SincRunRequest &p) {
        vesko::test::TestDatabase::Options o;
        o.seedSql = seed;
        db = std::make_unique<vesko::test::TestDatabase>(o);
        RegistraLayoutsSinc();
        vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
        conexao.Params() = db->settings();
        return vesko::test::executaSinc(p, conexao);
    }
    // The same run compared with the expected files of tests/sinc/golden/<dirGolden>.
    vesko::test::SincRunResult comparaGolden(const QString &seed, const vesko::test::SincRunRequest &p,
                                             const QString &dirGolden) {
        vesko::test::TestDatabase::Options o;
        o.seedSql = seed;
        vesko::test::TestDatabase base(o);
        return vesko::test::geraEComparaGolden(base, p, dirGolden);
    }
    QString arquivo(int bimestre, const char *nome) const {
        return outDir + QStringLiteral("/2022_%1_06346178000175_").arg(bimestre, 2, 10, QLatin1Char('0')) +
               QLatin1String(nome);
    }
    QStringList valores(int bimestre, const char *nome, const char *elemento) const {
        return sinc2022test::valores(arquivo(bimestre, nome), elemento);
    }

    std::unique_ptr<vesko::test::TestDatabase> db;
};

} // namespace sinc2022test
