#pragma once

#include "core/modules/PrincipalMA.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace in52test {

inline QByteArray le(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void grava(const QString &caminho, const QByteArray &bytes) {
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A local installation of 2025 without database: an executable folder whose QUVA.INI puts the
// fiscal year's data folder ("D", where the typed tables and VESKOQUVA.INI live) in `dados`, and a
// folder for the statement files.
class PastaDadosIN52 {
public:
    PastaDadosIN52() {
        const QString exe = tmp.path() + QStringLiteral("/exe");
        QDir().mkpath(exe);
        dados = tmp.path() + QStringLiteral("/base/ARQ2025/");
        saida = tmp.path() + QStringLiteral("/saida/");
        QDir().mkpath(dados);
        QDir().mkpath(saida);
        vesko::paths::setExecutableFolderForTests(exe);
        grava(exe + QStringLiteral("/QUVA.INI"),
              QByteArray("[QUVA]\r\nAno=2025\r\nCaminho_Base_Dados=") + tmp.path().toUtf8() + "/base/\r\n");
    }
    ~PastaDadosIN52() {
        vesko::paths::setExecutableFolderForTests({});
        ArquivoCSV.clear();
    }
    PastaDadosIN52(const PastaDadosIN52 &) = delete;
    PastaDadosIN52 &operator=(const PastaDadosIN52 &) = delete;

    // ArquivoCSV as the hub sets it for the item.
    QString arquivoDo(const QString &codigo) {
        ArquivoCSV = saida + codigo + QStringLiteral(".csv");
        return ArquivoCSV;
    }
    QString ini() const { return dados + QStringLiteral("VESKOQUVA.INI"); }

    QTemporaryDir tmp;
    QString dados, saida;
};

} // namespace in52test
