#include "sinc/layouts/revenue/GeraReceitaOrcamentaria.h"

#include "core/components/DadosDespesa.h"
#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "platform/db/SqlPeriod.h"

namespace {

// Revenue codes of the court drop the leading category digits 7 and 8 (intra-budget revenue) for
// 1 and 2; the court's table has eight digits.
const QString kCodreMapeado =
    QStringLiteral("CASE SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 1) "
                   "WHEN '7' THEN '1' || SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 2 FOR 7) "
                   "WHEN '8' THEN '2' || SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 2 FOR 7) "
                   "ELSE SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8) END");

const QStringList kOrdem2025{"cnpj_ug",       "cod_receita_orcamentaria", "competencia",
                             "fonte_recurso", "tipo_lancamento_rec_orc",  "tipo_receita",
                             "valor"};
const QStringList kOrdem2023{"cnpj_ug",
                             "cod_receita_orcamentaria",
                             "tipo_lancamento_rec_orc",
                             "competencia",
                             "tipo_receita",
                             "fonte_recurso",
                             "valor"};

const QString kOrcamentaria = GeraReceitaOrcamentaria::FichaOrcamentaria(QStringLiteral("R"));
const QString kSemTipo = GeraReceitaOrcamentaria::FichaSemTipo(QStringLiteral("R"));

// The revenue-table row of a deduction's code (under D): a deduction is sent when a row of its code
// is valid ('S'); one whose rows say otherwise is left out, as the court's table no longer takes
// the code. A deduction whose code has no row, or whose rows leave the validity blank, is a real
// amount the suite holds: it stays in the file, named (SEMCADASTRO), and the file is refused.
QString codigoDaDeducao(const QString &porBanco) {
    return QStringLiteral("EXISTS (SELECT 1 FROM RECTAB W WHERE %1W.CODRE = D.CODRE AND W.VALIDO = 'S')").arg(porBanco);
}
QString deducaoSelecionada(const QString &porBanco) {
    return QStringLiteral("(%1 OR NOT EXISTS (SELECT 1 FROM RECTAB W WHERE %2W.CODRE = D.CODRE AND"
                          " COALESCE(TRIM(W.VALIDO), '') <> ''))")
        .arg(codigoDaDeducao(porBanco), porBanco);
}
QString deducaoSemCadastro(const QString &porBanco) {
    return QStringLiteral("CAST(CASE WHEN %1 THEN NULL WHEN EXISTS (SELECT 1 FROM RECTAB W WHERE %2W.CODRE = D.CODRE)"
                          " THEN 'validade do código de receita ' || TRIM(D.CODRE) ELSE COALESCE('código de receita ' ||"
                          " NULLIF(TRIM(D.CODRE), ''), 'código de receita da dedução da ficha ' || D.FICHA) END AS"
                          " VARCHAR(200))")
        .arg(codigoDaDeducao(porBanco), porBanco);
}
const QString kSemCadastroNulo = QStringLiteral("CAST(NULL AS VARCHAR(200))");

QString sql2025(const QString &ent) {
    // Receipts and reversals of a month are reported apart (posting kinds O and X), each group
    // only when it does not sum to zero.
    // Receipts keep their time of day: the period takes its last day whole.
    const QString periodo = vesko::db::wholeDays(QStringLiteral("A.DTLAN"), QStringLiteral("INICIO"), QStringLiteral("FIM"));
    const QString linhas = QStringLiteral(
        "SELECT T.CGC AS CNPJUG, REPLACE(R.FONTE_STN, '.', '') AS FONTE, %1 AS CODRE, "
        "LPAD(EXTRACT(MONTH FROM A.DTLAN), 2, '0') || EXTRACT(YEAR FROM A.DTLAN) AS COMPETENCIA, A.VAREC, "
        "IIF(A.VAREC IS NULL, A.NLANC, NULL) AS SEMVALOR, ") + kSemTipo + QStringLiteral(" AS SEMTIPO, ") +
        kSemCadastroNulo + QStringLiteral(" AS SEMCADASTRO "
        "FROM RECEIT A JOIN RECDIS R ON R.PK_RECDIS = A.FK_FICHA JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA "
        "WHERE ") + kOrcamentaria + QStringLiteral(" AND %2 AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510' "
        "AND ") + periodo + QStringLiteral("%3");
    const QString grupo =
        QStringLiteral("SELECT CNPJUG, FONTE, CODRE, '1' AS TIPORECEITA, '%1' AS TIPOLANC, COMPETENCIA, "
                       "CAST(SUM(VAREC) AS NUMERIC(14,2)) AS VAREC, MAX(SEMVALOR) AS SEMVALOR, MAX(SEMTIPO) AS SEMTIPO,"
                       " MAX(SEMCADASTRO) AS SEMCADASTRO FROM (%2) "
                       "GROUP BY CNPJUG, FONTE, CODRE, COMPETENCIA HAVING SUM(VAREC) <> 0 OR MAX(SEMVALOR) IS NOT NULL");
    const QString deducoes = QStringLiteral(
        "SELECT CNPJUG, FONTE, CODRE, '2' AS TIPORECEITA, TIPOLANC, COMPETENCIA, "
        "CAST(SUM(VAREC) AS NUMERIC(14,2)) AS VAREC, MAX(SEMVALOR) AS SEMVALOR, MAX(SEMTIPO) AS SEMTIPO,"
        " MAX(SEMCADASTRO) AS SEMCADASTRO FROM ("
        "SELECT T.CGC AS CNPJUG, REPLACE(R.FONTE_STN, '.', '') AS FONTE, "
        "SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8) AS CODRE, "
        "CASE WHEN A.VAREC > 0 THEN 'O' ELSE 'X' END AS TIPOLANC, "
        "LPAD(EXTRACT(MONTH FROM A.DTLAN), 2, '0') || EXTRACT(YEAR FROM A.DTLAN) AS COMPETENCIA, A.VAREC, "
        "IIF(A.VAREC IS NULL, A.NLANC, NULL) AS SEMVALOR, ") + kSemTipo + QStringLiteral(" AS SEMTIPO, ") +
        deducaoSemCadastro(QStringLiteral("W.DB = D.DB AND ")) + QStringLiteral(" AS SEMCADASTRO "
        "FROM RECEIT A") +
        sincfilhos::DeducaoDaReceita(QStringLiteral("D"), QStringLiteral("A"), true) +
        // A revenue ficha stored twice is read once: its deductions are not doubled.
        sincfilhos::PrimeiraQue(QStringLiteral("RECDIS"), QStringLiteral("R"), QStringLiteral("PK_RECDIS"),
                                QStringLiteral("%1.DB = D.DB AND %1.FICHA = D.FICHA"), false) +
        QStringLiteral(" JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA "
        "WHERE ") + kOrcamentaria + QStringLiteral(" AND (A.VAREC <> 0 OR A.VAREC IS NULL) AND D.CODRE_REF LIKE '9510%' AND ") +
        deducaoSelecionada(QStringLiteral("W.DB = D.DB AND ")) + QStringLiteral(" AND ") + periodo + QStringLiteral("%1) "
        "GROUP BY CNPJUG, FONTE, CODRE, TIPOLANC, COMPETENCIA HAVING SUM(VAREC) <> 0 OR MAX(SEMVALOR) IS NOT NULL");
    // A receipt without amount goes with the receipts, to be named and its file refused.
    return grupo.arg(QStringLiteral("O"),
                     linhas.arg(kCodreMapeado, QStringLiteral("(A.VAREC > 0 OR A.VAREC IS NULL)"), ent)) +
           QStringLiteral(" UNION ALL ") +
           grupo.arg(QStringLiteral("X"), linhas.arg(kCodreMapeado, QStringLiteral("A.VAREC < 0"), ent)) +
           QStringLiteral(" UNION ALL ") + deducoes.arg(ent);
}


// 2022 is 2023's statement, with the revenue codes as the suite keeps them (no intra-budget
// mapping).
QString sql2023e2024(int ano, const QString &ent) {
    const bool ano2023 = ano <= 2023;
    // 2023 reports every entity but a fund (TIPO 2) under the installation's CNPJ, read once from the
    // installation record as the other layouts read it (a join without a condition would multiply
    // the sums by the rows of CADCLI); 2024 joins the record by the database number.
    const QString cnpj =
        ano2023 ? sincfilhos::CnpjPeloTipo(QStringLiteral("T"), QStringLiteral("(SELECT FIRST 1 X.CGC FROM CADCLI X)"))
                : QStringLiteral("T.CGC");
    const QString fonte = ano2023 ? sincfilhos::CodigoDePartes(QStringLiteral("R.FONINDUSO || R.FONGRUPO"))
                                  : QStringLiteral("REPLACE(R.FONTE_STN, '.', '')");
    const QString cadcli = ano2023 ? QString() : sincfilhos::InstalacaoDoBanco(QStringLiteral("CADCLI"), QStringLiteral("R.DB"), false);
    const QString receita =
        QStringLiteral("SELECT CNPJUG, FONTE, CODRE, '1' AS TIPORECEITA, CAST(SUM(VAREC) AS NUMERIC(14,2)) "
                       "AS VAREC, MAX(SEMVALOR) AS SEMVALOR, MAX(SEMTIPO) AS SEMTIPO, MAX(SEMCADASTRO) AS SEMCADASTRO FROM ("
                       "SELECT %1 AS CNPJUG, %2 AS FONTE, %3 AS CODRE, A.MES AS VAREC, %6 AS SEMVALOR, %8 AS SEMTIPO, "
                       "CAST(NULL AS VARCHAR(200)) AS SEMCADASTRO "
                       "FROM (SELECT N.FICHA, MAX(N.MES) AS MES FROM RECEITA_NIVEL(:INICIO, :FIM) N GROUP BY N.FICHA) A"
                       "%7 JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA %4 "
                       "WHERE %9 AND (A.MES <> 0 OR %6 IS NOT NULL) AND "
                       "SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510'%5) "
                       "GROUP BY CNPJUG, FONTE, CODRE")
            .arg(cnpj, fonte,
                 ano == 2022 ? QStringLiteral("SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8)") : kCodreMapeado,
                 cadcli, ent,
                 // The database's sum of the period leaves a receipt without amount out: it is looked
                 // up apart, to be named, among the allocation's receipts of the period (walking the
                 // entry numbers in order for the first one would read every receipt per allocation).
                 QString(QStringLiteral("(SELECT MIN(X.NLANC + 0) FROM RECEIT X WHERE X.FICHA = A.FICHA AND "
                                        "X.VAREC IS NULL AND ") +
                         vesko::db::wholeDays(QStringLiteral("X.DTLAN"), QStringLiteral("INICIO"),
                                              QStringLiteral("FIM")) +
                         u')'),
                 // A revenue ficha stored twice is one ficha: the database's procedure gives it once
                 // per stored row, each with the ficha's whole collection, and each row would meet
                 // both stored rows.
                 sincfilhos::PrimeiraDoCadastro(QStringLiteral("RECDIS"), QStringLiteral("R"), QStringLiteral("PK_RECDIS"),
                                                QStringLiteral("FICHA"), QStringLiteral("A.FICHA")),
                 kSemTipo, kOrcamentaria);
    const QString deducoes =
        (QStringLiteral("SELECT CNPJUG, FONTE, CODRE, '2' AS TIPORECEITA, CAST(SUM(VAREC) * -1 AS "
                       "NUMERIC(14,2)) AS VAREC, MAX(SEMVALOR) AS SEMVALOR, MAX(SEMTIPO) AS SEMTIPO, MAX(SEMCADASTRO)"
                       " AS SEMCADASTRO FROM ("
                       "SELECT %1 AS CNPJUG, %2 AS FONTE, SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8) "
                       "AS CODRE, A.VAREC, IIF(A.VAREC IS NULL, A.NLANC, NULL) AS SEMVALOR, %6 AS SEMTIPO, ") +
         deducaoSemCadastro(QString()) +
         QStringLiteral(" AS SEMCADASTRO "
                       "FROM RECEIT A%8%5 "
                       "LEFT JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA %3 "
                       "WHERE %7 AND D.CODRE_REF LIKE '9510%' AND ") +
         deducaoSelecionada(QString()) + QStringLiteral(" AND ") +
         vesko::db::wholeDays(QStringLiteral("A.DTLAN"), QStringLiteral("INICIO"), QStringLiteral("FIM")) +
         QStringLiteral("%4) GROUP BY CNPJUG, FONTE, CODRE"))
            .arg(cnpj, fonte, cadcli, ent,
                 sincfilhos::PrimeiraDoCadastro(QStringLiteral("RECDIS"), QStringLiteral("R"), QStringLiteral("PK_RECDIS"),
                                                QStringLiteral("FICHA"), QStringLiteral("D.FICHA")),
                 kSemTipo, kOrcamentaria, sincfilhos::DeducaoDaReceita(QStringLiteral("D"), QStringLiteral("A")));
    return receita + QStringLiteral(" UNION ALL ") + deducoes;
}

} // namespace

GeraReceitaOrcamentaria::GeraReceitaOrcamentaria(vesko::data::TFDConnection &conexao, int ano)
    : m_sel(conexao), m_conexao(conexao), m_ano(ano) {
    if (ano != 2022) // the 2022 set shares this writer
        IndiceAnoSinc(ano);
}

QString GeraReceitaOrcamentaria::FichaOrcamentaria(const QString &alias) {
    return QStringLiteral("COALESCE(TRIM(%1.EXTRA), '') IN ('N', '')").arg(alias);
}

QString GeraReceitaOrcamentaria::FichaSemTipo(const QString &alias) {
    return QStringLiteral("IIF(COALESCE(TRIM(%1.EXTRA), '') = '', %1.FICHA, NULL)").arg(alias);
}

void GeraReceitaOrcamentaria::VerificaTipoDaFicha(SincWriterShell &shell, int SEQ, const QString &TIPO,
                                                  const QString &ficha) {
    sincdespesa::NomeiaFichaSemTipo(shell, SEQ, TIPO, true, ficha);
}

void GeraReceitaOrcamentaria::NomeiaReceitasSemCadastro(SincWriterShell &shell, vesko::data::TFDConnection &conexao,
                                                        int ano, bool extra) {
    SincConsulta receitas(conexao);
    NomeiaReceitasSemCadastro(shell, receitas, ano, extra);
}

void GeraReceitaOrcamentaria::NomeiaReceitasSemCadastro(SincWriterShell &shell, SincConsulta &receitas, int ano,
                                                        bool extra) {
    const SincRun &run = shell.run();
    SincParametros p;
    p.periodo(run);
    const bool desde2025 = ano >= 2025;
    const QString ficha = desde2025 ? QStringLiteral("B.PK_RECDIS = A.FK_FICHA")
                                    : QStringLiteral("B.PK_RECDIS = (SELECT MIN(X.PK_RECDIS) FROM RECDIS X WHERE X.FICHA ="
                                                     " A.FICHA)");
    const QString doTipo = extra ? QStringLiteral("B.EXTRA = 'S'") : FichaOrcamentaria(QStringLiteral("B"));
    // The deduction as the budget file reads it: its row of the deducted ficha, and that ficha.
    const QString porBanco = desde2025 ? QStringLiteral(" AND D.DB = A.DB") : QString();
    const QString deducaoIlegivel =
        extra ? QStringLiteral("1 = 0")
              : QStringLiteral("SUBSTRING(B.CODRE FROM 1 FOR 4) = '9510' AND NOT EXISTS (SELECT 1 FROM RECORC_DEDUCOES D"
                               " JOIN RECDIS R ON R.FICHA = D.FICHA%1 WHERE D.FICHA = A.FICHADEDUZ%2 AND D.CODRE_REF"
                               " STARTING WITH '9510')")
                    .arg(desde2025 ? QStringLiteral(" AND R.DB = D.DB") : QString(), porBanco);
    const QString semCodigo = extra ? QStringLiteral("1 = 0") : QStringLiteral("COALESCE(TRIM(B.CODRE), '') = ''");
    QString daExecucao;
    if (!run.consolidado) {
        const QString lista = p.entidades(run);
        // A ficha without entity is any run's; a receipt without ficha, the run's of the ficha of its
        // number, or any run's when no ficha has that number.
        daExecucao = QStringLiteral(" AND (E.EMPRESA IN %1 OR B.PK_RECDIS IS NOT NULL AND B.EMPRESA IS NULL OR"
                                    " B.PK_RECDIS IS NULL AND (NOT EXISTS (SELECT 1 FROM RECDIS F WHERE F.FICHA = A.FICHA)"
                                    " OR EXISTS (SELECT 1 FROM RECDIS F WHERE F.FICHA = A.FICHA AND F.EMPRESA IN %1)))")
                         .arg(lista);
    }
    const QString periodo =
        vesko::db::wholeDays(QStringLiteral("A.DTLAN"), QStringLiteral("INICIO"), QStringLiteral("FIM"));
    const QString sql =
        QStringLiteral("SELECT CAST(CASE WHEN B.PK_RECDIS IS NULL THEN 'ficha do lançamento ' || A.NLANC"
                       " WHEN E.EMPRESA IS NULL THEN 'entidade da ficha ' || B.FICHA"
                       " WHEN A.DTLAN IS NULL THEN 'data do lançamento ' || A.NLANC"
                       " WHEN %1 THEN 'código de receita da ficha ' || B.FICHA"
                       " ELSE 'dedução do lançamento ' || A.NLANC END AS VARCHAR(200)) AS SEMCADASTRO"
                       " FROM RECEIT A LEFT JOIN RECDIS B ON %2 LEFT JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"
                       " WHERE (A.VAREC <> 0 OR A.VAREC IS NULL) AND (A.DTLAN IS NULL OR %3)%7"
                       " AND (E.EMPRESA IS NULL OR %4 AND (A.DTLAN IS NULL OR %1 OR %5))%6"
                       " ORDER BY A.NLANC, A.PK_RECEIT")
            .arg(semCodigo, ficha, periodo, doTipo, deducaoIlegivel, daExecucao,
                 // Before 2023 a deduction names the deducted ficha in FICHADEDUZ, its FICHA no ficha of
                 // its own: the budget file reads it by that link.
                 ano < 2023 ? QStringLiteral(" AND A.FICHADEDUZ IS NULL") : QString());
    receitas.Abre(sql, p);
    for (receitas.First(); !receitas.atEnd(); receitas.next())
        shell.MovimentoSemCadastro(receitas.texto(u"SEMCADASTRO"));
}

QString GeraReceitaOrcamentaria::Sql(int ano, const QString &condicaoEntidades) {
    // The court imposes no order; the rows come by entity, code, source, month, type and kind, as a
    // reader of the file looks them up.
    const QString ordem =
        ano >= 2025 ? QStringLiteral(" ORDER BY 1, 3, 2, 6, 4, 5") : QStringLiteral(" ORDER BY 1, 3, 2, 4");
    return (ano >= 2025 ? sql2025(condicaoEntidades) : sql2023e2024(ano, condicaoEntidades)) + ordem;
}

SincSelection &GeraReceitaOrcamentaria::Seleciona(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    SincParametros valores;
    valores.periodo(run);
    const QString ent = valores.condicaoEntidades(run, QStringLiteral("R.EMPRESA"));
    m_sel.Abre(Sql(m_ano, ent), valores);
    NomeiaReceitasSemCadastro(shell, m_conexao, m_ano, false);
    return m_sel;
}

void GeraReceitaOrcamentaria::GravaRegistro(SincWriterShell &shell) {
    // A receipt of the group without amount: the sum would state the revenue short, or leave it out.
    sincdespesa::VerificaValor(shell, 10, QStringLiteral("RECEITA ORCAMENTARIA"),
                               QStringLiteral("Lançamento ") + m_sel.texto(u"SEMVALOR"), !m_sel.nulo(u"SEMVALOR"),
                               dadosdespesa::Movimento::Receita);
    VerificaTipoDaFicha(shell, 10, QStringLiteral("RECEITA ORCAMENTARIA"), m_sel.texto(u"SEMTIPO"));
    const vesko::Currency valor = m_sel.valor(u"VAREC");
    SincRegistro r;
    r.define("cnpj_ug", SincFormato::codigo(SomenteNumeros(m_sel.texto(u"CNPJUG")), 14));
    r.define("cod_receita_orcamentaria", SomenteNumeros(m_sel.texto(u"CODRE")));
    r.define("fonte_recurso", m_sel.texto(u"FONTE"));
    r.define("tipo_receita", m_sel.texto(u"TIPORECEITA"));
    r.define("valor", SincFormato::valorAbsoluto(valor));
    if (m_ano >= 2025) {
        r.define("competencia", m_sel.texto(u"COMPETENCIA"));
        r.define("tipo_lancamento_rec_orc", m_sel.texto(u"TIPOLANC"));
    } else {
        // Before 2025 the whole bimester is reported under its last month.
        const QDate fim = shell.run().periodo.fim;
        r.define("competencia", fim.toString(QStringLiteral("MMyyyy")));
        r.define("tipo_lancamento_rec_orc",
                 valor > vesko::Currency() ? QStringLiteral("O") : QStringLiteral("X"));
    }
    r.grava(shell, u"receita_orcamentaria", m_ano >= 2025 ? kOrdem2025 : kOrdem2023);
}
