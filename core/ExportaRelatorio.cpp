#include "core/ExportaRelatorio.h"

#include "core/TDM.h"
#include "platform/data/TDataSet.h"

#include <QDir>
#include <QFileInfo>

QString PastaComSeparador(const QString &pasta) {
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta;
    return pasta + u'/';
}

QString VerificaExportacao(const QString &pasta, const QString &arquivoDoc, int registros) {
    if (pasta.trimmed().isEmpty() || !QDir(pasta).exists())
        return QStringLiteral("Pasta não encontrada.\nVerifique!");
    if (registros <= 0)
        return QStringLiteral("Nenhuma informação encontrada.\nVerifique!");
    if (QFileInfo::exists(PastaComSeparador(pasta) + arquivoDoc + QStringLiteral(".csv")))
        return QStringLiteral("O arquivo já existe no caminho informado!");
    return {};
}

QString ExportaRelatorio(TDM &dm, const QString &pasta, const QString &arquivoDoc,
                         vesko::data::TDataSet &lista, bool pontoVirgula) {
    const QString recusa = VerificaExportacao(pasta, arquivoDoc, lista.Active() ? lista.RecordCount() : 0);
    if (!recusa.isEmpty())
        return recusa;
    struct VoltaAoInicio {
        vesko::data::TDataSet &ds;
        ~VoltaAoInicio() { ds.First(); }
    } volta{lista};
    lista.First();
    dm.SaveToCSV(PastaComSeparador(pasta), arquivoDoc + QStringLiteral(".csv"), lista, pontoVirgula);
    return QStringLiteral("Registro(s) exportado(s) com sucesso!");
}
