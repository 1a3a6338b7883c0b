#include "sinc/layouts_2021/GeraLiquidacao2021.h"
#include "sinc/writer/SincFilhos.h"

#include "core/modules/funcoes.h"
#include "sinc/layouts/expense/SincDespesa.h"
#include "sinc/layouts_2021/Sinc2021.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincRegistro.h"
#include "sinc/writer/SincWriterShell.h"

using A = GeraLiquidacao2021::Arquivo;

namespace {

struct Layout {
    Nomes2021 nomes;
    const char *tipo;
    int seq;
};
const Layout kLayouts[] = {
    {"liquidacao_folha.xml", " 11. LIQUIDAÇÃO FOLHA ", "liquidacoes", "liquidacao", "LIQUIDACAO FOLHA", 11},
    {"liquidacao_outros.xml", "12. LIQUIDAÇÃO OUTROS", "liquidacoes", "liquidacao", "LIQUIDACAO OUTROS", 16},
    {"estorno_liquidacao_folha.xml", "13. ESTORNO LIQUIDAÇÃO FOLHA", "estorno_liquidacoes",
     "estorno_liquidacao", "ESTORNO LIQUIDACAO FOLHA", 13},
    {"estorno_liquidacao_outros.xml", "14. ESTORNO LIQUIDAÇÃO OUTROS", "estorno_liquidacoes",
     "estorno_liquidacao", "ESTORNO LIQUIDACAO OUTROS", 14},
    {"pagamento_folha.xml", "15. PAGAMENTO FOLHA ", "pagamentos", "pagamento", "PAGAMENTO FOLHA", 15},
    {"pagamento_outros.xml", "16. PAGAMENTO OUTROS ", "pagamentos", "pagamento", "PAGAMENTO OUTROS", 16},
    {"estorno_pagamento_folha.xml", "17. ESTORNO PAGAMENTO FOLHA", "estorno_pagamentos", "estorno_pagamento",
     "ESTORNO PAGAMENTO FOLHA", 17},
    {"estorno_pagamento_outros.xml", "18. ESTORNO PAGAMENTO OUTROS", "estorno_pagamentos",
     "estorno_pagamento", "ESTORNO PAGAMENTO OUTROS", 18},
};

const Layout &layout(A a) {
    return kLayouts[int(a)];
}

const QStringList kLiquidacaoFolha = {
    "codUG",         "codUO",          "numEmpenho",  "tipoEmpenho",           "dataEmpenho",    "mesFolha",
    "numLiquidacao", "dataLiquidacao", "tipoDespesa", "codSubelementoDespesa", "valorLiquidacao"};
const QStringList kLiquidacaoOutros = {"codUG",          "codUO",
                                       "numEmpenho",     "tipoEmpenho",
                                       "dataEmpenho",    "tipoNF",
                                       "numChaveNF",     "numNF",
                                       "serieNF",        "dataNF",
                                       "valorNF",        "numLiquidacao",
                                       "dataLiquidacao", "codSubelementoDespesa",
                                       "valorLiquidacao"};
const QStringList kEstornoLiquidacao = {
    "codUG",         "codUO",          "numLiquidacao",    "dataLiquidacao",           "tipoDespesa",
    "numEstornoLiq", "dataEstornoLiq", "motivoEstornoLiq", "codigoSubelementoDespesa", "valorEstornoLiq"};
const QStringList kPagamento = {"codUG",           "codUO",         "numEmpenho",
                                "tipoEmpenho",     "dataEmpenho",   "numLiquidacao",
                                "dataLiquidacao",  "tipoDespesa",   "codigoSubelementoDespesa",
                                "parcela",         "dataPagamento", "tipoFonteRecurso",
                                "numeroPagamento", "valorPagamento"};
const QStringList kEstornoPagamento = {"codUG",
                                       "codUO",
                                       "numeroPagamento",
                                       "dataPagamento",
                                       "tipoDespesa",
                                       "codSubelementoDespesa",
                                       "parcela",
                                       "tipoFonteRecurso",
                                       "numeroEstornoPag",
                                       "dataEstornoPag",
                                       "valorEstornoPag"};

// The commitment's (alias `empenho`) nature, joined as Y, LEFT JOINed so that a movement whose
// commitment holds no registered nature (none, blanks, or a code of no row) still reaches its file,
// named.
sincfilhos::Cadastro natureza(const QString &empenho) {
    return {QStringLiteral("Y.PK_TABCATEC"), QStringLiteral("'natureza ' || NULLIF(TRIM(%1.CATEC), '')").arg(empenho)};
}
QString semNatureza(const QString &empenho) {
    return sincfilhos::SemCadastro({natureza(empenho)});
}

// The unit and organ of the ficha under `ficha` (the organ under `orgao`); a unit or an organ stored
// twice is read once.
QString unidadeDaFicha(const QString &ficha, const QString &orgao) {
    // One not registered leaves the record's codes empty, which every writer of these files names:
    // the liquidation or payment is never left out.
    return sincfilhos::UnidadeDe(QStringLiteral("T"), ficha, true) +
           sincfilhos::OrgaoPorCodigo(orgao, ficha + QStringLiteral(".PODER"), ficha + QStringLiteral(".ORGAO"), true);
}
// The resource link (VINCODIGO, under G) of the commitment or bank account `de`, LEFT JOINed: a
// payment whose link the register lacks is named, never left out of its file; with `empenho`, the
// commitment's nature too.
QString semVinculo(const QString &de, const QString &empenho = QString()) {
    QList<sincfilhos::Cadastro> cadastros;
    if (!empenho.isEmpty())
        cadastros.append(natureza(empenho));
    cadastros.append({QStringLiteral("G.VINCODIGO"), QStringLiteral("'vínculo ' || NULLIF(TRIM(%1.VINGRUPO), '') || '/' ||"
                                                                    " NULLIF(TRIM(%1.VINCODIGO), '')")
                                                         .arg(de)});
    return sincfilhos::SemCadastro(cadastros);
}
const char *const kSemRestos = " AND (%1.BALCO IS NULL OR %1.BALCO NOT STARTING WITH '3211')";

// The reversal files' payroll: generated by the payroll module, or personnel expense whose document
// names the payroll.
// A commitment without its category or group is of neither test's class unless both are NULL-safe:
// it would reach neither file. It is named for its nature (SEMCLASSE).
QString folhaEstornoSql(const QString &d, bool folha) {
    const QString pessoal =
        QStringLiteral(
            "(COALESCE(%1.CATEGORIA, '') = '3' AND COALESCE(%1.GRUPO, '') = '1' AND COALESCE(%1.DOCUM, '') CONTAINING"
            " 'FOLHA')")
            .arg(d);
    // Without its category or group the commitment's class is unknown: the reversal goes to both
    // files, named in each, so that neither loses it in silence.
    const QString semClasse =
        QStringLiteral("(%1.FOLHA_CTRL_ID IS NULL AND (COALESCE(%1.CATEGORIA, '') = '' OR COALESCE(%1.GRUPO, '') = ''))")
            .arg(d);
    return folha ? QStringLiteral("(%1.FOLHA_CTRL_ID IS NOT NULL OR %2 OR %3)").arg(d, pessoal, semClasse)
                 : QStringLiteral("(%1.FOLHA_CTRL_ID IS NULL AND NOT %2)").arg(d, pessoal);
}

// The period's liquidations lead, through their date, each with its commitment by key ("+ 0"
// keeps the liquidations' commitment index out of the join), as the payments below do.
QString liquidacaoSql(bool folha, const QString &filtro) {
    const QString nota =
        folha ? QString()
              : QStringLiteral(", N.NOTA, N.SERIE, N.DTLAN AS DTNOTA, COALESCE(N.VALORNF, 0) AS VALOR,"
                               " COALESCE(SUBSTRING(N.TIPO_PB FROM 1 FOR 2), '00') AS TIPONOTA,"
                               " N.NFE_CHAVE_ACESSO AS CHAVENFE");
    // The invoice's amount and kind are grouped by their place in the select list, before SEMVALOR.
    // A liquidation with several fiscal documents is one record (its number is what the court reads
    // as unique): the first document's number, series, date and kind, and the sum of all.
    const QString grupoNota =
        folha ? QString() : QStringLiteral(", N.NOTA, N.SERIE, N.DTLAN, 18, 19, N.NFE_CHAVE_ACESSO");
    return (QStringLiteral(
                "SELECT B.EMPRESA, G.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO,"
                " SUBSTRING(COALESCE(A.REFFOLHA, P.REFFOLHA) FROM 1 FOR 2) AS MESFOLHA, P.TPEM, P.DATAE AS "
                "DATAEMP,"
                " P.DESDOBRO, P.NEMPG, P.FICHA, A.NUMSUB, A.DATAE, Y.CATEC, Y.COD_TCE, SUM(A.VADEM) AS "
                "VADEM%1,"
                " MAX(IIF(A.VADEM IS NULL, 1, 0)) AS SEMVALOR, MAX(%9) AS SEMCADASTRO"
                " FROM VIEWLIQ A"
                " JOIN DESPES P ON P.PKEMP = A.PKEMP + 0") +
            sincfilhos::NaturezaDoCodigo(QStringLiteral("Y"), QStringLiteral("P.CATEC"), true) +
            QStringLiteral(
                "%8%2%3"
                " WHERE A.DATAE BETWEEN :INICIO AND :FIM AND B.EXTRA = 'N'%4 AND (A.VADEM > 0 OR A.VADEM IS "
                "NULL) AND %5%6"
                " GROUP BY B.EMPRESA, G.CODAUDESP, T.CODAUDESP, 4, P.TPEM, P.DATAE, P.DESDOBRO, P.NEMPG, "
                "P.FICHA,"
                " A.NUMSUB, A.DATAE, Y.CATEC, Y.COD_TCE%7"
                " ORDER BY B.EMPRESA, A.DATAE, P.NEMPG, A.NUMSUB"))
        .arg(
            nota, unidadeDaFicha(QStringLiteral("B"), QStringLiteral("G")),
            folha ? QString()
                  : sincfilhos::NotasPorSubempenho(QStringLiteral("N")) +
                        QStringLiteral(" ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB"),
            QString::fromLatin1(kSemRestos).arg(QStringLiteral("B")),
            folha ? sinc2021::ClasseFolhaSql(QStringLiteral("P.CATEC"), true)
                  : sinc2021::ClasseFolhaSql(QStringLiteral("P.CATEC"), false, 11),
            filtro, grupoNota,
            sincfilhos::FichaECredorDoEmpenho(QStringLiteral("P"), QStringLiteral("B")), semNatureza(QStringLiteral("P")));
}

// The reversed liquidation's own date: the liquidation whose number the reversal names (one stored
// without amount too, which its own file lists).
QString estornoLiquidacaoSql(bool folha, const QString &filtro) {
    return (QStringLiteral(
                "SELECT G.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO, D.CATEC, B.EMPRESA, D.DATAE AS DATAEMP,"
                " Q.DATAE AS DATALIQ, D.NEMPG, A.NUMSUB, A.NUMSUBA, A.DATAE AS DTLIQ, A.PRODU,"
                " SUM(A.VADEM) * -1 AS VALOR, MAX(IIF(D.FOLHA_CTRL_ID IS NULL AND (COALESCE(D.CATEGORIA, '') = ''"
                " OR COALESCE(D.GRUPO, '') = ''), 1, 0)) AS SEMCLASSE, MAX(%6) AS SEMCADASTRO"
                " FROM VIEWLIQ A"
                " JOIN DESPES D ON D.PKEMP = A.PKEMP") +
            sincfilhos::NaturezaDoCodigo(QStringLiteral("Y"), QStringLiteral("D.CATEC"), true) +
            QStringLiteral(
                "%5"
                " JOIN TABEMPRESA W ON W.EMPRESA = B.EMPRESA%1"
                " LEFT JOIN (SELECT L.PKEMP, L.NUMSUB, MIN(L.DATAE) AS DATAE FROM VIEWLIQ L"
                "  WHERE L.VADEM > 0 OR L.VADEM IS NULL"
                "  GROUP BY L.PKEMP, L.NUMSUB) Q ON Q.PKEMP = A.PKEMP AND Q.NUMSUB = A.NUMSUBA"
                " WHERE A.DATAE BETWEEN :INICIO AND :FIM%2 AND A.VADEM < 0 AND B.EXTRA = 'N' AND %3%4"
                " GROUP BY G.CODAUDESP, T.CODAUDESP, D.CATEC, B.EMPRESA, D.DATAE, Q.DATAE, D.NEMPG, A.NUMSUB,"
                " A.NUMSUBA, A.DATAE, A.PRODU"
                " ORDER BY B.EMPRESA, A.DATAE, D.NEMPG, A.NUMSUB"))
        .arg(
            unidadeDaFicha(QStringLiteral("B"), QStringLiteral("G")),
            QString::fromLatin1(kSemRestos).arg(QStringLiteral("B")),
            folhaEstornoSql(QStringLiteral("D"), folha), filtro,
            sincfilhos::FichaECredorDoEmpenho(QStringLiteral("D"), QStringLiteral("B")), semNatureza(QStringLiteral("D")));
}

const char *const kParcelas = "(SELECT COUNT(*) FROM DESSUB X WHERE X.PKEMP = B.PKEMP) AS NUMERO_PARCELAS";

// A liquidation row that liquidates (not one that reverses); one stored without amount counts.
const char *const kLiquidacaoPositiva = "(L.VADEM > 0 OR L.VADEM IS NULL)";

// A split that reverses a payment (a negative amount) belongs to the reversal files only. A
// commitment, liquidation or split stored without amount keeps its payments in the file, listed.
// A commitment stored negative without being an annulment has no payment the court can take: its
// payments are read only to be listed (with any split of theirs without amount) and the file refused,
// never left out unsaid.
// The liquidation's date is looked up from the split's own liquidation rows (an index look-up per
// split of the period): a grouping of every liquidation joined afterwards is computed whole by the
// database on every run, over all the years' liquidations, in the order of their index.
// The splits of the period are taken first, through their date, each with its commitment by key
// ("+ 0" keeps the splits' commitment index out of the join): left to itself the database read every
// commitment of the year and then its splits, three times the work at a large town's year and more
// as the year fills (37,545 rows of bimester 6: 6.0 s against 2.0 s).
QString pagamentoSql(bool folha, const QString &filtro) {
    return (QStringLiteral(
                "SELECT DISTINCT GG.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO, B.TPEM, B.DATAE AS DATAEMP,"
                " (SELECT MIN(L.DATAE) FROM VIEWLIQ L WHERE L.PKEMP = A.PKEMP AND L.NUMSUB = A.NUMSUB AND "
                "%6) AS DATALIQ,"
                " C.EMPRESA, A.NEMPG, A.NUMSUB, A.DTLAN, E.BALCO_TCE, A.CONTA, K.AGENCIA,"
                " K.BANCO, G.VINCODIGO_TCE, A.CHEQN, B.CATEC, E.FONRO AS FONTE, A.ORDPG, B.VADEM, %1, %8 AS SEMCADASTRO"
                " FROM RATEIO_PAGAMENTO A"
                " JOIN DESPES B ON B.PKEMP = A.PKEMP + 0") +
            sincfilhos::NaturezaDoCodigo(QStringLiteral("Y"), QStringLiteral("B.CATEC"), true) +
            QStringLiteral("%7") + QStringLiteral(" JOIN TABEMPRESA W ON W.EMPRESA = C.EMPRESA") +
            sincfilhos::DetalheDaConta(QStringLiteral("E"), QStringLiteral("A.CONTA"),
                                       QStringLiteral("A.CONTAD")) +
            QStringLiteral(" LEFT JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO") +
            sincfilhos::ContaBancaria(QStringLiteral("K"), QStringLiteral("A.CONTA")) + QStringLiteral("%2") +
            QStringLiteral(" WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND C.EXTRA = 'N' AND (B.VADEM > 0 OR "
                           "B.VADEM IS NULL OR"
                           " (B.VADEM < 0 AND COALESCE(UPPER(TRIM(B.TPEM)), '') <> 'AN'))"
                           " AND (A.VALOR > 0 OR A.VALOR IS NULL) AND EXISTS (SELECT 1 FROM VIEWLIQ L WHERE "
                           "L.PKEMP = A.PKEMP"
                           " AND L.NUMSUB = A.NUMSUB AND %6) "
                           "AND %3"
                           " AND COALESCE(A.CHEQN, '') <> 'DESCONTO' AND %5%4"
                           " ORDER BY C.EMPRESA, A.DTLAN, A.NEMPG, A.NUMSUB, A.ORDPG"))
        .arg(QLatin1String(kParcelas), unidadeDaFicha(QStringLiteral("C"), QStringLiteral("GG")),
             sinc2021::ClasseFolhaSql(QStringLiteral("B.CATEC"), folha, 11), filtro,
             sincfilhos::PrimeiroChequeDaOrdem(QStringLiteral("A")), QLatin1String(kLiquidacaoPositiva),
             sincfilhos::FichaECredorDoEmpenho(QStringLiteral("B"), QStringLiteral("C")), semVinculo(QStringLiteral("B"), QStringLiteral("B")));
}

// Every positive split of a payment order of a liquidation in the period, discounts and other
// accounts included, in one selection keyed as the records ask for it: an order paid in several
// cheques is one record with their sum, and two orders of one liquidation are two records, each
// with its own amount.
QString pagoSql(const QString &filtro) {
    return (QStringLiteral(
                "SELECT T.CODAUDESP AS CODUO, A.NEMPG, A.NUMSUB, C.EMPRESA, A.ORDPG, SUM(A.VALOR) AS PAGO,"
                " MAX(IIF(A.VALOR IS NULL, 1, 0)) AS SEMVALOR"
                " FROM RATEIO_PAGAMENTO A"
                " JOIN DESPES B ON B.PKEMP = A.PKEMP"
                "%2") +
            sincfilhos::DetalheDaConta(QStringLiteral("E"), QStringLiteral("A.CONTA"),
                                       QStringLiteral("A.CONTAD")) +
            QStringLiteral(" LEFT JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO%3") +
            QStringLiteral(" WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND C.EXTRA = 'N' AND (A.VALOR > 0 OR "
                           "A.VALOR IS NULL)%1"
                           " GROUP BY T.CODAUDESP, A.NEMPG, A.NUMSUB, C.EMPRESA, A.ORDPG"))
        .arg(filtro, sincfilhos::FichaECredorDoEmpenho(QStringLiteral("B"), QStringLiteral("C")),
             sincfilhos::UnidadeDe(QStringLiteral("T"), QStringLiteral("C"), true));
}

// A reversing order paid back in several cheques is one reversal (its sequence number is what the
// court reads as unique) with the sum of its splits: never one record per split, and never two
// splits of one amount merged into one.
QString estornoPagamentoSql(bool folha, const QString &filtro) {
    return (QStringLiteral(
                "SELECT GG.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO, Z.ORDPGSEQ AS ORDEMORIGEM,"
                " Z.DATAE AS DATA_PAG_ORIGEM, Y.CATEC, Y.COD_TCE, E.FONRO AS FONTE, C.EMPRESA, B.DATAE, "
                "A.NEMPG,"
                " COALESCE(S.NUMSUBA, A.NUMSUB) AS NUMSUB, A.DTLAN, %1, W.PRODU, A.ORDPGSEQ, SUM(A.VALOR) * "
                "-1 AS "
                "VALOR, MAX(%9) AS SEMCADASTRO"
                " FROM RATEIO_PAGAMENTO A"
                " JOIN DESPES B ON B.PKEMP = A.PKEMP") +
            sincfilhos::NaturezaDoCodigo(QStringLiteral("Y"), QStringLiteral("B.CATEC"), true) +
            QStringLiteral("%8") + QStringLiteral() +
            sincfilhos::ContaBancaria(QStringLiteral("E"), QStringLiteral("A.CONTA")) +
            QStringLiteral(
                " LEFT JOIN VINCODIGO G ON G.VINGRUPO = E.VINGRUPO AND G.VINCODIGO = E.VINCODIGO"
                "%6%7%2"
                " LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB"
                " WHERE A.DTLAN BETWEEN :INICIO AND :FIM AND C.EXTRA = 'N' AND A.VALOR < 0%3 AND %4%5"
                " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, B.PKEMP, 14, 15"
                " ORDER BY C.EMPRESA, A.DTLAN, A.NEMPG, A.ORDPGSEQ"))
        .arg(QLatin1String(kParcelas), unidadeDaFicha(QStringLiteral("C"), QStringLiteral("GG")),
             QString::fromLatin1(kSemRestos).arg(QStringLiteral("C")),
             folhaEstornoSql(QStringLiteral("B"), folha), filtro)
        // The reversing order and the order it cancels are the entity's own: another entity may
        // number an order alike.
        .arg(
            sincfilhos::PrimeiraDaEntidade(QStringLiteral("ORDPAG"), QStringLiteral("W"),
                                           QStringLiteral("PK_ORDPAG"), QStringLiteral("%1.ORDPG = A.ORDPG"),
                                           QStringLiteral("C.EMPRESA"), false),
            sincfilhos::PrimeiraDaEntidade(
                QStringLiteral("ORDPAG"), QStringLiteral("Z"), QStringLiteral("PK_ORDPAG"),
                QStringLiteral("%1.ORDPG = W.ORDPG_ANULA"), QStringLiteral("C.EMPRESA"), false),
            sincfilhos::FichaECredorDoEmpenho(QStringLiteral("B"), QStringLiteral("C")),
            semVinculo(QStringLiteral("E"), QStringLiteral("B")));
}

QString chavePago(const QString &coduo, const QString &nempg, const QString &numsub, const QString &empresa,
                  const QString &ordem) {
    return coduo + u'|' + nempg + u'|' + numsub + u'|' + empresa + u'|' + ordem;
}


} // namespace

GeraLiquidacao2021::GeraLiquidacao2021(vesko::db::Attachment &db, Arquivo arquivo)
    : SincLayout2021(db, layout(arquivo).nomes), m_arquivo(arquivo), m_valores(db) {}

bool GeraLiquidacao2021::folha() const {
    return int(m_arquivo) % 2 == 0;
}

QString GeraLiquidacao2021::SubElementoA(const QString &catec, const QString &codTce) {
    const QString s = codTce.trimmed().isEmpty() ? catec.mid(10, 2) : SomenteNumeros(codTce).mid(6, 2);
    return s.isEmpty() ? QStringLiteral("00") : s;
}

QString GeraLiquidacao2021::SubElementoB(const QString &catec) {
    return catec.mid(10, 2);
}

bool GeraLiquidacao2021::NotaExigida(const QString &catec, const QString &codTce, const QString &tpem) {
    const QString elemento = catec.mid(7, 2);
    const QString sub = SubElementoA(catec, codTce);
    const QString es = elemento + u'.' + sub;
    // Services the court takes without invoice, and advances.
    if (catec.left(9).startsWith(u"3.3.9") && QStringList{QStringLiteral("39.43"), QStringLiteral("39.47"),
                                                          QStringLiteral("39.81"), QStringLiteral("39.93")}
                                                  .contains(es))
        return false;
    if (tpem.trimmed().toUpper() == u"AD")
        return false;
    if (elemento == u"39" || elemento == u"61")
        return true;
    if (elemento == u"36" && (sub == u"27" || sub == u"28" || sub == u"38"))
        return true;
    return es == u"30.13" || es == u"32.99" || es == u"35.99";
}

SincSelection &GeraLiquidacao2021::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    const bool pagamento = m_arquivo >= A::PagamentoFolha;
    const QString filtro = p.condicaoEntidades(shell.run(), pagamento ? QStringLiteral("C.EMPRESA")
                                                                      : QStringLiteral("B.EMPRESA"));
    // A ficha without kind (EXTRA NULL or blank): its liquidations and payments are of no file.
    sincdespesa::NomeiaFichasSemTipo(
        shell, CdsAux(), layout(m_arquivo).seq, QString::fromLatin1(layout(m_arquivo).tipo), false,
        pagamento ? sincdespesa::TemMovimentoNaFicha(2021, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("DTLAN"))
                  : sincdespesa::TemMovimentoNaFicha(2021, QStringLiteral("VIEWLIQ"), QStringLiteral("DATAE")));
    switch (m_arquivo) {
    case A::LiquidacaoFolha:
    case A::LiquidacaoOutros:
        CdsAux().Abre(liquidacaoSql(folha(), filtro), p);
        break;
    case A::EstornoLiquidacaoFolha:
    case A::EstornoLiquidacaoOutros:
        CdsAux().Abre(estornoLiquidacaoSql(folha(), filtro), p);
        break;
    case A::PagamentoFolha:
    case A::PagamentoOutros:
        m_valores.Abre(pagoSql(filtro), p);
        m_pago.clear();
        m_semValor.clear();
        for (; !m_valores.atEnd(); m_valores.next()) {
            const QString chave = chavePago(m_valores.texto(u"CODUO"), m_valores.texto(u"NEMPG"),
                                            m_valores.texto(u"NUMSUB"), m_valores.texto(u"EMPRESA"),
                                            m_valores.texto(u"ORDPG"));
            m_pago.insert(chave, m_valores.valor(u"PAGO"));
            if (m_valores.campo(u"SEMVALOR").toInt64() == 1)
                m_semValor.insert(chave);
        }
        CdsAux().Abre(pagamentoSql(folha(), filtro), p);
        break;
    case A::EstornoPagamentoFolha:
    case A::EstornoPagamentoOutros:
        CdsAux().Abre(estornoPagamentoSql(folha(), filtro), p);
        break;
    }
    return CdsAux();
}

void GeraLiquidacao2021::GravaRegistro(SincWriterShell &shell) {
    switch (m_arquivo) {
    case A::LiquidacaoFolha:
    case A::LiquidacaoOutros:
        return GravaLiquidacao(shell);
    case A::EstornoLiquidacaoFolha:
    case A::EstornoLiquidacaoOutros:
        return GravaEstornoLiquidacao(shell);
    case A::PagamentoFolha:
    case A::PagamentoOutros:
        return GravaPagamento(shell);
    case A::EstornoPagamentoFolha:
    case A::EstornoPagamentoOutros:
        return GravaEstornoPagamento(shell);
    }
}

QString GeraLiquidacao2021::tipoEmpenho(SincWriterShell &shell, const QString &registro) {
    const QString TPEM = CdsAux().texto(u"TPEM");
    const QString tipo = sinc2021::TipoEmpenho(TPEM);
    // A type the court does not know is written empty and shown, never carried over from the
    // previous record.
    if (tipo.isEmpty())
        sincdespesa::AdicionaTipoEmpenhoDesconhecido(
            shell, layout(m_arquivo).seq, QString::fromLatin1(layout(m_arquivo).tipo), registro, TPEM);
    return tipo;
}

void GeraLiquidacao2021::GravaLiquidacao(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const Layout &l = layout(m_arquivo);
    const QString TIPO = QString::fromLatin1(l.tipo);
    const QString NEMPG = q.texto(u"NEMPG");
    const QString FICHA = q.texto(u"FICHA");
    const QString CATEC = q.texto(u"CATEC");
    const QString registro =
        QStringLiteral("Ent. %1 / %2 / %3").arg(q.texto(u"EMPRESA"), NEMPG, q.texto(u"NUMSUB"));
    sincdespesa::VerificaValor(shell, l.seq, TIPO, registro, q.campo(u"SEMVALOR").toInt64() == 1,
                               dadosdespesa::Movimento::Liquidacao);
    ElementosRegistro v;
    if (!folha()) {
        const QString nota = SomenteNumeros(q.texto(u"NOTA")).trimmed();
        const bool semNota = nota.isEmpty() || nota.toULongLong() == 0;
        const QString numNF = semNota ? QString() : SincFormato::codigo(nota, 15);
        const QString serie = semNota ? QString() : q.texto(u"SERIE");
        const QString ajuda = QStringLiteral("INFORME NO MODULO ZADIVA MENU \"DESPESA\", 2-LIQUIDAÇÃO");
        if (!EstaEmBranco(numNF) && EstaEmBranco(serie))
            shell.AdicionaErro(
                16, TIPO, NEMPG,
                QStringLiteral("INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [%1/%2] ")
                    .arg(NEMPG, FICHA),
                ajuda);
        if (NotaExigida(CATEC, q.texto(u"COD_TCE"), q.texto(u"TPEM")) && numNF.trimmed().isEmpty())
            shell.AdicionaErro(
                16, TIPO, NEMPG,
                QStringLiteral("INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [%1/%2/%3] ")
                    .arg(NEMPG, FICHA, CATEC.mid(7, 2)),
                ajuda);
        v["tipoNF"] = SincFormato::codigo(q.texto(u"TIPONOTA"), 2);
        v["numChaveNF"] = q.texto(u"CHAVENFE");
        v["numNF"] = numNF;
        v["serieNF"] = serie;
        // An invoice without its date goes with the date empty, named, never as the date type's day
        // zero (30/12/1899).
        v["dataNF"] = semNota || !q.data(u"DTNOTA").isValid() ? QString() : FormataData(q.data(u"DTNOTA"));
        v["valorNF"] = SincFormato::valor(q.valor(u"VALOR"));
    }
    sinc2021::CodigosUnidade(shell, l.seq, TIPO, registro, q, v);
    v["numEmpenho"] = SincFormato::codigo(NEMPG, 8);
    v["tipoEmpenho"] = tipoEmpenho(shell, registro);
    v["dataEmpenho"] = sinc2021::Data(q.data(u"DATAEMP"));
    v["mesFolha"] = SincFormato::codigo(q.texto(u"MESFOLHA"), 2);
    v["numLiquidacao"] = ZerosEsquerdaVerificado(shell, 8, SincFormato::codigo(q.texto(u"NUMSUB"), 8), l.seq,
                                                 TIPO, QStringLiteral("numLiquidacao"), registro);
    v["dataLiquidacao"] = sinc2021::Data(q.data(u"DATAE"));
    v["tipoDespesa"] = QStringLiteral("DP");
    v["codSubelementoDespesa"] = SubElementoA(CATEC, q.texto(u"COD_TCE"));
    v["valorLiquidacao"] = SincFormato::valor(q.valor(u"VADEM"));
    GravaElementos(shell, Registro(), folha() ? kLiquidacaoFolha : kLiquidacaoOutros, v);
}

void GeraLiquidacao2021::GravaEstornoLiquidacao(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const Layout &l = layout(m_arquivo);
    const QString TIPO = QString::fromLatin1(l.tipo);
    const QString registro =
        QStringLiteral("Ent. %1 / %2 / %3").arg(q.texto(u"EMPRESA"), q.texto(u"NEMPG"), q.texto(u"NUMSUB"));
    if (q.campo(u"SEMCLASSE").toInt64() == 1) {
        shell.AdicionaErro(l.seq, TIPO, registro + QStringLiteral(" / natureza"),
                           QStringLiteral("Categoria ou grupo da natureza do empenho não informado: ") + registro,
                           QStringLiteral("Informe a natureza da despesa do empenho no módulo Zadiva: Despesa, Empenhos"));
        shell.RejeitaArquivo();
    }
    ElementosRegistro v;
    sinc2021::CodigosUnidade(shell, l.seq, TIPO, registro, q, v);
    v["numLiquidacao"] = ZerosEsquerdaVerificado(shell, 8, SincFormato::codigo(q.texto(u"NUMSUBA"), 8), l.seq,
                                                 TIPO, QStringLiteral("numLiquidacao"), registro);
    v["dataLiquidacao"] = sinc2021::Data(q.data(u"DATALIQ"));
    if (folha())
        v["tipoDespesa"] = QStringLiteral("DP");
    v["numEstornoLiq"] = ZerosEsquerdaVerificado(shell, 8, SincFormato::codigo(q.texto(u"NUMSUB"), 7), l.seq,
                                                 TIPO, QStringLiteral("numEstornoLiq"), registro);
    v["dataEstornoLiq"] = sinc2021::Data(q.data(u"DTLIQ"));
    v["motivoEstornoLiq"] = NormalizaTexto(q.texto(u"PRODU"));
    v["codigoSubelementoDespesa"] = SubElementoB(q.texto(u"CATEC"));
    v["valorEstornoLiq"] = SincFormato::valor(q.valor(u"VALOR"));
    GravaElementos(shell, Registro(), kEstornoLiquidacao, v);
}

void GeraLiquidacao2021::GravaPagamento(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const Layout &l = layout(m_arquivo);
    const QString TIPO = QString::fromLatin1(l.tipo);
    const QString NEMPG = q.texto(u"NEMPG");
    const QString NUMSUB = q.texto(u"NUMSUB");
    const QString chave = chavePago(q.texto(u"CODUO"), NEMPG, NUMSUB, q.texto(u"EMPRESA"), q.texto(u"ORDPG"));
    const vesko::Currency pago = m_pago.value(chave, vesko::Currency());
    const bool semValor = m_semValor.contains(chave);
    // Nothing paid in the period: no record.
    if (pago == vesko::Currency() && !semValor)
        return;
    const QString registro = QStringLiteral("Ent. %1 / %2 / %3").arg(q.texto(u"EMPRESA"), NEMPG, NUMSUB);
    sincdespesa::VerificaValor(shell, l.seq, TIPO, registro, semValor, dadosdespesa::Movimento::Pagamento);
    const vesko::Currency VADEM = q.valor(u"VADEM");
    if (!q.nulo(u"VADEM") && VADEM < vesko::Currency()) {
        sincdespesa::VerificaSinalEmpenho(shell, l.seq, TIPO, registro, q.texto(u"TPEM"), VADEM, false,
                                          vesko::Currency(), vesko::Currency());
        return;
    }
    ElementosRegistro v;
    sinc2021::CodigosUnidade(shell, l.seq, TIPO, registro, q, v);
    v["numEmpenho"] = SincFormato::codigo(NEMPG, 8);
    v["tipoEmpenho"] = tipoEmpenho(shell, registro);
    v["dataEmpenho"] = sinc2021::Data(q.data(u"DATAEMP"));
    v["numLiquidacao"] =
        ZerosEsquerdaVerificado(shell, 8, NUMSUB, l.seq, TIPO, QStringLiteral("numLiquidacao"), registro);
    v["dataLiquidacao"] = sinc2021::Data(q.data(u"DATALIQ"));
    if (folha())
        v["tipoDespesa"] = QStringLiteral("DP");
    v["codigoSubelementoDespesa"] = SubElementoB(q.texto(u"CATEC"));
    v["parcela"] = SincFormato::parcela(NUMSUB, q.texto(u"NUMERO_PARCELAS"));
    v["dataPagamento"] = sinc2021::Data(q.data(u"DTLAN"));
    v["tipoFonteRecurso"] = SincFormato::codigo(q.texto(u"FONTE"), 4);
    v["numeroPagamento"] = ZerosEsquerdaVerificado(shell, 8, q.texto(u"ORDPG"), l.seq, TIPO,
                                                   QStringLiteral("numeroPagamento"), registro);
    v["valorPagamento"] = SincFormato::valor(pago);
    GravaElementos(shell, Registro(), kPagamento, v);
}

void GeraLiquidacao2021::GravaEstornoPagamento(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    const Layout &l = layout(m_arquivo);
    const QString TIPO = QString::fromLatin1(l.tipo);
    const QString registro =
        QStringLiteral("Ent. %1 / %2 / %3").arg(q.texto(u"EMPRESA"), q.texto(u"NEMPG"), q.texto(u"ORDPGSEQ"));
    ElementosRegistro v;
    sinc2021::CodigosUnidade(shell, l.seq, TIPO, registro, q, v);
    v["numeroPagamento"] = ZerosEsquerdaVerificado(shell, 8, q.texto(u"ORDEMORIGEM"), l.seq, TIPO,
                                                   QStringLiteral("numeroPagamento"), registro);
    v["dataPagamento"] = sinc2021::Data(q.data(u"DATA_PAG_ORIGEM"));
    if (folha())
        v["tipoDespesa"] = QStringLiteral("DP");
    v["codSubelementoDespesa"] = SubElementoA(q.texto(u"CATEC"), q.texto(u"COD_TCE"));
    v["parcela"] = SincFormato::parcela(q.texto(u"NUMSUB"), q.texto(u"NUMERO_PARCELAS"));
    v["tipoFonteRecurso"] = SincFormato::codigo(q.texto(u"FONTE"), 4);
    v["numeroEstornoPag"] = ZerosEsquerdaVerificado(shell, 8, q.texto(u"ORDPGSEQ"), l.seq, TIPO,
                                                    QStringLiteral("numeroEstornoPag"), registro);
    v["dataEstornoPag"] = sinc2021::Data(q.data(u"DTLAN"));
    v["valorEstornoPag"] = SincFormato::valor(q.valor(u"VALOR"));
    GravaElementos(shell, Registro(), kEstornoPagamento, v);
}
