#pragma once

#include "support/Caminhos.h"
#include "sinc/layouts/LayoutTestSupport.h"
#include "sinc_contrata/files/ContrataArquivo.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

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

} // namespace contratatest
