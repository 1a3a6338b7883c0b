#include "sinc/layouts/revenue/GeraBalancete.h"

#include "platform/data/TFDConnection.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincConsulta.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "platform/sys/Errors.h"
#include "platform/sys/FileErrors.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincXmlFile.h"

#include <QFile>

#include <cerrno>

namespace {

const QStringList kOrdem2025{"ano_restos_pagar",     "atributo_superavit",
                             "cod_acompanhamento",   "cod_conta_contabil",
                             "cod_natureza_receita", "cod_natureza_despesa_completo",
                             "divida_consolidada",   "fonte_recurso",
                             "funcao_subfuncao",     "mes",
                             "poder_orgao",          "saldo_final",
                             "saldo_inicial"};
const QStringList kOrdemAte2024{"mes",
                                "cod_conta_contabil",
                                "poder_orgao",
                                "atributo_superavit",
                                "divida_consolidada",
                                "fonte_recurso",
                                "cod_acompanhamento",
                                "cod_natureza_receita",
                                "cod_natureza_despesa_completo",
                                "funcao_subfuncao",
                                "ano_restos_pagar",
                                "saldo_inicial",
                                "saldo_final"};

// The journal lines of the listed entities up to the last month's end, each with its account and
// attribute combination, its balance in the account's nature, the month it falls in (FAIXA: 0 before
// the first month, k in the k-th) and whether it opens the year (ABERTURA), in the columns
// SaldosDoBalancete sums. No grouping and no order: the rows are summed as they come.
QString linhas(int ano, int primeiroMes, int ultimoMes, const QString &entidades) {
    const bool a2023 = ano == 2023;
    const QString T = a2023 ? QStringLiteral("P.TAG") : QStringLiteral("CAST(X.TIPO_MATRIZ AS INTEGER)");
    const auto se = [&](const char *tipos, const QString &valor) {
        return QStringLiteral("CASE WHEN %1 IN (%2) THEN %3 END").arg(T, QLatin1String(tipos), valor);
    };
    const QString fp = a2023 ? QStringLiteral("COALESCE(P.IDENTIFICADOR_SUP_FINAN, M.ISF)")
                             : QStringLiteral("COALESCE(M.ISF, X.ISF, P.IDENTIFICADOR_SUP_FINAN)");
    const QString fr =
        a2023 ? QStringLiteral(
                    "COALESCE(M.FONINDUSO, SUBSTRING(M.FONTE_STN FROM 1 FOR 1)) || "
                    "CASE WHEN CHAR_LENGTH(M.FONGRUPO) = 3 THEN M.FONGRUPO ELSE RIGHT(M.FONTE_STN, 3) END")
              : QStringLiteral(
                    "CASE WHEN COALESCE(M.FONTE_STN, '') <> '' THEN REPLACE(M.FONTE_STN, '.', '') ELSE "
                    "CASE WHEN COALESCE(M.FONINDUSO, '0') = '0' THEN '1' ELSE M.FONINDUSO END || "
                    "CASE WHEN COALESCE(M.FONGRUPO, '0') = '0' THEN '500' ELSE M.FONGRUPO END END");
    const QString nr = QStringLiteral(
        "CASE SUBSTRING(M.CODRE FROM 1 FOR 1) WHEN '7' THEN '1' || SUBSTRING(M.CODRE FROM 2 FOR 10) "
        "WHEN '8' THEN '2' || SUBSTRING(M.CODRE FROM 2 FOR 10) ELSE M.CODRE END");
    // The balance in the account's nature; an account without one by its class.
    const QString saldo =
        QStringLiteral("CASE WHEN P.D_C = 'D' THEN COALESCE(M.DEBIT, 0) - COALESCE(M.CREDI, 0) "
                       "WHEN P.D_C = 'C' THEN COALESCE(M.CREDI, 0) - COALESCE(M.DEBIT, 0) "
                       "WHEN SUBSTRING(M.BALCO FROM 1 FOR 1) IN ('1', '3', '5', '7') THEN COALESCE(M.DEBIT, "
                       "0) - COALESCE(M.CREDI, 0) "
                       "ELSE COALESCE(M.CREDI, 0) - COALESCE(M.DEBIT, 0) END");
    QString faixa = QStringLiteral("CASE");
    for (int m = primeiroMes; m <= ultimoMes; ++m)
        faixa += QStringLiteral(" WHEN M.DATAE < :INI%1 THEN %2").arg(m).arg(m - primeiroMes);
    faixa += QStringLiteral(" ELSE %1 END").arg(ultimoMes - primeiroMes + 1);
    return QStringLiteral(
               "SELECT M.BALCO, E.CONTA_MATRIZ AS PO, %1 AS FP, %2 AS DC, %3 AS FR, %4 AS CO, %5 AS NR, "
               "%6 AS ND, %7 AS FS, %8 AS AI, %9 AS SALDO, "
               // A line with neither debit nor credit would state the balance short: named, and the
               // file refused. A line with one of the two is read with 0 on the other side.
               "IIF(M.DEBIT IS NULL AND M.CREDI IS NULL, M.PK_CONDIA_TCE, NULL) AS SEMVALOR, %10 AS SEMCONTA, ")
               .arg(se("2, 3, 4, 8", fp), se("3, 8", QStringLiteral("COALESCE(M.DIVIDACONSOLIDADA, '1')")),
                    se("4, 5, 6, 7, 8, 9", fr),
                    se("4, 5, 6, 7, 9", QStringLiteral("COALESCE(M.COMPFR_STN, '0')")), se("6", nr),
                    se("7, 9", QStringLiteral("M.CDCATEC_STN")),
                    se("7, 9", QStringLiteral("M.CDFUNCAO || M.CDSUBFUNCAO")),
                    se("9", QStringLiteral("M.ANO_DOC")), saldo, GeraBalancete::ContaForaDoPlano(!a2023)) +
           faixa + QStringLiteral(" AS FAIXA, CASE WHEN M.IE = 1 THEN 1 ELSE 0 END AS ABERTURA FROM CONDIA_TCE M ") +
           (a2023 ? QString()
                  : sincfilhos::PrimeiraQue(QStringLiteral("CONPLA_TCE_MATRIZ"), QStringLiteral("X"),
                                            QStringLiteral("PK_CONPLA_TCE_MATRIZ"), QStringLiteral("%1.BALCO = M.BALCO"),
                                            true)) +
           sincfilhos::PrimeiraQue(QStringLiteral("CONPLA_TCE"), QStringLiteral("P"), QStringLiteral("PK_CONPLA_TCE"),
                                   QStringLiteral("%1.BALCO = M.BALCO"), true) +
           QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = M.UG WHERE M.UG IN %1 AND M.DATAE <= :FIM%2")
               .arg(entidades)
               .arg(ultimoMes);
}

} // namespace

GeraBalancete::GeraBalancete(vesko::data::TFDConnection &conexao, int ano) : m_conexao(conexao), m_ano(ano) {
    IndiceAnoSinc(ano);
}

QString GeraBalancete::ContaForaDoPlano(bool matriz) {
    // Trimmed: the two names as literals are padded to the longer one.
    return matriz ? QStringLiteral("TRIM(CASE WHEN P.PK_CONPLA_TCE IS NULL THEN 'CONPLA_TCE' WHEN X.PK_CONPLA_TCE_MATRIZ"
                                   " IS NULL THEN 'CONPLA_TCE_MATRIZ' END)")
                  : QStringLiteral("CASE WHEN P.PK_CONPLA_TCE IS NULL THEN 'CONPLA_TCE' END");
}

bool GeraBalancete::VerificaContaDoPlano(SincWriterShell &shell, int SEQ, const QString &conta, const QString &tabela,
                                         bool recusa) {
    if (tabela.isEmpty())
        return false;
    shell.AdicionaErro(SEQ, QStringLiteral("BALANCETE"), QStringLiteral("Conta ") + conta,
                       QStringLiteral("Conta do lançamento contábil não encontrada no plano de contas do Tribunal (") +
                           tabela + QStringLiteral("): ") + conta,
                       QStringLiteral("Cadastre a conta no plano de contas do Tribunal no módulo LC 101, Matriz Saldos,"
                                      " ou corrija a conta dos lançamentos"));
    if (recusa)
        shell.RejeitaArquivo();
    return true;
}

QString GeraBalancete::Sql(int ano, int primeiroMes, int ultimoMes, const QString &marcasEntidades) {
    return linhas(ano, primeiroMes, ultimoMes, marcasEntidades);
}

SincSelection &GeraBalancete::Seleciona(SincWriterShell &shell) {
    const SincRun &run = shell.run();
    const int ano = run.exercicio.toInt();
    const int primeiro = run.periodo.inicio.month(), ultimo = run.periodo.fim.month();
    SincParametros valores;
    // A consolidated run lists every entity, so the list always applies.
    const QString marcas = valores.entidades(run);
    for (int m = primeiro; m <= ultimo; ++m)
        valores.add(QStringLiteral("INI%1").arg(m), QDate(ano, m, 1));
    valores.add(QStringLiteral("FIM%1").arg(ultimo), QDate(ano, ultimo, 1).addMonths(1).addDays(-1));
    m_saldos.Abre(m_conexao.attachment(), Sql(m_ano, primeiro, ultimo, marcas), valores, primeiro,
                  ultimo - primeiro + 1);
    return m_saldos;
}

void GeraBalancete::SelecaoVazia(SincWriterShell &shell) {
    // No journal line in either month: the file is kept with its bare frame.
    shell.GravaMolduraVazia(*this);
}

void GeraBalancete::GravaRegistro(SincWriterShell &shell) {
    using S = SaldosDoBalancete;
    const S &q = m_saldos;
    const bool a2023 = m_ano == 2023;
    // The court's balance reports the accounts of its chart (and from 2024 of its matrix): the lines
    // of an account it does not hold stay out of the file, which is sent, and the row says which
    // account to register, since the balance sent leaves those lines out.
    if (VerificaContaDoPlano(shell, 18, q.texto(S::BALCO), q.semConta(), false))
        return;
    if (q.nulo(S::PO)) {
        shell.AdicionaErro(
            18, QStringLiteral("BALANCETE"), QString(), QStringLiteral("PODER/ORGAO INVALIDO"),
            QStringLiteral("Módulo LC 101, Matriz Saldos, Gerador, Opções - Relacionamento Matriz "
                           "(DePara), PO!"));
        shell.RejeitaArquivo();
    }
    if (const std::optional<qint64> semValor = q.semValor())
        shell.ValorAusente(18, QStringLiteral("BALANCETE"), QStringLiteral("Lançamento ") + QString::number(*semValor),
                           QStringLiteral("Valor do lançamento contábil (DEBIT e CREDI)"),
                           QStringLiteral("Informe o débito ou o crédito do lançamento no módulo Contabilidade"));
    // Remainders older than the court still follows are left out.
    if (!a2023 && q.ai()) {
        const int limite = m_ano == 2024 ? 2019 : shell.run().exercicio.toInt() - 5;
        if (*q.ai() < limite)
            return;
    }
    SincRegistro r;
    const auto opcional = [&](const char *elemento, S::Coluna coluna) {
        if (!q.nulo(coluna))
            r.define(QLatin1String(elemento), q.texto(coluna));
    };
    if (q.ai())
        r.define("ano_restos_pagar", QString::number(*q.ai()));
    if (!q.nulo(S::FP))
        r.define("atributo_superavit", SeEntao(q.texto(S::FP) == u"F", QStringLiteral("1"), QStringLiteral("2")));
    if (!q.nulo(S::CO)) {
        const QString &co = q.texto(S::CO);
        r.define("cod_acompanhamento", co == u"0" ? QString() : co);
    }
    r.define("cod_conta_contabil", FormataCodigo(q.texto(S::BALCO), 9));
    opcional("cod_natureza_receita", S::NR);
    opcional("cod_natureza_despesa_completo", S::ND);
    opcional("divida_consolidada", S::DC);
    opcional("fonte_recurso", S::FR);
    opcional("funcao_subfuncao", S::FS);
    r.define("mes", QString::number(q.mes()));
    r.define("poder_orgao", a2023 ? q.texto(S::PO) : FormataCodigo(q.texto(S::PO), 5));
    r.define("saldo_final", SincFormato::valorAbsoluto(q.atual()));
    r.define("saldo_inicial", SincFormato::valorAbsoluto(q.inicial()));
    r.grava(shell, u"balancete", m_ano >= 2025 ? kOrdem2025 : kOrdemAte2024);
}
