#include "sinc/layouts_2021/GeraReceita2021.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts/revenue/GeraReceitaOrcamentaria.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts_2021/Sinc2021.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincWriterShell.h"
#include "platform/db/SqlPeriod.h"

using A = GeraReceita2021::Arquivo;

namespace {

struct Layout {
    Nomes2021 nomes;
};
const Layout kLayouts[] = {
    {"receita_orcamentaria.xml", "19. RECEITA ORCAMENTÁRIA ARRECADADA", "receita_orcamentarias",
     "receita_orcamentaria"},
    {"repasse.xml", "20. REPASSE", "repasses", "repasse"},
    {"receita_extra_arrecadada.xml", "21. Receita Extra Arreacadada", "receita_extra_arrecadadas",
     "receita_extra_arrecadada"},
    {"despesa_extraorcamentaria.xml", "22. DESPESA EXTRA ORÇAMENTÁRIA", "despesa_extraorcamentarias",
     "despesa_extraorcamentaria"},
    {"pagamento_extra.xml", "23. PAGAMENTO EXTRAORÇAMENTÁRIA", "pagamentos_extras", "pagamento_extra"},
    {"estorno_pagamento_extra.xml", "24. ESTORNO PAGAMENTOS EXTRA ", "estorno_pagamentos_extras",
     "estorno_pagamentos_extra"},
};

const Layout &layout(A a) {
    return kLayouts[int(a)];
}

const QStringList kReceita = {"codUG",       "codReceitaOrcamentaria", "tipoLancamentoRecOrc",
                              "competencia", "tipoFonteRecurso",       "tipoReceita",
                              "valor"};
const QStringList kRepasse = {"codUGtransferidora", "transferidorCNPJ", "codUGrecebedora",
                              "recebedorCNPJ",      "dataRepasse",      "tipoRepasse",
                              "naturezaRepasse",    "historico",        "valorRepasse"};
const QStringList kReceitaExtra = {"codUG",  "codContaContabil", "tipoLancamentoExtra", "dataLancamentoExtra",
                                   "credor", "tipoFonteRecurso", "codReceitaExtra",     "historico",
                                   "valor"};
const QStringList kDespesaExtra = {"codUG",  "codContaContabil", "tipoLancamentoExtra", "dataLancamentoExtra",
                                   "credor", "tipoFonteRecurso", "codDespesaExtra",     "historico",
                                   "valor"};
const QStringList kPagamentoExtra = {"codUG",
                                     "codUO",
                                     "dataLancamentoExtra",
                                     "credor",
                                     "codDespesaExtra",
                                     "tipoFonteRecurso",
                                     "numPagamentoExtra",
                                     "dataPagamentoExtra",
                                     "valorPagamentoExtra"};
const QStringList kEstornoExtra = {"codUG",
                                   "codUO",
                                   "numPagamentoExtra",
                                   "dataPagamentoExtra",
                                   "codDespesaExtra",
                                   "tipoFonteRecurso",
                                   "numeroEstornoPagExtra",
                                   "dataEstornoPagExtra",
                                   "valorEstornoPagExtra"};

const char *const kTipoDespesaExtra = "CASE WHEN %1.BALCO STARTING WITH '3211' THEN 'RP' WHEN %1.BALCO "
                                      "STARTING WITH '3232' THEN 'CO' ELSE 'OO' END";
const char *const kSem3237 = " AND COALESCE(%1.BALCO, '') NOT STARTING WITH '3237'";

QString tipoDespesaExtra(QChar c) {
    return QString::fromLatin1(kTipoDespesaExtra).arg(c);
}
QString sem3237(QChar c) {
    return QString::fromLatin1(kSem3237).arg(c);
}

// Identical rows of the two parts reach the court once. A group one of whose entries lacks its
// amount has none (the collected sum of the others would pass for it): listed, its file refused. A
// deducted code's validity row stored twice does not count the deduction twice. A ficha without its
// kind is read with the budget's and named (SEMTIPO), as every year's budget revenue does.
QString receitaSql(const QString &filtro) {
    // The collected amount of a ficha counts an entry without amount as 0: the entry is looked for.
    const QString semValor =
        QStringLiteral("EXISTS (SELECT 1 FROM RECEIT X WHERE X.FICHA = N.FICHA AND X.VAREC IS NULL AND %1)")
            .arg(vesko::db::wholeDays(QStringLiteral("X.DTLAN"), QStringLiteral("INICIO"), QStringLiteral("FIM")));
    return QStringLiteral(
               "SELECT CODUG, FONTE, CODRE, CODREVERIFICA, TIPORECEITA,"
               " IIF(MAX(SEMVALOR) = 1, NULL, SUM(VAREC)) AS VAREC, MAX(SEMTIPO) AS SEMTIPO FROM ("
               " SELECT T.CODAUDESP AS CODUG, R.FONRO AS FONTE, SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 "
               "FOR 8) AS CODRE,"
               "  SUBSTRING(R.CODRE FROM 1 FOR 2) AS CODREVERIFICA, CAST('1' AS VARCHAR(1)) AS TIPORECEITA, "
               "N.MES AS VAREC, IIF(%3, 1, 0) AS SEMVALOR, %4 AS SEMTIPO"
               "  FROM (SELECT N.FICHA, MAX(N.MES) AS MES FROM RECEITA_NIVEL(:INICIO, :FIM) N GROUP BY N.FICHA) N%6"
               "  LEFT JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA"
               "  WHERE %5 AND (N.MES <> 0 OR %3) AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510'%1) P1"
               " GROUP BY CODUG, FONTE, CODRE, CODREVERIFICA, TIPORECEITA"
               " UNION"
               " SELECT CODUG, FONTE, CODRE, CODREVERIFICA, TIPORECEITA,"
               " IIF(MAX(SEMVALOR) = 1, NULL, SUM(VAREC) * -1), MAX(SEMTIPO) FROM ("
               " SELECT T.CODAUDESP AS CODUG, R.FONRO AS FONTE, SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 "
               "FOR 8) AS CODRE,"
               "  SUBSTRING(D.COD_TCE FROM 1 FOR 2) AS CODREVERIFICA, CAST('2' AS VARCHAR(1)) AS "
               "TIPORECEITA, A.VAREC, IIF(A.VAREC IS NULL, 1, 0) AS SEMVALOR, %4 AS SEMTIPO"
               "  FROM RECEIT A%8"
               "%7"
               "  LEFT JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA"
               "  WHERE %2 AND %5 AND EXISTS (SELECT 1 FROM RECTAB W WHERE W.CODRE = D.CODRE AND W.VALIDO = 'S')"
               "  AND D.CODRE_REF STARTING WITH "
               "'9510'%1) P2"
               " GROUP BY CODUG, FONTE, CODRE, CODREVERIFICA, TIPORECEITA"
               " ORDER BY 1, 3, 2, 5")
        .arg(filtro, vesko::db::wholeDays(QStringLiteral("A.DTLAN"), QStringLiteral("INICIO"), QStringLiteral("FIM")),
             semValor, GeraReceitaOrcamentaria::FichaSemTipo(QStringLiteral("R")),
             GeraReceitaOrcamentaria::FichaOrcamentaria(QStringLiteral("R")),
             // A revenue ficha stored twice is read once: the database's procedure gives it once per
             // stored row, each with the ficha's whole collection, and its revenue is not doubled.
             sincfilhos::FichaDaReceita(QStringLiteral("R"), QStringLiteral("N.FICHA")),
             sincfilhos::FichaDaReceita(QStringLiteral("R"), QStringLiteral("D.FICHA")),
             sincfilhos::DeducaoDaReceita(QStringLiteral("D"), QStringLiteral("A")));
}

// A transfer one of whose rows lacks its amount has no amount (the sum of the others would pass for
// it): the record is listed and its file refused.
QString repasseSql() {
    return QStringLiteral(
               "SELECT O.CODAUDESP AS ENT_ORIG, O.CGC AS CNPJ_ORIG, D.CODAUDESP AS ENT_DEST, D.CGC AS CNPJ_DEST, ") +
           sincfilhos::ComTipoDaEntidade({QStringLiteral("D")}, QStringLiteral("CASE WHEN D.TIPO = 1 THEN '4' ELSE '3' END")) +
           QStringLiteral(" AS TIPO, T.DTLAN AS DATA_REPASSE, T.HISTO,"
        " IIF(MAX(IIF(T.VALOR IS NULL, 1, 0)) = 1, NULL, SUM(T.VALOR)) AS VALOR"
        " FROM TRANSFENTIDADE T"
        " JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM"
        " JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO"
        " WHERE T.DTLAN BETWEEN :INICIO AND :FIM"
        " GROUP BY 1, 2, 3, 4, 5, 6, 7"
        " ORDER BY 6, 1, 3");
}

// The unit of an account or a commitment by its local code, and the unit's organ: the first of the
// units (organs) that hold the code, so that a code held by two units does not repeat the record.
QString unidadePorCodigo(const QString &alias, const QString &codlo) {
    return sincfilhos::PrimeiraQue(QStringLiteral("TABUNIDADE"), alias, QStringLiteral("PK_TABUNIDADE"),
                                   QStringLiteral("%1.CODLO = ") + codlo, true);
}
QString orgaoDaUnidade(const QString &alias, const QString &unidade) {
    return sincfilhos::OrgaoPorCodigo(alias, unidade + QStringLiteral(".PODER"), unidade + QStringLiteral(".ORGAO"),
                                      true);
}
// The splits of the period, and those without date of a commitment dated up to the period's end
// (the periods such a payment may belong to): written, listed and their files refused.
QString rateiosDoPeriodo(const QString &empenho) {
    return QStringLiteral("(A.DTLAN BETWEEN :INICIO AND :FIM OR (A.DTLAN IS NULL AND %1.DATAE <= :FIM))").arg(empenho);
}
// The payment order of a split by its number, and the order a reversing order cancels: the
// entity's own (another entity may number an order alike).
QString ordemDaEntidade(const QString &alias, const QString &numero, bool opcional) {
    return sincfilhos::PrimeiraDaEntidade(QStringLiteral("ORDPAG"), alias, QStringLiteral("PK_ORDPAG"),
                                          QStringLiteral("%1.ORDPG = ") + numero, QStringLiteral("C.EMPRESA"),
                                          opcional);
}

// The commitment a payment split pays, by its PKEMP: its first row, so that a commitment the suite
// holds on two rows (its amount split) gives each split once.
QString empenhoDoRateio(const QString &alias) {
    return sincfilhos::PrimeiraQue(QStringLiteral("DESPES"), alias, QStringLiteral("PK_DESPES"),
                                   QStringLiteral("%1.PKEMP = A.PKEMP"), false);
}

QString receitaExtraSql(const QString &filtro) {
    return QStringLiteral(
               "SELECT F.CODAUDESP AS CODUG, C.BALCO_TCE AS CODCONTACONTABIL,"
               " CASE WHEN A.VAREC > 0 THEN 'A' ELSE 'E' END AS TIPOLANCAMENTOEXTRA,"
               " CASE WHEN B.BALCO STARTING WITH '3232' THEN 'CO' ELSE 'OO' END AS CODRECEITAEXTRA,"
               " A.DTLAN AS DATALANCAMENTOEXTRA, B.FICHA, FF.CODIF, FF.NOME, FF.INSMF AS CREDOR,"
               " B.FONRO AS TIPOFONTERECURSO, A.HISTO AS HISTORICO, A.VAREC AS VALOR, A.NLANC, B.BALCO,"
               " %7 AS SEMCADASTRO"
               " FROM RECEIT A%6"
               "%5%4"
               " WHERE %3 AND B.EXTRA = 'S'%1%2"
               " ORDER BY A.DTLAN, A.PK_RECEIT")
        .arg(sem3237(u'B'), filtro, vesko::db::wholeDays(QStringLiteral("A.DTLAN"), QStringLiteral("INICIO"), QStringLiteral("FIM")),
             unidadePorCodigo(QStringLiteral("F"), QStringLiteral("C.CODLO_EX")),
             sincfilhos::CredorPorCodigo(QStringLiteral("FF"), QStringLiteral("A.CODIF"), true),
             sincfilhos::FichaDaReceita(QStringLiteral("B"), QStringLiteral("A.FICHA")) +
                 sincfilhos::ContaExtraDaFicha(QStringLiteral("C"), QStringLiteral("B"), true),
             sincfilhos::SemCadastroExtra(QStringLiteral("A.CODIF")));
}

QString despesaExtraSql(const QString &filtro) {
    return (QStringLiteral(
               "SELECT G.CODAUDESP AS CODUG,"
               " CASE WHEN B.BALCO STARTING WITH '3211' THEN DD.BALCO_CREDITO ELSE C.BALCO_TCE END AS "
               "CODCONTACONTABIL,"
               " %1 AS CODDESPESAEXTRA, CASE WHEN A.VALOR > 0 THEN 'O' ELSE 'E' END AS TIPOLANCAMENTOEXTRA,"
               " A.DTLAN AS DATALANCAMENTOEXTRA, B.FICHA, FF.CODTIP, FF.CODIF, FF.NOME, FF.INSMF AS CREDOR,"
               " COALESCE(DD.FONRO, B.FONRO) AS TIPOFONTERECURSO, DD.PRODU AS HISTORICO, A.VALOR, B.BALCO,"
               " %9 AS SEMCADASTRO"
               " FROM RATEIO_PAGAMENTO A") +
            empenhoDoRateio(QStringLiteral("DD")) +
            QStringLiteral("%7%8%4%5"
               " WHERE %6 AND B.EXTRA = 'S'%2%3"
               " ORDER BY 2, A.DTLAN, A.PK_RATEIO_PAGAMENTO"))
        .arg(tipoDespesaExtra(u'B'), sem3237(u'B'), filtro,
             unidadePorCodigo(QStringLiteral("F"), QStringLiteral("COALESCE(DD.CODLO_ANT, C.CODLO_EX)")),
             orgaoDaUnidade(QStringLiteral("G"), QStringLiteral("F")), rateiosDoPeriodo(QStringLiteral("DD")),
             sincfilhos::FichaDaDespesa(QStringLiteral("B"), QStringLiteral("DD.FICHA")) +
                 sincfilhos::CredorPorCodigo(QStringLiteral("FF"), QStringLiteral("DD.CODIF"), true),
             sincfilhos::ContaExtraDaFicha(QStringLiteral("C"), QStringLiteral("B"), true),
             sincfilhos::SemCadastroExtra(QStringLiteral("DD.CODIF")));
}

// A record per group of splits (an order's cheques of a day), only groups that pay (a sum above
// zero): a group one of whose splits lacks its amount or its date is written all the same, to be
// listed. The account's unit and organ are read when there are: a split whose account has none is
// listed and its file refused, never left out; so is one whose commitment's creditor is not
// registered, named.
QString pagamentoExtraSql(const QString &filtro) {
    return (QStringLiteral(
               "SELECT G.CODAUDESP AS CODUG, F.CODAUDESP AS CODUO, B.DATAE, F.LIQUIDANTE_CPF AS ORDENADOR,"
               " FF.INSMF AS CREDOR, FF.CODTIP, FF.CODIF, A.ORDPG, C.FONRO AS FONTE, A.DTLAN, %1 AS CODDESPESAEXTRA,"
               " IIF(MAX(IIF(A.VALOR IS NULL, 1, 0)) = 1, NULL, SUM(A.VALOR)) AS VALOR, MIN(C.FICHA) AS FICHA,"
               " MAX(%9) AS SEMCADASTRO, MAX(IIF(COALESCE(TRIM(C.BALCO), '') = '', 1, 0)) AS SEMBALCO"
               " FROM RATEIO_PAGAMENTO A") +
            empenhoDoRateio(QStringLiteral("B")) +
            QStringLiteral("%7%8"
               " JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA%4%5"
               " WHERE %6 AND C.EXTRA = 'S'%2%3"
               " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11"
               " HAVING SUM(A.VALOR) > 0 OR MAX(IIF(A.VALOR IS NULL, 1, 0)) = 1 OR A.DTLAN IS NULL"
               " ORDER BY A.DTLAN, A.ORDPG"))
        .arg(tipoDespesaExtra(u'C'), sem3237(u'C'), filtro,
             unidadePorCodigo(QStringLiteral("F"), QStringLiteral("X.CODLO_EX")),
             orgaoDaUnidade(QStringLiteral("G"), QStringLiteral("F")), rateiosDoPeriodo(QStringLiteral("B")),
             sincfilhos::FichaECredorDoEmpenho(QStringLiteral("B"), QStringLiteral("C")) +
                 sincfilhos::CredorPorCodigo(QStringLiteral("FF"), QStringLiteral("B.CODIF"), true),
             sincfilhos::ContaExtraDaFicha(QStringLiteral("X"), QStringLiteral("C"), true),
             sincfilhos::SemCadastro(
                 {{QStringLiteral("FF.PK_DESFOR"), QStringLiteral("'credor ' || NULLIF(TRIM(B.CODIF), '')")}}));
}

// A reversing order (one that names the order it cancels) paid back in several cheques is one
// reversal with their sum, never one record per cheque under one number. A split of it without
// amount or date, a cancelled order that is not there and an account without unit or organ are
// listed and the file refused, never left out.
QString estornoExtraSql(const QString &filtro) {
    return (QStringLiteral("SELECT G.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO, W.ORDPG AS ORDEM_ANULADA, "
                          "W.DATAE AS DATA_ANULADA, Z.ORDPG_ANULA,"
                          " A.ORDPG, A.DTLAN, C.FONRO AS FONTE, %1 AS CODDESPESAEXTRA,"
                          " IIF(MAX(IIF(A.VALOR IS NULL, 1, 0)) = 1, NULL, SUM(A.VALOR)) AS VALOR, MIN(C.FICHA) AS FICHA,"
                          " MAX(IIF(COALESCE(TRIM(C.BALCO), '') = '', 1, 0)) AS SEMBALCO"
                          " FROM RATEIO_PAGAMENTO A") +
            empenhoDoRateio(QStringLiteral("B")) +
            QStringLiteral("%9%4%5"
                          "%10%6%7"
                          " WHERE %8 AND (A.VALOR < 0 OR A.VALOR IS NULL) AND Z.ORDPG_ANULA IS NOT NULL"
                          " AND C.EXTRA = 'S'%2%3"
                          " GROUP BY B.PKEMP, 1, 2, 3, 4, 5, 6, 7, 8, 9"
                          " ORDER BY A.ORDPG, A.DTLAN, B.PKEMP"))
        .arg(tipoDespesaExtra(u'C'), sem3237(u'C'), filtro, ordemDaEntidade(QStringLiteral("Z"), QStringLiteral("A.ORDPG"), false),
             ordemDaEntidade(QStringLiteral("W"), QStringLiteral("Z.ORDPG_ANULA"), true),
             unidadePorCodigo(QStringLiteral("T"), QStringLiteral("X.CODLO_EX")),
             orgaoDaUnidade(QStringLiteral("G"), QStringLiteral("T")), rateiosDoPeriodo(QStringLiteral("B")),
             sincfilhos::FichaECredorDoEmpenho(QStringLiteral("B"), QStringLiteral("C")),
             sincfilhos::ContaExtraDaFicha(QStringLiteral("X"), QStringLiteral("C"), true));
}

// The creditor's person type gives the document's width (a person's 11 digits, a company's 14): a
// creditor with a document but no type would reach the court with its CPF padded as a company's.
void verificaTipoCredor(SincWriterShell &shell, int SEQ, const QString &TIPO, const SincConsulta &q) {
    if (!q.texto(u"CODTIP").trimmed().isEmpty() || SomenteNumeros(q.texto(u"CREDOR")).isEmpty())
        return;
    shell.AdicionaErro(SEQ, TIPO, QStringLiteral("Credor %1 / tipo").arg(q.texto(u"CODIF")),
                       QStringLiteral("Tipo de pessoa do credor/fornecedor não informado: ") + q.texto(u"CODIF"),
                       QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores"));
    shell.RejeitaArquivo();
}

QString codigoZeros(const QString &valor, int n) {
    return ZerosEsquerda(n, SincFormato::codigo(valor, n));
}

} // namespace

GeraReceita2021::GeraReceita2021(vesko::db::Attachment &db, Arquivo arquivo, bool soComDados)
    : SincLayout2021(db, layout(arquivo).nomes), m_arquivo(arquivo), m_soComDados(soComDados) {}

QString GeraReceita2021::TipoLancamento(const QString &codreVerifica, vesko::Currency varec) {
    const bool positivo = varec > vesko::Currency();
    if (codreVerifica == u"95")
        return positivo ? QStringLiteral("E") : QStringLiteral("A");
    return positivo ? QStringLiteral("A") : QStringLiteral("E");
}

QString GeraReceita2021::Credor(const QString &insmf, const QString &codtip) {
    return SincFormato::codigo(RetiraAcentos(NormalizaTexto(insmf)), codtip.trimmed() == u"02" ? 11 : 14);
}

SincSelection &GeraReceita2021::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    // An expense ficha without kind: its payments are of no file.
    const auto semTipo = [&](int SEQ, const QString &TIPO) {
        sincdespesa::NomeiaFichasSemTipo(
            shell, CdsAux(), SEQ, TIPO, false,
            sincdespesa::TemMovimentoNaFicha(2021, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("DTLAN"), true));
    };
    switch (m_arquivo) {
    case A::ReceitaOrcamentaria:
        GeraReceitaOrcamentaria::NomeiaReceitasSemCadastro(shell, CdsAux(), 2021, false);
        CdsAux().Abre(receitaSql(p.condicaoEntidades(shell.run(), QStringLiteral("R.EMPRESA"))), p);
        break;
    case A::Repasse:
        CdsAux().Abre(repasseSql(), p);
        break;
    case A::ReceitaExtraArrecadada:
        GeraReceitaOrcamentaria::NomeiaReceitasSemCadastro(shell, CdsAux(), 2021, true);
        // The receipts of a ficha without kind go to the budget revenue file, which names it; they
        // may be extra-budget, so this file is refused too.
        sincdespesa::NomeiaFichasSemTipo(shell, CdsAux(), 21, QStringLiteral("RECEITA EXTRA"), true,
                                         sincdespesa::TemReceitaNaFicha(2021));
        CdsAux().Abre(receitaExtraSql(p.condicaoEntidades(shell.run(), QStringLiteral("B.EMPRESA"))), p);
        break;
    case A::DespesaExtraorcamentaria:
        semTipo(22, QStringLiteral("DESPESA EXTRA"));
        // The ficha's entity, which its extra-budget account shares: a ficha whose account is missing
        // is still of its entity, to be named.
        CdsAux().Abre(despesaExtraSql(p.condicaoEntidades(shell.run(), QStringLiteral("B.EMPRESA"))), p);
        break;
    case A::PagamentoExtra:
        semTipo(23, QStringLiteral("PAGAMENTO EXTRA"));
        CdsAux().Abre(pagamentoExtraSql(p.condicaoEntidades(shell.run(), QStringLiteral("C.EMPRESA"))), p);
        break;
    case A::EstornoPagamentoExtra:
        semTipo(24, QStringLiteral("ESTORNO PAGAMENTO EXTRA"));
        CdsAux().Abre(estornoExtraSql(p.condicaoEntidades(shell.run(), QStringLiteral("C.EMPRESA"))), p);
        break;
    }
    return CdsAux();
}

namespace {

// The amount column of each file whose rows can lack it, with its row's error texts.
struct ValorExigido {
    const char16_t *coluna;
    const char *identificacao; // what names the row to the user, and its column
    const char16_t *colunaIdentificacao;
    int SEQ;
    const char *TIPO, *descricao, *solucao;
};
const ValorExigido *valorExigido(A a) {
    static const ValorExigido valores[] = {
        {u"VAREC", "Receita", u"CODRE", 27, "ARRECADACAO", "Valor da receita arrecadada",
         "Informe o valor do lançamento no módulo Zadiva, menu Receita"},
        {u"VALOR", "Repasse de", u"DATA_REPASSE", 20, "REPASSE", "Valor do repasse",
         "Informe o valor da transferência no módulo Zadiva, menu Receita"},
        {u"VALOR", "Ficha", u"FICHA", 21, "RECEITA EXTRA", "Valor da receita extraorçamentária",
         "Informe o valor do lançamento no módulo Zadiva, menu Receita"},
        {u"VALOR", "Ficha", u"FICHA", 22, "DESPESA EXTRA", "Valor do pagamento extraorçamentário",
         "Informe o valor do rateio do pagamento no módulo Zadiva, menu Conta Corrente"},
        {u"VALOR", "Ordem", u"ORDPG", 23, "PAGAMENTO EXTRA", "Valor do pagamento extraorçamentário",
         "Informe o valor do rateio do pagamento no módulo Zadiva, menu Conta Corrente"},
        {u"VALOR", "Ordem", u"ORDPG", 24, "ESTORNO PAGAMENTO EXTRA", "Valor do estorno do pagamento extraorçamentário",
         "Informe o valor do rateio do estorno no módulo Zadiva, menu Conta Corrente"},
    };
    return int(a) < int(std::size(valores)) ? &valores[int(a)] : nullptr;
}

// The extra-budget account's unit is not set (or has no court code): the row that tells the user
// where to set it, for the receipts' and the expense's files.
void codigoLocalAusente(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &ID,
                        const QString &ficha) {
    shell.AdicionaErro(
        SEQ, TIPO, ID, QStringLiteral("Código Local Não Definido !"),
        QStringLiteral("Complete no Módulo Zadiva, na ficha extra ") + ficha +
            QStringLiteral(" as informações de Poder, Órgão e Unidade\rEm Q.Murvel > SINC > "
                           "Relacionamentos dos Órgãos e Unidades Orçamentárias, \rcertifique do "
                           "preenchimento do campo código para o SINC !"));
}

// Files 23 and 24 write the unit's and the organ's court codes: a payment whose account has no unit
// (or one without organ or court code) would reach the court under unit 000000000, so it is listed
// and the file refused.
void unidadeExigida(SincWriterShell &shell, int SEQ, const QString &TIPO, const SincConsulta &q) {
    if (!q.texto(u"CODUG").trimmed().isEmpty() && !q.texto(u"CODUO").trimmed().isEmpty())
        return;
    codigoLocalAusente(shell, SEQ, TIPO, QStringLiteral("Ficha ") + q.texto(u"FICHA"), q.texto(u"FICHA"));
    shell.RejeitaArquivo();
}

// What a payment of file 23 and a reversal of file 24 must carry: the split's date, the unit's codes
// and the source of funds.
void verificaPagamentoExtra(SincWriterShell &shell, int SEQ, const QString &TIPO, const SincConsulta &q) {
    const QString onde = QStringLiteral("Ordem %1 (registro %2)").arg(q.texto(u"ORDPG")).arg(q.posicao());
    sincdespesa::VerificaData(shell, SEQ, TIPO, onde, q.nulo(u"DTLAN"), dadosdespesa::Movimento::Pagamento);
    unidadeExigida(shell, SEQ, TIPO, q);
    sincdespesa::VerificaFonte(shell, SEQ, TIPO, onde, q.texto(u"FONTE"));
    sincdespesa::VerificaContasDaFicha(shell, SEQ, TIPO, onde, false, q.inteiro(u"SEMBALCO") == 1);
}

} // namespace

void GeraReceita2021::GravaRegistro(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    // An amount the court needs and the row lacks: the record is written with 0.00, listed and the
    // file refused, as in the other years' files.
    if (const ValorExigido *e = valorExigido(m_arquivo); e && q.nulo(e->coluna)) {
        const QString quem = e->colunaIdentificacao == std::u16string_view(u"DATA_REPASSE")
                                 ? sinc2021::Data(q.data(e->colunaIdentificacao))
                                 : q.texto(e->colunaIdentificacao);
        shell.ValorAusente(
            e->SEQ, QString::fromLatin1(e->TIPO),
            QStringLiteral("%1 %2 (registro %3)").arg(QLatin1String(e->identificacao), quem).arg(q.posicao()),
            QString::fromUtf8(e->descricao), QString::fromUtf8(e->solucao));
    }
    ElementosRegistro v;
    const QString registro = Registro();
    switch (m_arquivo) {
    case A::ReceitaOrcamentaria: {
        const QString codug = SomenteNumeros(q.texto(u"CODUG")).trimmed();
        if (codug.isEmpty()) {
            shell.AdicionaErro(27, QStringLiteral("ARRECADACAO"),
                               QStringLiteral("Sem informação para <codUG>"),
                               QStringLiteral("Registrar Código da Entidade TCE"),
                               QStringLiteral("Acesse Zadiva > Cad.Auxilliares > Entidade Contábeis."));
            shell.RejeitaArquivo();
        }
        GeraReceitaOrcamentaria::VerificaTipoDaFicha(shell, 27, QStringLiteral("ARRECADACAO"), q.texto(u"SEMTIPO"));
        const vesko::Currency varec = q.valor(u"VAREC");
        v["codUG"] = codug;
        v["codReceitaOrcamentaria"] = SomenteNumeros(q.texto(u"CODRE"));
        v["tipoLancamentoRecOrc"] = TipoLancamento(q.texto(u"CODREVERIFICA"), varec);
        v["competencia"] = shell.run().periodo.fim.toString(QStringLiteral("MMyyyy"));
        v["tipoFonteRecurso"] = q.texto(u"FONTE");
        v["tipoReceita"] = q.texto(u"TIPORECEITA");
        v["valor"] = SincFormato::valorAbsoluto(varec);
        return GravaElementos(shell, registro, kReceita, v);
    }
    case A::Repasse: {
        QString historico = NormalizaTexto(RetiraQuebraLinha(RetiraAcentos(q.texto(u"HISTO")))).left(500);
        if (historico.isEmpty())
            historico = QStringLiteral("NADA INFORMADO");
        const vesko::Currency valor = q.valor(u"VALOR");
        v["codUGtransferidora"] = SincFormato::codigo(q.texto(u"ENT_ORIG"), 9);
        v["transferidorCNPJ"] = SincFormato::codigo(RetiraAcentos(NormalizaTexto(q.texto(u"CNPJ_ORIG"))), 14);
        v["codUGrecebedora"] = SincFormato::codigo(q.texto(u"ENT_DEST"), 9);
        v["recebedorCNPJ"] = SincFormato::codigo(RetiraAcentos(NormalizaTexto(q.texto(u"CNPJ_DEST"))), 14);
        v["dataRepasse"] = sinc2021::Data(q.data(u"DATA_REPASSE"));
        v["tipoRepasse"] = q.texto(u"TIPO");
        v["naturezaRepasse"] = valor > vesko::Currency() ? QStringLiteral("C") : QStringLiteral("D");
        v["historico"] = NormalizaTexto(historico);
        v["valorRepasse"] = SincFormato::valor(valor);
        return GravaElementos(shell, registro, kRepasse, v);
    }
    case A::ReceitaExtraArrecadada: {
        // An account without its unit (or a unit without its court code) would reach the court as
        // unit 000000000: the receipt is listed, as the expense file lists it, and the file refused.
        if (q.texto(u"CODUG").trimmed().isEmpty()) {
            codigoLocalAusente(shell, 21, QStringLiteral("RECEITA EXTRA"),
                               QStringLiteral("Ficha ") + q.texto(u"FICHA"), q.texto(u"FICHA"));
            shell.RejeitaArquivo();
        }
        const QString lancamento = QStringLiteral("Lançamento %1 (registro %2)").arg(q.texto(u"NLANC")).arg(q.posicao());
        sincdespesa::VerificaContasDaFicha(shell, 21, QStringLiteral("RECEITA EXTRA"), lancamento, true,
                                           q.texto(u"BALCO").trimmed().isEmpty());
        v["codUG"] = SincFormato::codigo(q.texto(u"CODUG"), 9);
        v["codContaContabil"] = ZerosEsquerda(9, q.texto(u"CODCONTACONTABIL"));
        v["tipoLancamentoExtra"] = q.texto(u"TIPOLANCAMENTOEXTRA");
        v["dataLancamentoExtra"] = sinc2021::Data(q.data(u"DATALANCAMENTOEXTRA"));
        v["credor"] = ZerosEsquerda(14, SomenteNumeros(q.texto(u"CREDOR")));
        v["tipoFonteRecurso"] = codigoZeros(q.texto(u"TIPOFONTERECURSO"), 4);
        v["codReceitaExtra"] = q.texto(u"CODRECEITAEXTRA");
        v["historico"] = NormalizaTexto(q.texto(u"HISTORICO"));
        v["valor"] = SincFormato::valorAbsoluto(q.valor(u"VALOR"));
        return GravaElementos(shell, registro, kReceitaExtra, v);
    }
    case A::DespesaExtraorcamentaria:
        sincdespesa::VerificaData(shell, 22, QStringLiteral("DESPESA EXTRA"),
                                  QStringLiteral("Ficha %1 (registro %2)").arg(q.texto(u"FICHA")).arg(q.posicao()),
                                  q.nulo(u"DATALANCAMENTOEXTRA"), dadosdespesa::Movimento::Pagamento);
        sincdespesa::VerificaFonte(shell, 22, QStringLiteral("DESPESA EXTRA"),
                                   QStringLiteral("Ficha %1 (registro %2)").arg(q.texto(u"FICHA")).arg(q.posicao()),
                                   q.texto(u"TIPOFONTERECURSO"));
        sincdespesa::VerificaContasDaFicha(shell, 22, QStringLiteral("DESPESA EXTRA"),
                                           QStringLiteral("Ficha %1 (registro %2)").arg(q.texto(u"FICHA")).arg(q.posicao()),
                                           false, q.texto(u"BALCO").trimmed().isEmpty());
        // The file stays accepted: the court takes this file without the code (the row tells the
        // user where to set it).
        if (q.texto(u"CODUG").isEmpty())
            codigoLocalAusente(shell, 22, QStringLiteral("DESPESA EXTRA"), q.texto(u"CODCONTACONTABIL"),
                               q.texto(u"FICHA"));
        v["codUG"] = SincFormato::codigo(q.texto(u"CODUG"), 9);
        v["codContaContabil"] = ZerosEsquerda(9, q.texto(u"CODCONTACONTABIL"));
        v["tipoLancamentoExtra"] = q.texto(u"TIPOLANCAMENTOEXTRA");
        // This element has always reached the court in the system's date form, which is "/" here; a
        // movement without date goes empty and is named, never dated 30/12/1899.
        v["dataLancamentoExtra"] = q.data(u"DATALANCAMENTOEXTRA").isValid()
                                       ? FormataData(q.data(u"DATALANCAMENTOEXTRA"))
                                       : QString();
        // A creditor document that fails its check digits is listed, as the commitment files list it.
        sincdespesa::VerificaDocumentoCredor(shell, 22, QStringLiteral("DESPESA EXTRA"), registro, q.texto(u"CREDOR"),
                                             q.texto(u"CODTIP"), q.texto(u"CODIF"));
        sincdespesa::VerificaCredorSemDocumento(shell, 22, QStringLiteral("DESPESA EXTRA"), q.texto(u"CREDOR"),
                                                q.texto(u"CODTIP"), q.texto(u"CODIF"));
        verificaTipoCredor(shell, 22, QStringLiteral("DESPESA EXTRA"), q);
        v["credor"] = Credor(q.texto(u"CREDOR"), q.texto(u"CODTIP"));
        v["tipoFonteRecurso"] = codigoZeros(q.texto(u"TIPOFONTERECURSO"), 4);
        v["codDespesaExtra"] = q.texto(u"CODDESPESAEXTRA");
        v["historico"] = NormalizaTexto(q.texto(u"HISTORICO"));
        v["valor"] = SincFormato::valorAbsoluto(q.valor(u"VALOR"));
        return GravaElementos(shell, registro, kDespesaExtra, v);
    case A::PagamentoExtra:
        verificaPagamentoExtra(shell, 23, QStringLiteral("PAGAMENTO EXTRA"), q);
        v["codUG"] = SincFormato::codigo(q.texto(u"CODUG"), 9);
        v["codUO"] = SincFormato::codigo(q.texto(u"CODUO"), 9);
        v["dataLancamentoExtra"] = sinc2021::Data(q.data(u"DATAE"));
        sincdespesa::VerificaDocumentoCredor(shell, 23, QStringLiteral("PAGAMENTO EXTRA"), registro,
                                             q.texto(u"CREDOR"), q.texto(u"CODTIP"), q.texto(u"CODIF"));
        sincdespesa::VerificaCredorSemDocumento(shell, 23, QStringLiteral("PAGAMENTO EXTRA"), q.texto(u"CREDOR"),
                                                q.texto(u"CODTIP"), q.texto(u"CODIF"));
        verificaTipoCredor(shell, 23, QStringLiteral("PAGAMENTO EXTRA"), q);
        v["credor"] = Credor(q.texto(u"CREDOR"), q.texto(u"CODTIP"));
        v["codDespesaExtra"] = q.texto(u"CODDESPESAEXTRA");
        v["tipoFonteRecurso"] = SincFormato::codigo(q.texto(u"FONTE"), 4);
        v["numPagamentoExtra"] =
            ZerosEsquerdaVerificado(shell, 8, q.texto(u"ORDPG"), 23, QStringLiteral("PAGAMENTO EXTRA"),
                                    QStringLiteral("numPagamentoExtra"), q.texto(u"ORDPG"));
        v["dataPagamentoExtra"] = sinc2021::Data(q.data(u"DTLAN"));
        v["valorPagamentoExtra"] = SincFormato::valor(q.valor(u"VALOR"));
        return GravaElementos(shell, registro, kPagamentoExtra, v);
    case A::EstornoPagamentoExtra:
        verificaPagamentoExtra(shell, 24, QStringLiteral("ESTORNO PAGAMENTO EXTRA"), q);
        // A reversing order whose cancelled order is not there has no number and date to give.
        if (q.nulo(u"ORDEM_ANULADA")) {
            shell.AdicionaErro(24, QStringLiteral("ESTORNO PAGAMENTO EXTRA"),
                               QStringLiteral("Ordem %1 / ANULADA").arg(q.texto(u"ORDPG")),
                               QStringLiteral("Ordem de pagamento estornada não encontrada: ") + q.texto(u"ORDPG_ANULA") +
                                   QStringLiteral(" (estorno ") + q.texto(u"ORDPG") + u')',
                               QStringLiteral("Corrija a ordem anulada do estorno no módulo Zadiva: Conta Corrente, "
                                              "6-Ordem de pagamento"));
            shell.RejeitaArquivo();
        } else if (q.nulo(u"DATA_ANULADA")) {
            // The court reads the reversed payment by its number and date.
            shell.AdicionaErro(24, QStringLiteral("ESTORNO PAGAMENTO EXTRA"),
                               QStringLiteral("Ordem %1 / DATA").arg(q.texto(u"ORDEM_ANULADA")),
                               QStringLiteral("Data da ordem de pagamento estornada não informada: ") +
                                   q.texto(u"ORDEM_ANULADA") + QStringLiteral(" (estorno ") + q.texto(u"ORDPG") + u')',
                               QStringLiteral("Informe a data da ordem de pagamento no módulo Zadiva: Conta Corrente, "
                                              "6-Ordem de pagamento"));
            shell.RejeitaArquivo();
        }
        v["codUG"] = SincFormato::codigo(q.texto(u"CODUG"), 9);
        v["codUO"] = SincFormato::codigo(q.texto(u"CODUO"), 9);
        v["numPagamentoExtra"] = ZerosEsquerdaVerificado(
            shell, 8, q.texto(u"ORDEM_ANULADA"), 24, QStringLiteral("ESTORNO PAGAMENTO EXTRA"),
            QStringLiteral("numPagamentoExtra"), q.texto(u"ORDPG"));
        v["dataPagamentoExtra"] = sinc2021::Data(q.data(u"DATA_ANULADA"));
        v["codDespesaExtra"] = q.texto(u"CODDESPESAEXTRA");
        v["tipoFonteRecurso"] = SincFormato::codigo(q.texto(u"FONTE"), 4);
        v["numeroEstornoPagExtra"] = ZerosEsquerdaVerificado(
            shell, 8, q.texto(u"ORDPG"), 24, QStringLiteral("ESTORNO PAGAMENTO EXTRA"),
            QStringLiteral("numeroEstornoPagExtra"), q.texto(u"ORDPG"));
        v["dataEstornoPagExtra"] = sinc2021::Data(q.data(u"DTLAN"));
        v["valorEstornoPagExtra"] = SincFormato::valor(-q.valor(u"VALOR"));
        return GravaElementos(shell, registro, kEstornoExtra, v);
    }
}
