/*
 * Turns the choices of the generation form into a run and reports the outcome as values, leaving
 * the widgets to the caller. Input passes ValidaEntrada first, and the caller must do that,
 * because ExecutaGeracao does not repeat it. ExecutaGeracao then checks the registrations in the
 * database, renews the log and the summary and hands the period, code, path and mode to the
 * generator. The choices kept between sessions travel separately through LeIni and GravaIni, which
 * share one INI file. Nothing is held between calls except the constant month list.
 */
#include "record_files/forms/GeraArquivosEntrada.h"

#include "core/errors/TrataErros.h"
#include "core/modules/funcoes.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DialogService.h"
#include "record_files/generator/TDmGeraArquivos.h"

#include <QDir>
#include <QFileInfo>

namespace geraarquivos {

namespace {

// Tests the folder that would hold the file, not the file itself: for "C:/out/a.txt" it looks at
// "C:/out". The empty path is refused separately, since Qt would resolve it against the working
// directory, which exists. A path that names a folder also passes when its parent exists, so
// ValidaEntrada tests for that case itself.
bool pastaExiste(const QString &caminho) {
    const QString pasta = QFileInfo(caminho).absolutePath();
    return !caminho.isEmpty() && QFileInfo(pasta).isDir();
}

} // namespace

// Built on the first call and shared afterwards, so the reference stays valid. The position is the
// month less one: index 0 is January.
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

// The last day depends on the year as well as the month: months 1 to 2 of 2020 run from 01/01/2020
// to 29/02/2020, while in 2019 they end on 28/02. DiasDoMes takes the month first, then the year.
Periodo PeriodoMensal(int ano, int mesDe, int mesAte) {
    return {QDate(ano, mesDe, 1), QDate(ano, mesAte, DiasDoMes(mesAte, ano))};
}

// The tests run from the entity or group down to the months, and the first failure returns, so one
// message and one control to focus come back at a time. The consolidated mode needs no code and
// goes straight to the path.
Validacao ValidaEntrada(const Entrada &e) {
    if (e.modo == ModoEntidade && e.entidade.trimmed().isEmpty())
        return {false, QStringLiteral("Informe a entidade"), QStringLiteral("edEntidade"), false};
    if (e.modo == ModoGrupo && e.grupo.trimmed().isEmpty())
        return {false, QStringLiteral("Informe o grupo de entidades"), QStringLiteral("edGrupo"), false};
    const QString caminho = e.caminho.trimmed();
    if (caminho.isEmpty())
        return {false, QStringLiteral("Informe o caminho onde será gerado o arquivo!"),
                QStringLiteral("EdCaminho1"), false};
    // The only failure that asks for the path to be cleared; the others leave what was typed so it
    // can be completed.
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
    // The defaults of Validacao stand for success: ok is true and the texts are empty.
    return {};
}

// The entity and group modes share one form, such as "3-Nome Período: 01 - Janeiro à 03 - Março";
// the consolidated one ignores codigo and nome.
QString DetalheResumo(Modo modo, const QString &codigo, const QString &nome, const QString &mesDe,
                      const QString &mesAte) {
    const QString periodo = QStringLiteral(" Período: ") + mesDe + QStringLiteral(" à ") + mesAte;
    if (modo == ModoConsolidado)
        return QStringLiteral("Consolidado") + periodo;
    return codigo + QLatin1Char('-') + nome + periodo;
}

// Three sources of used natures are joined by UNION, which also drops repeats, so a nature found
// in several comes once. In the second, catec_ant takes precedence over CATEC whenever it is not
// null. A code counts as absent both when null and when empty.
QString SqlDespesasSemCodigoTCE() {
    return QStringLiteral(
        " SELECT A.CATEC, A.NOME, A.COD_TCE  FROM TABCATEC A   INNER JOIN DESDIS B ON (B.categoria = A.categoria "
        "AND b.grupo = a.grupo AND    b.modalidade = a.modalidade AND b.elemento = a.elemento AND a.desdobro = "
        "b.desdobro)  WHERE B.EXTRA = 'N'    AND ((A.COD_TCE IS NULL) or (A.COD_TCE = ''))  UNION   SELECT "
        "A.CATEC, A.NOME, A.COD_TCE  FROM TABCATEC A   INNER JOIN DESPES C ON (COALESCE(C.catec_ant, C.CATEC) = "
        "A.catec)  WHERE ((A.COD_TCE IS NULL) or (A.COD_TCE = ''))   UNION   SELECT A.CATEC, A.NOME, A.COD_TCE  "
        "FROM TABCATEC A   INNER JOIN condia_tce D ON (D.cdcatec = A.catec)  WHERE  d.cdcatec is not null    AND "
        "((A.COD_TCE IS NULL) or (A.COD_TCE = '')) ");
}

// The journal's code is compared with the table's code stripped of its dots and cut to ten
// characters: "1.1.1.2.01.00.00.00" is matched as "1112010000". Budget sheets are compared with
// the code as stored. Journal codes starting with 9999 are left out, so they never stop a run.
QString SqlReceitasSemCodigoTCE() {
    // The revenue codes a budget revenue sheet or the journal uses are each read once, as the sets of
    // their distinct codes, and joined to the revenue table: as a membership test of every revenue
    // code under an OR, the journal (which has no index on its code) was read whole once per code of
    // the revenue table, some 80 s for a year of 30,000 journal lines. The two sets meet the revenue
    // table by its key, so each of its rows comes once, as the membership test gave it, also one that
    // both sets name or one stored twice.
    return QStringLiteral(
        "SELECT A.CODRE, A.NOMRE, A.COD_TCE FROM RECTAB A "
        "JOIN (SELECT A1.PK_RECTAB AS PK FROM RECTAB A1 "
        "JOIN (SELECT DISTINCT B.CODRE FROM RECDIS B WHERE B.EXTRA = 'N') R ON R.CODRE = A1.CODRE "
        "UNION "
        "SELECT A2.PK_RECTAB FROM RECTAB A2 "
        "JOIN (SELECT DISTINCT C.CODRE FROM CONDIA_TCE C WHERE C.CODRE IS NOT NULL AND C.CODRE NOT LIKE '9999%') J "
        "ON J.CODRE = SUBSTRING(REPLACE(A2.CODRE, '.', '') FROM 1 FOR 10)) M ON M.PK = A.PK_RECTAB "
        "WHERE ((A.COD_TCE IS NULL) OR (A.COD_TCE = '')) ORDER BY 1");
}

// One query object serves the checks in turn, closed before each new selection is set. In each, a
// returned row means a failure and an empty result means the check passed.
bool VerificaCadastros(vesko::data::TFDConnection &conexao, int ano,
                       const std::function<void(const QString &etapa)> &etapa) {
    // The callback is optional, and calling an empty std::function would throw, hence the test.
    auto informa = [&etapa](const QString &texto) {
        if (etapa)
            etapa(texto);
    };
    vesko::data::TFDQuery q(QStringLiteral("QRAUX"), &conexao);
    q.setSQL(QStringLiteral(
        "SELECT TIPO, COUNT(*) FROM TABEMPRESA WHERE TIPO IN (1, 2) GROUP BY TIPO HAVING COUNT(*) > 1"));
    q.Open();
    if (!q.IsEmpty()) {
        vesko::ui::showMessageBox(
            QStringLiteral("Atenção"),
            QStringLiteral("Existe mais de uma entidade cadastrada incorretamente com o tipo \"1 - Câmara\" ou "
                           "\"2 - Prefeitura\". \r\rVerifique no cadastro de entidades e faça a correção."),
            vesko::ui::Icon::Information);
        return false;
    }
    // The court's 2019 layout carries its own codes of the natures and revenue codes.
    if (ano != 2019)
        return true;
    // Announces the empty stage before the dialog, so a wait window can close rather than stay up
    // behind the message. It answers false so that a failing check can return its result directly.
    auto atencao = [&informa](const QString &texto) {
        informa({});
        vesko::ui::dialogs().show({vesko::ui::MessageKind::MessageBox, QStringLiteral("Atenção!"), texto,
                                   vesko::ui::Icon::None, {vesko::ui::Button::Ok}});
        return false;
    };
    informa(QStringLiteral("Validando Despesas"));
    q.Close();
    q.setSQL(SqlDespesasSemCodigoTCE());
    q.Open();
    if (!q.IsEmpty())
        return atencao(QStringLiteral("É obrigatório fazer o correlacionamento das naturezas de despesa de acordo com a "
                                      "tabela do TCE. \rClique na opção \"Correlação Despesa\" no grupo \"Outros\" do "
                                      "menu lateral e faça as configurações."));
    informa(QStringLiteral("Validando Receitas"));
    q.Close();
    q.setSQL(SqlReceitasSemCodigoTCE());
    q.Open();
    if (!q.IsEmpty())
        return atencao(QStringLiteral("É obrigatório fazer o correlacionamento dos códigos de receita de acordo com a "
                                      "tabela do TCE. \rClique na opção \"Correlação Receita\" no grupo \"Outros\" do "
                                      "menu lateral e faça as configurações."));
    informa({});
    return true;
}

// The registrations are checked before anything is renewed, so a failed check leaves the previous
// log and summary as they were. Both are then recreated ahead of the generator's call, whose
// answer is returned unchanged.
bool ExecutaGeracao(IGeracao &gerador, vesko::data::TFDConnection &conexao, int ano, const Geracao &g,
                    const std::function<void(const QString &etapa)> &etapa) {
    if (!VerificaCadastros(conexao, ano, etapa))
        return false;
    RecriaLog(gerador.GetDataSourceLog());
    RecriaResumo(gerador.GetDataSourceGeracao(), DetalheResumo(g.modo, g.codigo, g.nome, g.mesDe, g.mesAte));
    // The mode goes as its number (0 entity, 1 group, 2 consolidated), so the values of Modo must
    // keep matching the generator's.
    return gerador.GeraCSVporEntidade(g.dtIni, g.DtFim, g.entidade, g.caminho, int(g.modo));
}

QString PerguntaFinal() {
    return QStringLiteral("Geração Finalizada!\rDeseja imprimir resumo da geração ?");
}

// The name is appended without a separator, so the folder has to arrive ending in one.
QString ArquivoIni() {
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VESKOQUVA.INI");
}

// The path is dropped when its folder is gone, but kept when only the file is missing, as the run
// creates it. The entity code is returned as stored, without a check.
Lembrado LeIni() {
    vesko::IniFile ini(ArquivoIni());
    Lembrado l;
    l.empresa = ini.readString(QStringLiteral("VESKO"), QStringLiteral("EMPRESA"), {});
    const QString caminho = ini.readString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), {});
    if (pastaExiste(caminho))
        l.caminho = caminho;
    return l;
}

// NOME and REFERENCIA are blanked on each save, and LeIni reads neither. The path is stored
// untested; its folder is checked on reading, since it may vanish in between.
void GravaIni(const QString &empresa, const QString &caminho) {
    vesko::IniFile ini(ArquivoIni());
    ini.writeString(QStringLiteral("VESKO"), QStringLiteral("EMPRESA"), empresa);
    ini.writeString(QStringLiteral("VESKO"), QStringLiteral("NOME"), {});
    ini.writeString(QStringLiteral("VESKO"), QStringLiteral("REFERENCIA"), {});
    ini.writeString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), caminho);
}

} // namespace geraarquivos
