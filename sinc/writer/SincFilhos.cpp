/*
 * Builds pieces of SQL text (joins, conditions and column expressions) that callers put into their
 * own queries; nothing here runs a query. Most of the joins go through PrimeiraQue, which ties at
 * most one row, the one with the lowest key, so that a duplicate in a register does not repeat the
 * record. A "%1" left in a piece is a slot filled later with an alias or a column name.
 * CpfDoLiquidante reads the two aliases that JuncaoLiquidante joins, so both must be given the
 * same alias.
 */
#include "sinc/writer/SincFilhos.h"

#include <QStringList>

namespace sincfilhos {

// The first row by "MIN(key + 0)", never "MIN(key)": over a bare indexed column the database finds
// the smallest by walking that index from its start until a row meets the condition, once for every
// row that asks, which reads the whole table for each record of a large year; with "+ 0" it reads
// only the rows the condition's own index finds.

namespace {

// `unidade` is a pattern whose "%1" takes a column name, while the "%1" of the result takes the
// period's alias. With "U.%1" and then alias "L" it ends as "L.FK_TABUNIDADE = U.PK_TABUNIDADE".
QString pelaChave(const QString &unidade) {
    return QStringLiteral("%1.FK_TABUNIDADE = ") + unidade.arg(QStringLiteral("PK_TABUNIDADE"));
}

QString pelosCodigos(const QString &unidade) {
    // "%1" is passed as its own replacement to keep the alias slot open; the arg call with several
    // texts fills all the slots at once and does not search the inserted texts again.
    return QStringLiteral("%1.PODER = %2 AND %1.ORGAO = %3 AND %1.UNIDADE = %4")
        .arg(QStringLiteral("%1"), unidade.arg(QStringLiteral("PODER")), unidade.arg(QStringLiteral("ORGAO")),
             unidade.arg(QStringLiteral("UNIDADE")));
}

} // namespace

// Condition for a period that may belong to the unit but cannot be tied to it or dated: it is
// linked by key or agrees in each code part that is filled, and it lacks a start date or fails the
// link that `porChave` selects. For unit 02/01/05, a period 02/blank/05 qualifies when the link is
// by codes, while 03/blank/05 does not unless its key points to the unit.
QString PeriodoIlegivel(const QString &periodo, const QString &unidade, bool porChave) {
    // A code part held as blanks ties nothing: the database compares texts padded with blanks.
    const QString codigosInteiros = QStringLiteral("%1.PODER <> '' AND %1.ORGAO <> '' AND %1.UNIDADE <> '' AND %2")
                                        .arg(QStringLiteral("%1"), pelosCodigos(unidade));
    // IS NOT TRUE also holds when a NULL makes the comparison unknown; a plain NOT would stay
    // unknown and miss those periods.
    const QString naoLido = QStringLiteral("(%1) IS NOT TRUE").arg(porChave ? pelaChave(unidade) : codigosInteiros);
    // A period may be the unit's by its link, or by the parts of its code that are not blank on
    // either side (a part held blank, on the period or on the unit, ties to no unit).
    QStringList partes;
    for (const char *c : {"PODER", "ORGAO", "UNIDADE"}) {
        const QString u = unidade.arg(QLatin1String(c));
        partes << QStringLiteral("(%1.%2 IS NULL OR %1.%2 = '' OR %3 IS NULL OR %3 = '' OR %1.%2 = %3)")
                      .arg(QStringLiteral("%1"), QLatin1String(c), u);
    }
    return QStringLiteral("%1 IS NOT NULL AND (%2 OR %3) AND (%4.DT_INICIO IS NULL OR %5)")
        .arg(unidade.arg(QStringLiteral("PK_TABUNIDADE")), pelaChave(unidade).arg(periodo),
             partes.join(QStringLiteral(" AND ")).arg(periodo), periodo, naoLido.arg(periodo));
}

// Adds two optional joins: `alias` is the period in force, and `alias` with "_I" is an unreadable
// period that might have been in force instead. Each ties at most one row, so the caller's record
// is not repeated.
QString JuncaoLiquidante(const QString &alias, const QString &unidade, bool porChave, const QString &desde,
                         const QString &ate) {
    const QString liga = porChave ? pelaChave(unidade) : pelosCodigos(unidade);
    // The period must cover the whole span from `desde` to `ate`. One from the 1st to the 20th
    // serves a span from the 10th to the 15th, but not one from the 10th to the 31st.
    const QString valido = QStringLiteral("%1.DT_INICIO <= %2 AND (%1.DT_FIM IS NULL OR %1.DT_FIM >= %3)")
                               .arg(QStringLiteral("%1"), desde, ate);
    const QString outro = alias + QStringLiteral("_P");
    // NOT EXISTS keeps the valid period with the latest start and, between equal starts, the one
    // with the highest key; without the tie-break two periods starting on the same day would both
    // join.
    QString s = QStringLiteral(" LEFT JOIN TABUNIDADE_LIQUIDANTE %1 ON %2 AND %3 AND NOT EXISTS (SELECT 1 FROM"
                               " TABUNIDADE_LIQUIDANTE %4 WHERE %5 AND %6 AND (%4.DT_INICIO > %1.DT_INICIO OR"
                               " (%4.DT_INICIO = %1.DT_INICIO AND %4.PK_TABUNIDADE_LIQUIDANTE >"
                               " %1.PK_TABUNIDADE_LIQUIDANTE)))")
                    .arg(alias, liga.arg(alias), valido.arg(alias), outro, liga.arg(outro), valido.arg(outro));
    const QString p = alias + QStringLiteral("_Q");
    // Here an overlap is enough, hence the swapped `ate` and `desde`: the period starts by the end
    // of the span and ends no earlier than its beginning. A missing date leaves that side open.
    s += QStringLiteral(" LEFT JOIN TABUNIDADE_LIQUIDANTE %1_I ON %1_I.PK_TABUNIDADE_LIQUIDANTE = (SELECT"
                        " MIN(%2.PK_TABUNIDADE_LIQUIDANTE + 0) FROM TABUNIDADE_LIQUIDANTE %2 WHERE %3 AND"
                        " (%2.DT_INICIO IS NULL OR %2.DT_INICIO <= %4) AND (%2.DT_FIM IS NULL OR %2.DT_FIM >= %5))")
             .arg(alias, p, PeriodoIlegivel(p, unidade, porChave), ate, desde);
    return s;
}

// Gives a pattern, with "%1" for the column, that reads from the first alias whose unit was found.
// For A and B it is "IIF(A.PK_TABUNIDADE IS NOT NULL, A.%1, B.%1)", which can serve as `unidade`
// in JuncaoLiquidante. The list needs at least one alias.
QString PrimeiraUnidade(std::initializer_list<QString> aliases) {
    const QStringList l(aliases);
    QString expr = l.last() + QStringLiteral(".%1");
    // Built from the last alias back to the first, so that the first ends up as the outermost test
    // and takes precedence.
    for (qsizetype i = l.size() - 2; i >= 0; --i)
        expr = QStringLiteral("IIF(%1.PK_TABUNIDADE IS NOT NULL, %1.%3, %2)").arg(l[i], expr, QStringLiteral("%1"));
    return expr;
}

// An unreadable period, or `semUnidade` when given, yields NULL before anything else is tried. A
// period that was found decides alone: if its CPF is blank the result is NULL, not a value from
// `depois`. Those values count only when no period was found, and at least one must be given.
QString CpfDoLiquidante(const QString &alias, std::initializer_list<QString> depois, const QString &semUnidade) {
    const QStringList l(depois);
    // COALESCE takes two arguments or more, so a single fallback is written bare.
    const QString seguinte = l.size() == 1 ? l.first() : QStringLiteral("COALESCE(%1)").arg(l.join(QStringLiteral(", ")));
    return QStringLiteral("CASE WHEN %1_I.PK_TABUNIDADE_LIQUIDANTE IS NOT NULL%3 THEN NULL WHEN"
                          " %1.PK_TABUNIDADE_LIQUIDANTE IS NOT NULL THEN NULLIF(TRIM(%1.LIQUIDANTE_CPF), '') ELSE %2 END")
        .arg(alias, seguinte, semUnidade.isEmpty() ? QString() : QStringLiteral(" OR (%1)").arg(semUnidade));
}

// True when none of the aliases found a unit and the cause may be an unreadable code: some row of
// TABUNIDADE lacks one of `colunas`, or the movement's own `codigo` is blank. An empty `codigo`
// leaves that last test out.
QString UnidadeIlegivel(std::initializer_list<QString> aliases, std::initializer_list<const char *> colunas,
                        const QString &codigo) {
    QStringList ausentes, semCodigo;
    for (const QString &a : aliases)
        ausentes << a + QStringLiteral(".PK_TABUNIDADE IS NULL");
    for (const char *c : colunas)
        // A code kept as a number (the audit code) compared as its text, never '' against a number.
        semCodigo << QStringLiteral("U.%1 IS NULL OR CAST(U.%1 AS VARCHAR(40)) = ''").arg(QLatin1String(c));
    // "x = ''" holds for blanks too: the database compares texts padded with blanks.
    const QString doMovimento =
        codigo.isEmpty() ? QString() : QStringLiteral(" OR COALESCE(%1, '') = ''").arg(codigo);
    return QStringLiteral("%1 AND (EXISTS (SELECT 1 FROM TABUNIDADE U WHERE %2)%3)")
        .arg(ausentes.join(QStringLiteral(" AND ")), semCodigo.join(QStringLiteral(" OR ")), doMovimento);
}

QString DocumentoFiscalPorLiquidacao(const QString &alias, bool porChaveSubstituta) {
    // The liquidation's first document as a row of the table itself, its sum looked up beside it, so
    // that the caller's join condition reaches the documents through their liquidation's index: a
    // grouping of every document would be computed whole again for each record that joins it.
    const QString mesma = porChaveSubstituta ? QStringLiteral("%1.FK_VIEWLIQ = F.FK_VIEWLIQ")
                                             : QStringLiteral("%1.PKEMP = F.PKEMP AND %1.NUMSUB = F.NUMSUB");
    const QString colunas = porChaveSubstituta ? QStringLiteral("F.FK_VIEWLIQ") : QStringLiteral("F.PKEMP, F.NUMSUB");
    // Date and type come from the document with the lowest key, the value from all of them:
    // documents 7 and 9 worth 100 and 50 give the date of 7 and a VALORDOC of 150. The text stops
    // after the alias, so the caller must add the ON. A document with a NULL in the compared
    // columns never matches, not even itself.
    return QStringLiteral(" LEFT JOIN (SELECT %1, F.DATADOC, F.TIPODOC, (SELECT SUM(G.VALORDOC) FROM VIEWLIQ_DOCFISCAL G"
                          " WHERE %2) AS VALORDOC FROM VIEWLIQ_DOCFISCAL F WHERE F.PK_VIEWLIQ_DOCFISCAL = (SELECT"
                          " MIN(H.PK_VIEWLIQ_DOCFISCAL + 0) FROM VIEWLIQ_DOCFISCAL H WHERE %3)) %4")
        .arg(colunas, mesma.arg(QStringLiteral("G")), mesma.arg(QStringLiteral("H")), alias);
}

// Being a plain JOIN, it also drops the caller's record when no row of `tabela` has `valor` in
// `coluna`.
QString PrimeiraDoCadastro(const QString &tabela, const QString &alias, const QString &chave, const QString &coluna,
                           const QString &valor) {
    return QStringLiteral(" JOIN %1 %2 ON %2.%3 = (SELECT MIN(%2_P.%3 + 0) FROM %1 %2_P WHERE %2_P.%4 = %5)")
        .arg(tabela, alias, chave, coluna, valor);
}

// Groups the notes first, so that several notes do not repeat the record that joins them; VALORNF
// is their sum. The caller adds the ON, which must compare DB too when `porBanco` is set, or equal
// numbers under different DB values would both match.
QString NotasPorSubempenho(const QString &alias, bool porBanco) {
    const QString chave = porBanco ? QStringLiteral("DB, PKEMP, NUMSUB") : QStringLiteral("PKEMP, NUMSUB");
    return QStringLiteral(" LEFT JOIN (SELECT %2, MIN(NOTA) AS NOTA, MIN(SERIE) AS SERIE,"
                          " MIN(DTLAN) AS DTLAN, MIN(TIPO_PB) AS TIPO_PB, MIN(NFE_CHAVE_ACESSO) AS NFE_CHAVE_ACESSO,"
                          " SUM(VALOR) AS VALORNF FROM NOTA GROUP BY %2) %1")
        .arg(alias, chave);
}

// `condicao` is a pattern whose "%1" becomes the inner alias, `alias` plus "_P", so it filters
// only inside the subquery. When nothing meets it, MIN gives NULL and nothing joins: with
// `opcional` the record stays with NULL columns, otherwise it drops out.
QString PrimeiraQue(const QString &tabela, const QString &alias, const QString &chave, const QString &condicao,
                    bool opcional) {
    const QString outro = alias + QStringLiteral("_P");
    return QStringLiteral(" %1JOIN %2 %3 ON %3.%4 = (SELECT MIN(%5.%4 + 0) FROM %2 %5 WHERE %6)")
        .arg(opcional ? QStringLiteral("LEFT ") : QString(), tabela, alias, chave, outro, condicao.arg(outro));
}

// Prefers a row of the given EMPRESA and otherwise takes the first that meets the condition. With
// key 3 under EMPRESA 1 and key 8 under EMPRESA 2, a record of 2 gets row 8 and a record of 5 gets
// row 3.
QString PrimeiraDaEntidade(const QString &tabela, const QString &alias, const QString &chave,
                           const QString &condicao, const QString &empresa, bool opcional) {
    const QString outro = alias + QStringLiteral("_P");
    return QStringLiteral(" %1JOIN %2 %3 ON %3.%4 = COALESCE((SELECT MIN(%5.%4 + 0) FROM %2 %5 WHERE %6 AND %5.EMPRESA = %7),"
                          " (SELECT MIN(%5.%4 + 0) FROM %2 %5 WHERE %6))")
        .arg(opcional ? QStringLiteral("LEFT ") : QString(), tabela, alias, chave, outro, condicao.arg(outro), empresa);
}

// A condition that leaves one row per order. IS NOT DISTINCT FROM treats two NULLs as equal, so
// rows without NUMSUB or ORDPG still find their group, and COALESCE keeps rows whose CHEQN is
// NULL, which a bare "<>" would lose. The query must supply :INICIO and :FIM.
QString PrimeiroChequeDaOrdem(const QString &alias) {
    return QStringLiteral("%1.PK_RATEIO_PAGAMENTO = (SELECT MIN(X.PK_RATEIO_PAGAMENTO + 0) FROM RATEIO_PAGAMENTO X"
                          " WHERE X.PKEMP = %1.PKEMP AND X.NUMSUB IS NOT DISTINCT FROM %1.NUMSUB AND X.ORDPG IS NOT"
                          " DISTINCT FROM %1.ORDPG AND X.DTLAN BETWEEN :INICIO AND :FIM AND (X.VALOR > 0 OR X.VALOR"
                          " IS NULL) AND COALESCE(X.CHEQN, '') <> 'DESCONTO')")
        .arg(alias);
}

// Unlike PrimeiroChequeDaOrdem it does not test VALOR, so the day may come from a row which that
// condition passes over.
QString DiaDaOrdem(const QString &alias) {
    return QStringLiteral("(SELECT MIN(X.DTLAN + 0) FROM RATEIO_PAGAMENTO X WHERE X.PKEMP = %1.PKEMP AND X.NUMSUB IS NOT"
                          " DISTINCT FROM %1.NUMSUB AND X.ORDPG IS NOT DISTINCT FROM %1.ORDPG AND X.DTLAN BETWEEN :INICIO"
                          " AND :FIM AND COALESCE(X.CHEQN, '') <> 'DESCONTO')")
        .arg(alias);
}

QString UmaLinhaPorGrupo(const QString &selecao, const QString &grupo, const QString &ordem) {
    return QStringLiteral("WITH L AS (%1) SELECT L.*, S.VALOR_GRUPO, S.SEMVALOR FROM L JOIN (SELECT MIN(PK_LINHA) AS"
                          " PRIMEIRO, SUM(VALOR) AS VALOR_GRUPO, MAX(IIF(VALOR IS NULL, PK_LINHA, NULL)) AS SEMVALOR"
                          " FROM L GROUP BY %2) S ON S.PRIMEIRO = L.PK_LINHA%3")
        .arg(selecao, grupo, ordem);
}

QString OrgaoPorCodigo(const QString &alias, const QString &poder, const QString &orgao, bool opcional) {
    return PrimeiraQue(QStringLiteral("TABORGAO"), alias, QStringLiteral("PK_TABORGAO"),
                       QStringLiteral("%1.PODER = %2 AND %1.ORGAO = %3").arg(QStringLiteral("%1"), poder, orgao),
                       opcional);
}

// `codif` is glued into the pattern before the alias is filled in, so it must be finished SQL: a
// "%1" inside it would be replaced by the inner alias. The same goes for the other wrappers that
// append an expression this way.
QString CredorPorCodigo(const QString &alias, const QString &codif, bool opcional) {
    return PrimeiraQue(QStringLiteral("DESFOR"), alias, QStringLiteral("PK_DESFOR"),
                       QStringLiteral("%1.CODIF = ") + codif, opcional);
}

QString InstalacaoDoBanco(const QString &alias, const QString &db, bool opcional) {
    return PrimeiraQue(QStringLiteral("CADCLI"), alias, QStringLiteral("PK_CADCLI"), QStringLiteral("%1.DB = ") + db,
                       opcional);
}

QString NaturezaDoCodigo(const QString &alias, const QString &catec, bool opcional) {
    return PrimeiraQue(QStringLiteral("TABCATEC"), alias, QStringLiteral("PK_TABCATEC"),
                       QStringLiteral("%1.CATEC = ") + catec, opcional);
}

QString ContaBancaria(const QString &alias, const QString &conta) {
    return PrimeiraQue(QStringLiteral("DESCON"), alias, QStringLiteral("PK_DESCON"),
                       QStringLiteral("%1.CONTA = ") + conta, false);
}

QString DetalheDaConta(const QString &alias, const QString &conta, const QString &contad) {
    return PrimeiraQue(
        QStringLiteral("DESCON_DETALHE"), alias, QStringLiteral("PK_DESCON_DETALHE"),
        QStringLiteral("%1.CONTA = %2 AND %1.CONTAD = %3").arg(QStringLiteral("%1"), conta, contad), false);
}

QString FichaDaDespesa(const QString &alias, const QString &ficha, bool opcional) {
    return PrimeiraQue(QStringLiteral("DESDIS"), alias, QStringLiteral("PK_DESDIS"),
                       QStringLiteral("%1.FICHA = ") + ficha, opcional);
}

QString FichaDaReceita(const QString &alias, const QString &ficha, bool opcional) {
    return PrimeiraQue(QStringLiteral("RECDIS"), alias, QStringLiteral("PK_RECDIS"),
                       QStringLiteral("%1.FICHA = ") + ficha, opcional);
}

// `receita` is an alias, not a value. A row with the right FICHA but another CODRE_REF prefix is
// not picked, and a record without a matching row leaves the result.
QString DeducaoDaReceita(const QString &alias, const QString &receita, bool porBanco) {
    return PrimeiraQue(QStringLiteral("RECORC_DEDUCOES"), alias, QStringLiteral("PK_RECORC_DEDUCOES"),
                       QStringLiteral("%1.FICHA = %2.FICHADEDUZ%3 AND %1.CODRE_REF STARTING WITH '9510'")
                           .arg(QStringLiteral("%1"), receita,
                                porBanco ? QStringLiteral(" AND %1.DB = %2.DB").arg(QStringLiteral("%1"), receita)
                                         : QString()),
                       false);
}

// Here `ficha` is the alias of a row already joined, whereas in FichaDaDespesa and FichaDaReceita
// it is the value to look for.
QString ContaExtraDaFicha(const QString &alias, const QString &ficha, bool opcional) {
    return PrimeiraQue(QStringLiteral("EXTRA"), alias, QStringLiteral("PK_EXTRA"),
                       QStringLiteral("%1.EXTRA = %2.FICHA_EXTRA AND %1.EMPRESA = %2.EMPRESA").arg(QStringLiteral("%1"), ficha),
                       opcional);
}

QString UnidadePorCodigo(const QString &alias, const QString &poder, const QString &orgao, const QString &unidade,
                         bool opcional) {
    return PrimeiraQue(QStringLiteral("TABUNIDADE"), alias, QStringLiteral("PK_TABUNIDADE"),
                       QStringLiteral("%1.PODER = %2 AND %1.ORGAO = %3 AND %1.UNIDADE = %4")
                           .arg(QStringLiteral("%1"), poder, orgao, unidade),
                       opcional);
}

// Without `banco` the code is searched under every DB value and the lowest key wins.
QString UnidadePorCodigoLocal(const QString &alias, const QString &codlo, bool opcional, const QString &banco) {
    QString condicao = QStringLiteral("%1.CODLO = ") + codlo;
    if (!banco.isEmpty())
        condicao += QStringLiteral(" AND %1.DB = ") + banco;
    return PrimeiraQue(QStringLiteral("TABUNIDADE"), alias, QStringLiteral("PK_TABUNIDADE"), condicao, opcional);
}

// `empenho` must already be joined where this text goes; `ficha` and `credor` are the aliases it
// creates. An empty `credor` leaves out the second join.
QString FichaECredorDoEmpenho(const QString &empenho, const QString &ficha, const QString &credor) {
    QString s = FichaDaDespesa(ficha, empenho + QStringLiteral(".FICHA"));
    if (!credor.isEmpty())
        s += CredorPorCodigo(credor, empenho + QStringLiteral(".CODIF"));
    return s;
}

QString SemCadastro(std::initializer_list<Cadastro> cadastros) {
    return SemCadastro(QList<Cadastro>(cadastros));
}

// Names the first missing link in list order, so the order decides which one is reported; with
// none missing the CASE has no ELSE and gives NULL. The list needs at least one entry to form a
// valid CASE.
QString SemCadastro(const QList<Cadastro> &cadastros) {
    QString s = QStringLiteral("CAST(CASE");
    for (const Cadastro &c : cadastros)
        s += QStringLiteral(" WHEN %1 IS NULL THEN COALESCE(%2, 'vínculo em branco')").arg(c.chave, c.descricao);
    return s + QStringLiteral(" END AS VARCHAR(200))");
}

// Relies on the caller's query using the aliases FF, C and B. A blank code turns the whole
// concatenation into NULL, and SemCadastro then writes its blank-link text instead.
QString SemCadastroExtra(const QString &codif) {
    return SemCadastro({{QStringLiteral("FF.PK_DESFOR"), QStringLiteral("'credor ' || NULLIF(TRIM(%1), '')").arg(codif)},
                        {QStringLiteral("C.PK_EXTRA"), QStringLiteral("'conta extraorçamentária da ficha ' || B.FICHA")}});
}

// One entity without TIPO is enough to make the whole value NULL, including an entity that an
// optional join did not find.
QString ComTipoDaEntidade(std::initializer_list<QString> entidades, const QString &valor) {
    QStringList semTipo;
    for (const QString &e : entidades)
        semTipo << QStringLiteral("%1.TIPO IS NULL").arg(e);
    return QStringLiteral("CASE WHEN %1 THEN NULL ELSE %2 END").arg(semTipo.join(QStringLiteral(" OR ")), valor);
}

// The wrapper matters because a NULL TIPO is not equal to 2 and would otherwise fall to the ELSE
// and give `instalacao`.
QString CnpjPeloTipo(const QString &entidade, const QString &instalacao) {
    return ComTipoDaEntidade({entidade}, QStringLiteral("CASE WHEN %1.TIPO = 2 THEN %1.CGC ELSE %2 END").arg(entidade, instalacao));
}

namespace {

// Joins the parts only when each is filled and has no space in it, so a short code is never built:
// '02', '01', '05' give '020105', while '02', '', '05' give NULL. A NULL part makes the test
// unknown, which IIF also answers with NULL.
QString codigoDePartes(const QStringList &partes) {
    // "x <> ''" is false for blanks too: the database compares texts padded with blanks.
    QStringList inteiras, juntas;
    for (const QString &p : partes) {
        inteiras << QStringLiteral("%1 <> '' AND POSITION(' ' IN %1) = 0").arg(p.trimmed());
        juntas << p.trimmed();
    }
    return QStringLiteral("IIF(%1, %2, NULL)").arg(inteiras.join(QStringLiteral(" AND ")), juntas.join(QStringLiteral(" || ")));
}

} // namespace

QString CodigoDePartes(std::initializer_list<QString> partes) {
    return codigoDePartes(QStringList(partes));
}

// Splits the SQL text itself at each "||", so no part may contain that operator within a function
// call or a literal.
QString CodigoDePartes(const QString &juntas) {
    return codigoDePartes(juntas.split(QStringLiteral("||")));
}

} // namespace sincfilhos
