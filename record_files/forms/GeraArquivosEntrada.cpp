#include "record_files/forms/GeraArquivosEntrada.h"

#include "core/errors/TrataErros.h"
#include "core/modules/funcoes.h"
#include "platform/sys/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace geraarquivos {

namespace {

bool pastaExiste(const QString &caminho) {
    const QString pasta = QFileInfo(caminho).absolutePath();
    return !caminho.isEmpty() && QFileInfo(pasta).isDir();
}

} // namespace

const QStringList &Meses() {
    static const QStringList meses = {
        QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),    QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"),  QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro"),
    };
    return meses;
}

Periodo PeriodoAnual(int ano) {
    return {QDate(ano, 1, 1), QDate(ano, 12, 31)};
}

Periodo PeriodoMensal(int ano, int mesDe, int mesAte) {
    return {QDate(ano, mesDe, 1), QDate(ano, mesAte, DiasDoMes(mesAte, ano))};
}

Validacao ValidaEntrada(const Entrada &e) {
    if (e.modo == ModoEntidade && e.entidade.trimmed().isEmpty())
        return {false, QStringLiteral("Informe a entidade"), QStringLiteral("edEntidade"), false};
    if (e.modo == ModoGrupo && e.grupo.trimmed().isEmpty())
        return {false, QStringLiteral("Informe o grupo de entidades"), QStringLiteral("edGrupo"), false};
    const QString caminho = e.caminho.trimmed();
    if (caminho.isEmpty())
        return {false, QStringLiteral("Informe o caminho onde será gerado o arquivo!"),
                QStringLiteral("EdCaminho1"), false};
    if (!pastaExiste(caminho))
        return {false, QStringLiteral("Local para salvamento do Arquivo é invalido! Verifique!"),
                QStringLiteral("EdCaminho1"), true};
    // A folder without a file name would only fail when the file is created.
    if (caminho.endsWith(u'/') || QFileInfo(caminho).isDir() || QFileInfo(caminho).fileName().isEmpty())
        return {false, QStringLiteral("Informe o caminho onde será gerado o arquivo!"),
                QStringLiteral("EdCaminho1"), false};
    // An end before the start would give an empty file reported as a finished generation.
    if (e.mensal && e.mesAte < e.mesDe)
        return {false, QStringLiteral("O mês final não pode ser anterior ao mês inicial!"),
                QStringLiteral("CbMesAte"), false};
    return {};
}

QString DetalheResumo(Modo modo, const QString &codigo, const QString &nome, const QString &mesDe,
                      const QString &mesAte) {
    const QString periodo = QStringLiteral(" Período: ") + mesDe + QStringLiteral(" à ") + mesAte;
    if (modo == ModoConsolidado)
        return QStringLiteral("Consolidado") + periodo;
    return codigo + QLatin1Char('-') + nome + periodo;
}

QString ArquivoIni() {
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VESKOQUVA.INI");
}

Lembrado LeIni() {
    vesko::IniFile ini(ArquivoIni());
    Lembrado l;
    l.empresa = ini.readString(QStringLiteral("VESKO"), QStringLiteral("EMPRESA"), {});
    const QString caminho = ini.readString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), {});
    if (pastaExiste(caminho))
        l.caminho = caminho;
    return l;
}

void GravaIni(const QString &empresa, const QString &caminho) {
    vesko::IniFile ini(ArquivoIni());
    ini.writeString(QStringLiteral("VESKO"), QStringLiteral("EMPRESA"), empresa);
    ini.writeString(QStringLiteral("VESKO"), QStringLiteral("NOME"), {});
    ini.writeString(QStringLiteral("VESKO"), QStringLiteral("REFERENCIA"), {});
    ini.writeString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), caminho);
}

} // namespace geraarquivos
