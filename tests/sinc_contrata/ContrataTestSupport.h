#pragma once

#include "support/Caminhos.h"
#include "sinc/layouts/LayoutTestSupport.h"
#include "sinc_contrata/files/ContrataArquivo.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <initializer_list>

namespace contratatest {

inline QString goldenDir() {
    return vesko::test::testsDir("/sinc_contrata/golden/");
}

// A file of SINC-Contrata: it parses as strict JSON and equals tests/sinc_contrata/golden/<relative>
// byte for byte. On a difference the actual bytes are left under the system's temporary folder
// (vesko-golden-actual/contrata/<relative>) for reading, never as the expected file.
inline void confere(const QByteArray &atual, const QString &relativo) {
    QJsonParseError erro;
    QJsonDocument::fromJson(atual, &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError) << relativo.toStdString() << ": " << erro.errorString().toStdString();
    const QByteArray esperado = sinctest::readAll(goldenDir() + relativo);
    if (esperado.isEmpty())
        ADD_FAILURE() << "missing expected file " << relativo.toStdString();
    if (atual != esperado) {
        const QString caminho = QDir::temp().filePath(QStringLiteral("vesko-golden-actual/contrata/") + relativo);
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(atual);
        ADD_FAILURE() << "differs from golden " << relativo.toStdString() << "; actual in " << caminho.toStdString();
    }
}

// The layout of a file of 2024 on (0-based box) or of the years before.
inline const DefinicaoArquivo &arquivo2024(int box) {
    return arquivosContrata2024().at(box);
}
inline const DefinicaoArquivo &arquivo2022(int box) {
    return arquivosContrata2022().at(box);
}

// A value the court needs, taken away from a fixture's row (`seed`), and the error row that names it
// ("TIPO | ID | ERRO") in the file of 2024 on of that box.
struct Nomeado {
    const char *seed;
    int box;
    const char *erro;
};

// Each case's file is kept back (written, listed, deleted) and its error list holds the case's row.
inline void confereNomeados(int ano, const char *fixture, std::initializer_list<Nomeado> casos) {
    for (const Nomeado &c : casos) {
        SCOPED_TRACE(c.seed);
        layouttest::LayoutRun r(ano, QString::fromUtf8(fixture) + QString::fromUtf8(c.seed));
        ContrataArquivo layout(r.db.attachment(), ano >= 2024 ? arquivo2024(c.box) : arquivo2022(c.box));
        EXPECT_TRUE(r.gera(layout).isEmpty()) << "the file is kept back";
        EXPECT_EQ(r.status(), 0);
        QStringList erros;
        for (const SincErrorRow &e : r.sink.rows)
            erros << e.TIPO + QStringLiteral(" | ") + e.ID + QStringLiteral(" | ") + e.ERRO;
        EXPECT_TRUE(erros.contains(QString::fromUtf8(c.erro))) << erros.join(u'\n').toStdString();
    }
}

} // namespace contratatest
