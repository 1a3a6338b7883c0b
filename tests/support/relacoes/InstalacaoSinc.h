#pragma once

// The installation a family of the SINC writers runs in (SINC and SINC-Contrata): a folder of its
// own with the program's QUVA.INI pointing at its data folder, the output folder, and a folder where
// the bytes of every file the run refuses are kept, as the run deletes a refused file and a relation
// that changes one must still be seen. The program's paths point at it while it lives.
#include <QString>
#include <QTemporaryDir>

namespace vesko::test::relacoes {

class InstalacaoSinc {
public:
    // `modelo`: the folder's name under the runner's working folder ("vesko-sinc-XXXXXX");
    // `familia`: how the failure to make it names the family.
    InstalacaoSinc(const QString &modelo, const QString &familia);
    ~InstalacaoSinc();
    InstalacaoSinc(const InstalacaoSinc &) = delete;
    InstalacaoSinc &operator=(const InstalacaoSinc &) = delete;

    // A folder of the installation, made if it is not there.
    QString pasta(const QString &nome) const;
    QString exe() const { return pasta(QStringLiteral("exe")); }
    QString saida() const { return pasta(QStringLiteral("saida")); }
    QString recusados() const { return pasta(QStringLiteral("recusados")); }

private:
    QTemporaryDir m_tmp;
};

} // namespace vesko::test::relacoes
