#include "reports_in46_in52/in52/computed/MembrosCalculadosIN52.h"

#include "platform/report/ReportDataSource.h"
#include "platform/sys/Currency.h"
#include "platform/sys/Errors.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/common/PrimeiroCadastro.h"
#include "reports_in46_in52/in46/TransferenciasECreditos.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"
#include "reports_in46_in52/journal/LinhaLivroDiario.h"

namespace {

using F = FormaCampo;

// The eight digits of a revenue nature: the first eight of its stored code without the dots. On the
// form the suite kept up to 2022, "1112.50.0.1.00" (four, two, one, one and two digits), these are its
// characters 1-4, 6-7, 9 and 11; the same rule reads the form of 2023 on, "1.1.1.2.50.0.1.01".
QString digitosReceita(const char *coluna) {
    return QStringLiteral("SUBSTRING(REPLACE(%1, '.', '') FROM 1 FOR 8)").arg(QString::fromLatin1(coluna));
}

// The deductions carry the nature they reduce; the court knows them under "9" and the nature's other
// seven digits, with the amount taken off the revenue.
QString digitosDeducao(const char *coluna) {
    return QStringLiteral("'9' || SUBSTRING(REPLACE(%1, '.', '') FROM 2 FOR 7)").arg(QString::fromLatin1(coluna));
}

// A revenue allocation (FICHA) and a nature (CODRE) stored twice are read once: their first rows.
QString natureza(const QString &codigo) {
    return PrimeiroCadastro(QStringLiteral("RECTAB"), QStringLiteral("T"), QStringLiteral("CODRE"), codigo);
}

QString sqlReceitas() {
    return QStringLiteral("SELECT ") + digitosReceita("R.CODRE") +
           QStringLiteral(" AS CODRE, T.NOMRE, SUM(E.VAREC) AS VALOR FROM RECDIS R INNER JOIN ") +
           natureza(QStringLiteral("R.CODRE")) +
           QStringLiteral(" INNER JOIN RECEIT E ON E.FICHA = R.FICHA WHERE R.CODRE NOT STARTING WITH '9' AND ") +
           PrimeiraLinha(QStringLiteral("RECDIS"), QStringLiteral("R"), QStringLiteral("FICHA")) +
           QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2");
}

QString sqlDeducoes() {
    return QStringLiteral("SELECT ") + digitosDeducao("D.CODRE") +
           QStringLiteral(" AS CODRE, T.NOMRE, -SUM(D.VALOR) AS VALOR FROM RECORC_DEDUCOES D INNER JOIN ") +
           natureza(QStringLiteral("D.CODRE")) + QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2");
}

// An allocation stored twice under its FICHA (the suite keeps no key on it) is read once: its
// first row.
const QString kAlocacaoUnica = PrimeiraLinha(QStringLiteral("DESDIS"), QStringLiteral("D"), QStringLiteral("FICHA"));

// A category without a row of its own in TABCATEC keeps its amount, with an empty name. A unit's
// category is one line, whose name comes from the budget lines that find one: a budget line whose
// parts were left blank never makes a second line of the same unit and category. The suite keeps no
// key on a category's or a project's code, so one stored twice has two rows: a line joins the first
// of them (its lowest key), never each, which would count the line's amounts twice.
// Only budget lines: an extra-budget line (EXTRA 'S': withholdings and deposits to pass on) has no
// category, and its commitments are no budget expense of the unit.
#define VESKO_LINHA_ORCAMENTARIA "D.EXTRA IS DISTINCT FROM 'S'"
QString despesaPorCategoria() {
    return QStringLiteral(
               "SELECT U.CODAUDESP, D.CATEC, MAX(C.NOME) AS NOME, SUM(P.VADEM) AS VALOR FROM DESDIS D "
               "INNER JOIN DESPES P ON P.FICHA = D.FICHA INNER JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO "
               "LEFT JOIN TABCATEC C ON C.PK_TABCATEC = (SELECT MIN(C2.PK_TABCATEC) FROM TABCATEC C2 WHERE "
               "C2.CATEGORIA = D.CATEGORIA AND C2.GRUPO = D.GRUPO AND C2.MODALIDADE = D.MODALIDADE "
               "AND C2.ELEMENTO = D.ELEMENTO AND C2.DESDOBRO = D.DESDOBRO) "
               "WHERE " VESKO_LINHA_ORCAMENTARIA " AND ") +
           kAlocacaoUnica + QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2");
}

#define VESKO_PRIMEIRO_PROJETO(p, d)                                                                            \
    "TABPROJATIV " p " ON " p ".PK_TABPROJATIV = (SELECT MIN(" p "2.PK_TABPROJATIV) FROM TABPROJATIV " p "2 " \
    "WHERE " p "2.PROJATIV = " d ".PROJATIV)"

QString dotacaoPorPrograma() {
    return QStringLiteral(
               "SELECT U.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, P.NOME, SUM(D.DOTAC) AS VALOR "
               "FROM DESDIS D INNER JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO INNER JOIN " VESKO_PRIMEIRO_PROJETO("P", "D") " "
               "WHERE ") +
           kAlocacaoUnica + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6");
}

// Each combination's amounts come from the allocations of its own unit (the budget lines whose CODLO
// is one of the unit's in TABUNIDADE): two units running the same programme and project each report
// what they were authorised and spent, not the whole municipality's.
QString sqlComparativo() {
    const QString daCombinacao = QStringLiteral(
        "S.FUNCAO IS NOT DISTINCT FROM C.FUNCAO AND S.SUBFUNCAO IS NOT DISTINCT FROM C.SUBFUNCAO "
        "AND S.PROGRAMA IS NOT DISTINCT FROM C.PROGRAMA AND S.PROJATIV IS NOT DISTINCT FROM C.PROJATIV "
        "AND S.CODLO IN (SELECT V.CODLO FROM TABUNIDADE V WHERE V.CODAUDESP IS NOT DISTINCT FROM "
        "C.CODAUDESP) AND ") + PrimeiraLinha(QStringLiteral("DESDIS"), QStringLiteral("S"), QStringLiteral("FICHA"));
    return QStringLiteral("SELECT C.CODAUDESP, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.NOME, "
                          "(SELECT COALESCE(SUM(S.DOTAC), 0) FROM DESDIS S WHERE %1 AND S.CREDITO IN ('ES', "
                          "'EX')) AS SUPLEMENTAR, "
                          "(SELECT COALESCE(SUM(S.DOTAC), 0) FROM DESDIS S WHERE %1 AND (S.CREDITO = 'OR' OR "
                          "S.DOTAC > 0)) "
                          "AS AUTORIZADO, "
                          "(SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E INNER JOIN DESDIS S ON S.FICHA = "
                          "E.FICHA WHERE %1) "
                          "AS REALIZADO "
                          "FROM (SELECT DISTINCT U.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
                          "P.NOME FROM DESDIS D "
                          "INNER JOIN " VESKO_PRIMEIRO_PROJETO("P", "D") " INNER JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON "
                          "U.CODLO = D.CODLO) C "
                          "ORDER BY 1, 2, 3, 4, 5, 6")
        .arg(daCombinacao);
}

QList<CampoCalculado> programa(std::initializer_list<const char *> valores) {
    QList<CampoCalculado> campos{
        {QStringLiteral("CODAUDESP"), F::Inteiro}, {QStringLiteral("FUNCAO"), F::Codigo},
        {QStringLiteral("SUBFUNCAO"), F::Codigo},  {QStringLiteral("PROGRAMA"), F::Codigo},
        {QStringLiteral("PROJATIV"), F::Codigo},   {QStringLiteral("NOME"), F::Texto}};
    for (const char *v : valores)
        campos.append({QString::fromLatin1(v), F::Valor});
    return campos;
}

// --- The values the lines read, each checked before the file is written ----------------------------

using in52::ValorExigido;

const QString kReceitas = QStringLiteral(
    "FROM RECDIS R JOIN RECEIT E ON E.FICHA = R.FICHA JOIN RECTAB T ON T.CODRE = R.CODRE "
    "WHERE R.CODRE NOT STARTING WITH '9'");
// The commitments and allocations that the lines per unit read: those of a unit of TABUNIDADE. A
// unit stored twice under one local code (CODLO) is one unit: the lines read each code with its
// court code once. Two units of different court codes on one local code leave an allocation of
// that code with no unit of its own: it is named and the file kept back.
const QString kEmpenhosDasUnidades = QStringLiteral(
    "FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO");
// The commitments D002B reads: those of the units' budget lines.
const QString kEmpenhosOrcamentariosDasUnidades = QStringLiteral(
    "FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA AND " VESKO_LINHA_ORCAMENTARIA " JOIN (SELECT DISTINCT "
    "CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO");
const QString kDotacoesDosProgramas = QStringLiteral(
    "FROM DESDIS D JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO JOIN " VESKO_PRIMEIRO_PROJETO("J", "D"));
const ValorExigido kUnidadeDeDoisCodigos = {
    QStringLiteral("Código único da unidade no Tribunal não informado (duas unidades no mesmo código local)"),
    QStringLiteral("SELECT DISTINCT 'unidade ' || D.CODLO FROM DESDIS D WHERE (SELECT COUNT(DISTINCT V.CODAUDESP) "
                   "FROM TABUNIDADE V WHERE V.CODLO = D.CODLO) > 1")};
const QString kCodigosDoPrograma = QStringLiteral(
    "(TRIM(COALESCE(D.FUNCAO, '')) = '' OR TRIM(COALESCE(D.SUBFUNCAO, '')) = '' OR "
    "TRIM(COALESCE(D.PROGRAMA, '')) = '')");

// A deduction's amount is what the budget forecast of it, as a revenue allocation's forecast is:
// none forecast is 0 there, as the suite's own revenue procedures take it. A receipt without amount
// is missing.
// The file's lines are the natures of RECTAB: a receipt whose allocation's nature is
// not there, or whose allocation is not, and a deduction whose nature is not there stay out of it,
// and are named.
QList<ValorExigido> exigidosD002A() {
    return {{QStringLiteral("Valor da receita não informado"),
             QStringLiteral("SELECT DISTINCT 'ficha ' || R.FICHA || ', lançamento ' || COALESCE(E.NLANC, E.PK_RECEIT) ") +
                 kReceitas + QStringLiteral(" AND E.VAREC IS NULL")},
            in52::ForaDoArquivo(
                QStringLiteral("Natureza da receita não cadastrada"),
                QStringLiteral("SELECT DISTINCT 'ficha ' || R.FICHA || ' (' || COALESCE(NULLIF(TRIM(R.CODRE), ''), "
                               "'sem natureza') || ')' FROM RECDIS R WHERE COALESCE(R.CODRE, '') NOT STARTING WITH '9' "
                               "AND NOT EXISTS(SELECT 1 FROM RECTAB T WHERE T.CODRE = R.CODRE) AND EXISTS(SELECT 1 FROM "
                               "RECEIT E WHERE E.FICHA = R.FICHA AND COALESCE(E.VAREC, 0) <> 0)")),
            in52::ForaDoArquivo(QStringLiteral("Lançamento de receita sem ficha de receita"),
                                QStringLiteral("SELECT DISTINCT 'lançamento ' || COALESCE(E.NLANC, E.PK_RECEIT) FROM RECEIT E "
                                               "WHERE COALESCE(E.VAREC, 0) <> 0 AND NOT EXISTS(SELECT 1 FROM RECDIS R "
                                               "WHERE R.FICHA = E.FICHA)")),
            in52::ForaDoArquivo(QStringLiteral("Natureza da dedução não cadastrada"),
                                QStringLiteral("SELECT DISTINCT 'dedução ' || COALESCE(NULLIF(TRIM(D.CODRE), ''), "
                                               "'sem natureza') FROM RECORC_DEDUCOES D WHERE COALESCE(D.VALOR, 0) <> 0 "
                                               "AND NOT EXISTS(SELECT 1 FROM RECTAB T WHERE T.CODRE = D.CODRE)"))};
}

// The lines per unit are those of the units of TABUNIDADE: a budget line of a unit not there stays
// out with what it committed (or was authorised), and is named.
QString semUnidade(const char *ficha) {
    return QStringLiteral("NOT EXISTS(SELECT 1 FROM TABUNIDADE V WHERE V.CODLO = %1.CODLO)").arg(QLatin1String(ficha));
}
const QString kOndeFicha = QStringLiteral(
    "'ficha ' || D.FICHA || ' (unidade ' || COALESCE(NULLIF(TRIM(D.CODLO), ''), 'não informada') || ')'");

QList<ValorExigido> exigidosD002B() {
    return {{QStringLiteral("Valor do empenho não informado"),
             QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA || ', empenho ' || COALESCE(P.NEMPG, P.PKEMP) ") +
                 kEmpenhosOrcamentariosDasUnidades + QStringLiteral(" WHERE P.VADEM IS NULL")},
            {QStringLiteral("Código da unidade no Tribunal não informado"),
             QStringLiteral("SELECT DISTINCT 'unidade ' || U.CODLO ") + kEmpenhosOrcamentariosDasUnidades +
                 QStringLiteral(" WHERE U.CODAUDESP IS NULL")},
            kUnidadeDeDoisCodigos,
            {QStringLiteral("Categoria econômica não informada"),
             QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA ") + kEmpenhosOrcamentariosDasUnidades +
                 QStringLiteral(" WHERE TRIM(COALESCE(D.CATEC, '')) = ''")},
            in52::ForaDoArquivo(QStringLiteral("Unidade orçamentária da ficha não cadastrada"),
                                QStringLiteral("SELECT DISTINCT ") + kOndeFicha +
                                    QStringLiteral(" FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA AND " VESKO_LINHA_ORCAMENTARIA
                                                   " WHERE COALESCE(P.VADEM, 0) <> 0 AND ") +
                                    semUnidade("D")),
            // A line whose mark of extra-budget was never given is the budget's until it says
            // otherwise: its commitments are written under its unit and category, and it is named.
            in52::ConfiraNoArquivo(QStringLiteral("Indicação de ficha extraorçamentária (EXTRA) não informada, lida como "
                                                  "orçamentária"),
                                   QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA ") + kEmpenhosOrcamentariosDasUnidades +
                                       QStringLiteral(" WHERE COALESCE(TRIM(D.EXTRA), '') NOT IN ('N', 'S') AND "
                                                      "COALESCE(P.VADEM, 0) <> 0 AND ") +
                                       kAlocacaoUnica)};
}

QList<ValorExigido> exigidosProgramas(bool comEmpenhos) {
    QList<ValorExigido> l{
        {QStringLiteral("Dotação não informada"),
         QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA ") + kDotacoesDosProgramas +
             QStringLiteral(" WHERE D.DOTAC IS NULL")},
        {QStringLiteral("Código da unidade no Tribunal não informado"),
         QStringLiteral("SELECT DISTINCT 'unidade ' || U.CODLO ") + kDotacoesDosProgramas +
             QStringLiteral(" WHERE U.CODAUDESP IS NULL")},
        {QStringLiteral("Função, subfunção ou programa não informado"),
         QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA ") + kDotacoesDosProgramas + QStringLiteral(" WHERE ") +
             kCodigosDoPrograma},
        kUnidadeDeDoisCodigos,
        // The lines are those of the units of TABUNIDADE and the projects of TABPROJATIV: a budget
        // line of neither stays out with its amounts, and is named; so is an extra-budget line that
        // carries an appropriation (the appropriations are summed whatever the line), and a line
        // classified under a programme without appropriation, whose line of 0,00 would be lost.
        in52::ForaDoArquivo(
            QStringLiteral("Unidade orçamentária ou projeto/atividade da ficha não cadastrado"),
            QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA || ' (unidade ' || COALESCE(NULLIF(TRIM(D.CODLO), ''), "
                           "'não informada') || ', projeto/atividade ' || COALESCE(NULLIF(TRIM(D.PROJATIV), ''), "
                           "'não informado') || ')' FROM DESDIS D WHERE (") +
                semUnidade("D") +
                QStringLiteral(" OR NOT EXISTS(SELECT 1 FROM TABPROJATIV J WHERE J.PROJATIV = D.PROJATIV)) AND "
                               "(COALESCE(D.DOTAC, 0) <> 0 OR TRIM(COALESCE(D.PROGRAMA, '')) <> ''") +
                (comEmpenhos ? QStringLiteral(" OR " VESKO_LINHA_ORCAMENTARIA " AND EXISTS(SELECT 1 FROM DESPES P WHERE "
                                              "P.FICHA = D.FICHA AND COALESCE(P.VADEM, 0) <> 0))")
                             : QStringLiteral(")")))};
    if (comEmpenhos) {
        // The supplementary column sums the lines typed as special or extraordinary credits: a line
        // with an amount and no kind of credit is in none but the authorised one.
        l.append(in52::ConfiraNoArquivo(
            QStringLiteral("Tipo do crédito da ficha não informado (fora dos créditos suplementares)"),
            QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA ") + kDotacoesDosProgramas + QStringLiteral(" WHERE ") +
                kAlocacaoUnica + QStringLiteral(" AND COALESCE(D.DOTAC, 0) <> 0 AND TRIM(COALESCE(D.CREDITO, '')) = ''")));
        l.append({QStringLiteral("Valor do empenho não informado"),
                  QStringLiteral("SELECT DISTINCT 'ficha ' || D.FICHA || ', empenho ' || COALESCE(P.NEMPG, P.PKEMP) ") +
                      kEmpenhosDasUnidades +
                      QStringLiteral(" JOIN " VESKO_PRIMEIRO_PROJETO("J", "D") " WHERE P.VADEM IS NULL")});
    }
    return l;
}

QList<ValorExigido> exigidosCAM02() {
    const QString convenios = QStringLiteral(
        "SELECT DISTINCT 'convênio ' || A.CONVENIO FROM CADCONV A JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
        "JOIN DESFOR C ON C.CODIF = A.CODIF_CONC JOIN DESFOR F ON F.CODIF = A.CODIF WHERE A.TIPO = '2' AND ");
    // An agreement without both registered parties or without a registered entity has no line, by
    // the file's rule: it is named.
    const QString semLinha = QStringLiteral("SELECT DISTINCT 'convênio ' || COALESCE(A.CONVENIO, A.PK_CADCONV) FROM "
                                            "CADCONV A WHERE A.TIPO = '2' AND ");
    return {in52::ForaDoArquivo(QStringLiteral("Concedente ou convenente do convênio não cadastrado"),
                                semLinha + QStringLiteral("(NOT EXISTS(SELECT 1 FROM DESFOR C WHERE C.CODIF = A.CODIF_CONC) OR "
                                                          "NOT EXISTS(SELECT 1 FROM DESFOR F WHERE F.CODIF = A.CODIF))")),
            in52::ForaDoArquivo(QStringLiteral("Entidade do convênio não cadastrada"),
                                semLinha + QStringLiteral("NOT EXISTS(SELECT 1 FROM TABEMPRESA T WHERE T.EMPRESA = A.EMPRESA)")),
            {QStringLiteral("Valor do convênio não informado"), convenios + QStringLiteral("A.VALOR IS NULL")},
            {QStringLiteral("Data do convênio não informada"), convenios + QStringLiteral("A.DATA IS NULL")},
            {QStringLiteral("Vencimento do convênio não informado"), convenios + QStringLiteral("A.DTVENC IS NULL")},
            {QStringLiteral("CNPJ do convenente não informado"),
             convenios + QStringLiteral("TRIM(COALESCE(F.INSMF, '')) = ''")}};
}

// CAM03 for the entity (%1) or all of them: a credit without amount, a credit without its decree,
// the allocation of a credited budget line (its kind of credit depends on it) without amount.
QList<ValorExigido> exigidosCAM03() {
    const QString creditos = QStringLiteral("SELECT DISTINCT 'ficha ' || A.FICHA || ', decreto ' || COALESCE(A.DECRETO, '') "
                                            "FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE ");
    return {{QStringLiteral("Valor do crédito não informado"), creditos + QStringLiteral("A.VALOR IS NULL%1")},
            {QStringLiteral("Número do decreto não informado"),
             creditos + QStringLiteral("A.VALOR > 0 AND TRIM(COALESCE(A.DECRETO, '')) = ''%1")},
            {QStringLiteral("Dotação não informada"), creditos + QStringLiteral("A.VALOR > 0 AND D.DOTAC IS NULL%1")},
            // A credit on no registered allocation, and for one entity an allocation without entity,
            // are in no entity's file.
            in52::ForaDoArquivo(QStringLiteral("Crédito em ficha não cadastrada"),
                                QStringLiteral("SELECT DISTINCT 'ficha ' || COALESCE(A.FICHA, '') || ', decreto ' || "
                                               "COALESCE(A.DECRETO, '') FROM DESALD A WHERE A.VALOR > 0 AND NOT "
                                               "EXISTS(SELECT 1 FROM DESDIS D WHERE D.FICHA = A.FICHA)")),
            in52::FichasSemEntidade(QStringLiteral("DESDIS"), true)};
}

vesko::Currency valor(const QVariant &v) {
    if (v.metaType() == QMetaType::fromType<vesko::Currency>())
        return v.value<vesko::Currency>();
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return vesko::Currency::fromInt(v.toLongLong());
    return vesko::Currency::fromDouble(v.toDouble());
}

QString texto(const QVariant &v) {
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

} // namespace

const QList<MembroCalculado> &MembrosCalculadosIN52() {
    static const QList<MembroCalculado> membros = [] {
        const QList<CampoCalculado> receita{{QStringLiteral("CODRE"), F::CodigoReceita},
                                            {QStringLiteral("NOMRE"), F::Texto},
                                            {QStringLiteral("VALOR"), F::Valor}};
        QList<MembroCalculado> l;
        // The deductions follow the revenues in the same file and have no placeholder of their own.
        l.append({QStringLiteral("D002A"),
                  QStringLiteral("TDM_UD002A"),
                  {{sqlReceitas(), receita}, {sqlDeducoes(), receita}},
                  QStringLiteral("0.0.0.0.00.0.0|0|0,00"),
                  true,
                  exigidosD002A()});
        l.append({QStringLiteral("D002B"),
                  QStringLiteral("TDM_UD002B"),
                  {{despesaPorCategoria(),
                    {{QStringLiteral("CODAUDESP"), F::Inteiro},
                     {QStringLiteral("CATEC"), F::Codigo},
                     {QStringLiteral("NOME"), F::Texto},
                     {QStringLiteral("VALOR"), F::Valor}}}},
                  QStringLiteral("0|0.0.00.00.00|0|0,00"),
                  false,
                  exigidosD002B()});
        l.append({QStringLiteral("D006"),
                  QStringLiteral("TDM_UD006"),
                  {{dotacaoPorPrograma(), programa({"VALOR"})}},
                  QStringLiteral("0|00|000|0000|0000|0|0,00"),
                  false,
                  exigidosProgramas(false)});
        l.append({QStringLiteral("D011"),
                  QStringLiteral("TDM_UD011"),
                  {{sqlComparativo(), programa({"SUPLEMENTAR", "AUTORIZADO", "REALIZADO"})}},
                  QStringLiteral("0|00|000|0000|0000|0|0,00|0,00|0,00"),
                  false,
                  exigidosProgramas(true)});
        // Every agreement of the database: no entity, vínculo or period.
        l.append({QStringLiteral("CAM02"),
                  QStringLiteral("TDM_CAM02"),
                  {{SqlTransferenciasVoluntarias(FiltroRelatorio(), false) + QStringLiteral(" ORDER BY 1, 3"),
                    {{QStringLiteral("CNPJ_CONCEDENTE"), F::Documento},
                     {QStringLiteral("CNPJ_CONVENENTE"), F::Texto},
                     {QStringLiteral("DATAINI"), F::Data},
                     {QStringLiteral("VALOR"), F::Valor},
                     {QStringLiteral("OBJETO"), F::Texto},
                     {QStringLiteral("DATAINI"), F::Data},
                     {QStringLiteral("DATAFIM"), F::Data},
                     {QStringLiteral("SITUACAO"), F::Texto}}}},
                  QStringLiteral("00000000000000|00000000000000|02/01/2017|0,00|0|02/01/2017|02/01/2017|0"),
                  true,
                  exigidosCAM02()});
        // The credits and their running appropriation are computed (CarregaCreditosAdicionais); without
        // a credit the file is empty.
        l.append({QStringLiteral("CAM03"),
                  QStringLiteral("TDM_DMT3_52"),
                  {{QString(),
                    {{QStringLiteral("Decreto"), F::Constante},
                     {QStringLiteral("DECRETO"), F::Inteiro},
                     {QStringLiteral("DATA"), F::Data},
                     {QStringLiteral("TIPOCREDITO"), F::Texto},
                     {QStringLiteral("VALOR"), F::Valor},
                     {QStringLiteral("SaldoIni"), F::Valor}}}},
                  QString(),
                  true,
                  exigidosCAM03()});
        return l;
    }();
    return membros;
}

const MembroCalculado &MembroCalculadoDoCodigo(const QString &codigo) {
    for (const MembroCalculado &m : MembrosCalculadosIN52())
        if (m.codigo == codigo)
            return m;
    throw vesko::Error(QStringLiteral("Item calculado desconhecido da IN 52/2017: %1").arg(codigo));
}

QStringList CamposDoRegistro(const QList<CampoCalculado> &campos,
                             const vesko::report::ReportDataSource &linha) {
    QStringList out;
    out.reserve(campos.size());
    for (const CampoCalculado &c : campos) {
        if (c.forma == F::Constante) {
            out << c.coluna;
            continue;
        }
        const QVariant v = linha.value(c.coluna);
        switch (c.forma) {
        case F::Texto:
            out << in52::CampoTexto(texto(v));
            break;
        case F::Codigo:
            out << in52::CampoTexto(texto(v).trimmed());
            break;
        case F::Inteiro:
            out << in52::CampoInteiro(v);
            break;
        case F::Valor:
            out << in52::CampoValorCalculado(valor(v));
            break;
        case F::Data:
            out << in52::CampoData(v);
            break;
        case F::CodigoReceita:
            out << CorteCodigo(texto(v), {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {7, 1}, {8, 1}});
            break;
        case F::Documento: {
            const QString documento = texto(v);
            out << (documento.trimmed().isEmpty() ? QStringLiteral("00000000000000")
                                                  : in52::CampoTexto(documento));
            break;
        }
        case F::Constante:
            break;
        }
    }
    return out;
}
