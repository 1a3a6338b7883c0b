/*
 * Lists budget commitments with what was reinforced, annulled, liquidated and paid on each, and
 * what is still open. The listing exists in two forms: SqlPorEmpenho writes it as one statement
 * with a subquery per sum, while Preenche reads the tables separately, in one snapshot, and joins
 * and adds them in memory; Le returns the rows of the second. Both take their filters from the
 * same condition builders and their order from m_ordem, and Vincula binds the values. A change to
 * a join, a sum or a column in one form has to be made in the other too, or the two will disagree.
 */
#include "reports_in09/common/ListagemEmpenhos.h"

#include "core/modules/TDM.h"
#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/MemoryDataSource.h"
#include "platform/report/Rtf.h"

#include <QHash>

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>

using vesko::Currency;

namespace {

// Parameter names shared by the condition builders, which write them into the SQL, and Vincula,
// which looks them up there.
const QString kEntidade = QStringLiteral("LE_ENT");
const QString kGrupo = QStringLiteral("LE_VING");
const QString kCodigo = QStringLiteral("LE_VINC");
const QString kMes = QStringLiteral("LE_MES");

// A filter holding only blanks counts as not given, both when the condition is written and when it
// is bound.
bool preenchido(const QString &texto) {
    return !texto.trimmed().isEmpty();
}

// The budget unit of a commitment: the one it had before a change of structure, else its line's.
QString unidade(const QString &a, const QString &b) {
    return QStringLiteral("COALESCE(NULLIF(TRIM(%1.CODLO_ANT), ''), %2.CODLO)").arg(a, b);
}

} // namespace

// Until another order is set, the listing goes by date and then by number.
ListagemEmpenhos::ListagemEmpenhos(FiltroEmpenhos filtro, Valor valor)
    : m_filtro(std::move(filtro)), m_valor(valor), m_ordem(Ordem(0, false)) {}

// Index 1 sorts by number and then date; any other index sorts by date and then number.
QStringList ListagemEmpenhos::Ordem(int indiceOrdem, bool agrupa) {
    QStringList campos = indiceOrdem == 1 ? QStringList{QStringLiteral("NEMPG"), QStringLiteral("DATAE")}
                                          : QStringList{QStringLiteral("DATAE"), QStringLiteral("NEMPG")};
    // The unit goes first so that the rows of one unit stay together, which a break by unit needs.
    if (agrupa)
        campos.prepend(QStringLiteral("CODLO"));
    return campos;
}

// The result is either empty or starts with " AND ", so it must follow a condition already in the
// WHERE clause.
QString ListagemEmpenhos::Condicoes(const QString &a, const QString &b) const {
    return CondicoesDaDotacao(b) + CondicoesDoEmpenho(a);
}

QString ListagemEmpenhos::CondicoesDoEmpenho(const QString &a) const {
    QString c;
    if (preenchido(m_filtro.grupoVinculo))
        c += QStringLiteral(" AND %1.VINGRUPO = :%2").arg(a, kGrupo);
    if (preenchido(m_filtro.codigoVinculo))
        c += QStringLiteral(" AND %1.VINCODIGO = :%2").arg(a, kCodigo);
    // A month outside 1 to 12 means the whole year. Either branch leaves out a commitment without
    // a date, because the month of a null date is null and the comparison is then not true.
    if (m_filtro.mes >= 1 && m_filtro.mes <= 12)
        c += QStringLiteral(" AND EXTRACT(MONTH FROM %1.DATAE) = :%2").arg(a, kMes);
    else
        c += QStringLiteral(" AND EXTRACT(MONTH FROM %1.DATAE) BETWEEN 1 AND 12").arg(a);
    return c;
}

QString ListagemEmpenhos::CondicoesDaDotacao(const QString &b) const {
    QString c;
    if (!m_filtro.entidade.isEmpty())
        c += QStringLiteral(" AND %1.EMPRESA = :%2").arg(b, kEntidade);
    // The kinds chosen are alternatives, joined by OR inside parentheses so that the other
    // conditions still apply to each of them. With none chosen no condition is added, and the
    // lines are not filtered by kind.
    QStringList tipos;
    if (m_filtro.orcamentario)
        tipos << QStringLiteral("%1.EXTRA = 'N'").arg(b);
    if (m_filtro.restos)
        tipos << QStringLiteral("(%1.BALCO LIKE '3211%' AND %1.EXTRA = 'S')").arg(b);
    if (m_filtro.extra)
        tipos << QStringLiteral("(%1.BALCO NOT LIKE '3211%' AND %1.EXTRA = 'S')").arg(b);
    if (!tipos.isEmpty())
        c += QStringLiteral(" AND (") + tipos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

namespace {

// The kinds of amount a commitment sums, each over the rows that name it by its key (the commitment
// itself or the reinforcement and annulment rows that point to it).
enum Soma { Reforco, Anulado, LiqPropria, LiqApontados, PagoProprio, PagoApontados, kSomas };

// A commitment and an entity as one key.
struct ParDeChaves {
    // The multiplier keeps swapped pairs apart: (1, 2) gives 1000005 and (2, 1) gives 2000007. Two
    // pairs that still share a hash are told apart by the map, which compares the pairs
    // themselves.
    size_t operator()(const std::pair<qint64, qint64> &p) const {
        return std::hash<qint64>()(p.first * 1000003 + p.second);
    }
};

} // namespace

// The inner select has one row per commitment (A) joined with its budget line (B), its creditor
// and its unit, and computes the separate sums; the outer select (T) combines them, since SQL
// cannot use a column's alias in another column of the same select.
QString ListagemEmpenhos::SqlPorEmpenho() const {
    // The report's filters are applied again to the rows being summed, not only to the commitment
    // listed: with March chosen, a reinforcement dated in April is not added to a March
    // commitment.
    const QString cz = Condicoes(QStringLiteral("Z"), QStringLiteral("Y"));
    const QString linhas = QStringLiteral(" FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    // The commitment itself (Z.PKEMP) or the reinforcement and annulment rows that point to it.
    auto soma = [&](const QString &valor, const QString &de, const QString &quem, const QString &mais) {
        // SUM over no rows is null, and one null would blank every balance it enters, hence the
        // zero. `quem` tells whose rows are added: Z.PKEMP takes the commitment's own, Z.PKEMPA
        // the rows that point to it.
        return QStringLiteral("COALESCE((SELECT SUM(%1)%2 WHERE %3 = A.PKEMP%4%5), 0)")
            .arg(valor, de, quem, mais, cz);
    };
    const QString liquidacoes =
        QStringLiteral(" FROM VIEWLIQ L INNER JOIN DESPES Z ON Z.PKEMP = L.PKEMP INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    const QString pagamentos = QStringLiteral(" FROM RATEIO_PAGAMENTO R INNER JOIN DESPES Z ON Z.PKEMP = R.PKEMP "
                                              "INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA");
    // A payment counts only when it was stored by the entity of the commitment's budget line.
    const QString mesmaEntidade = QStringLiteral(" AND R.EMPRESA = Y.EMPRESA");
    auto ultimoPagamento = [](const QString &coluna) {
        // The last payment is the one with the highest cheque, in the server's order of that
        // column; those whose cheque starts with DESCON are passed over. The subquery yields null
        // when none is left.
        return QStringLiteral("(SELECT FIRST 1 P.%1 FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = A.PKEMP AND "
                              "P.EMPRESA = B.EMPRESA AND P.CHEQN NOT LIKE 'DESCON%' ORDER BY P.CHEQN DESC)")
            .arg(coluna);
    };
    // The cast rounds to cents before the test, so 0.004 is not listed as positive. The other
    // choice also lets negative amounts in. A null amount passes neither test.
    const QString valorProprio = m_valor == Valor::Positivo ? QStringLiteral("CAST(A.VADEM AS NUMERIC(14,2)) > 0.00")
                                                            : QStringLiteral("A.VADEM <> 0");

    // Only rows with REFORCO null are listed; reinforcements show up through the sums. The codes
    // kept on the commitment win over those of its line when not blank, and a part of the source
    // missing in both prints as underscores. Annulment rows are negative, so their sum is negated
    // to give a positive VADEMANULADO. A commitment without a registered creditor drops out (inner
    // join), while one without a registered unit stays, with no unit name (left join).
    const QString interna =
        QStringLiteral(
            "SELECT A.PKEMP, B.EMPRESA, A.NEMPG, C.NOME, A.FICHA, A.CONTRATO, A.CONVENIO, A.CODOBRA, A.TPEM, "
            "A.DATAE, A.RESERVA, A.NUMPED, A.PROC, A.LICIT, A.NUMLICMOD, "
            "A.PRODU AS HISTORICO, A.PRODU AS HISTORICO_COMPLETO, "
            "A.NUMLIC, %1 AS CODLO, E.NOME AS NOME_ORGAO, "
            "COALESCE(NULLIF(TRIM(A.CFPRO_ANT), ''), B.CFPRO) AS CFPRO, "
            "COALESCE(NULLIF(TRIM(A.CATEC_ANT), ''), B.CATEC) AS CATEC, "
            "COALESCE(NULLIF(TRIM(A.FRI), ''), B.FONINDUSO, '_') || '.' || "
            "COALESCE(NULLIF(TRIM(A.FRG), ''), B.FONGRUPO, '__') || '.' || "
            "COALESCE(NULLIF(TRIM(A.FRC), ''), B.FONCODIGO, '__') AS FONTE, "
            "A.VINGRUPO || '.' || A.VINCODIGO AS VINCULO, A.EVGRUPO || '-' || A.EVCODIGO AS CENTRO_CUSTO, "
            "%2 AS ORDEMPAGAMENTO, %3 AS CHEQUE, COALESCE(A.VADEM, 0) AS VADEM, ")
            .arg(unidade(QStringLiteral("A"), QStringLiteral("B")), ultimoPagamento(QStringLiteral("ORDPGSEQ")),
                 ultimoPagamento(QStringLiteral("CHEQN"))) +
        soma(QStringLiteral("Z.VADEM"), linhas, QStringLiteral("Z.PKEMPA"), QStringLiteral(" AND Z.REFORCO = 'S'")) +
        QStringLiteral(" AS REFORCO, -") +
        soma(QStringLiteral("Z.VADEM"), linhas, QStringLiteral("Z.PKEMPA"), QStringLiteral(" AND Z.VADEM < 0")) +
        QStringLiteral(" AS VADEMANULADO, ") +
        soma(QStringLiteral("L.VADEM"), liquidacoes, QStringLiteral("Z.PKEMP"), QString()) +
        QStringLiteral(" AS LIQ_PROPRIA, ") +
        soma(QStringLiteral("L.VADEM"), liquidacoes, QStringLiteral("Z.PKEMPA"), QString()) +
        QStringLiteral(" AS LIQ_APONTADOS, ") +
        soma(QStringLiteral("R.VALOR"), pagamentos, QStringLiteral("Z.PKEMP"), mesmaEntidade) +
        QStringLiteral(" AS PAGO_PROPRIO, ") +
        soma(QStringLiteral("R.VALOR"), pagamentos, QStringLiteral("Z.PKEMPA"), mesmaEntidade) +
        QStringLiteral(" AS PAGO_APONTADOS"
                       " FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
                       " INNER JOIN DESFOR C ON C.CODIF = A.CODIF"
                       " LEFT JOIN TABUNIDADE E ON E.CODLO = ") +
        unidade(QStringLiteral("A"), QStringLiteral("B")) + QStringLiteral(" WHERE A.REFORCO IS NULL AND ") +
        valorProprio + Condicoes(QStringLiteral("A"), QStringLiteral("B"));

    // The order fields are names of the inner select, hence the T. prefix.
    QStringList ordem;
    for (const QString &campo : m_ordem)
        ordem << QStringLiteral("T.") + campo;
    return QStringLiteral(
               "SELECT T.PKEMP, T.EMPRESA, T.NEMPG, T.NOME, T.FICHA, T.CONTRATO, T.CONVENIO, T.CODOBRA, T.TPEM, "
               "T.DATAE, T.RESERVA, T.NUMPED, T.PROC, T.LICIT, T.NUMLICMOD, T.HISTORICO, T.HISTORICO_COMPLETO, "
               "T.NUMLIC, T.CODLO, T.NOME_ORGAO, T.CFPRO, T.CATEC, T.FONTE, T.VINCULO, T.CENTRO_CUSTO, "
               "T.ORDEMPAGAMENTO, T.CHEQUE, T.VADEM, T.REFORCO, T.VADEMANULADO, "
               "T.LIQ_PROPRIA + T.LIQ_APONTADOS AS VALIQ, "
               "CAST(T.VADEM + T.REFORCO - T.VADEMANULADO - T.LIQ_PROPRIA + T.LIQ_APONTADOS AS NUMERIC(18,2)) "
               "AS ALIQUIDAR, T.PAGO_PROPRIO + T.PAGO_APONTADOS AS VAPAG, "
               "CAST(T.VADEM + T.REFORCO - T.VADEMANULADO - T.PAGO_PROPRIO - T.PAGO_APONTADOS AS NUMERIC(18,2)) "
               "AS APAGAR FROM (") +
           interna + QStringLiteral(") T ORDER BY ") + ordem.join(QStringLiteral(", "));
}

QString ListagemEmpenhos::SqlLancamentos() const {
    // Every row of the commitment table under the conditions on the commitment (each sum joins them
    // with their budget lines by the line's number); whether it is listed, and the columns of its
    // own the listing shows, each part of a column built from the commitment's and its line's values
    // left to be chosen when it is joined with its line.
    const QString valorProprio = m_valor == Valor::Positivo ? QStringLiteral("CAST(Z.VADEM AS NUMERIC(14,2)) > 0.00")
                                                            : QStringLiteral("Z.VADEM <> 0");
    // Rows that are not listed are read as well, with LISTADO 0, because their amounts go to the
    // commitment they point to. The columns are read by position, so their order must match the
    // enum Lancamento.
    return QStringLiteral("SELECT Z.PK_DESPES, Z.PKEMP, Z.PKEMPA, IIF(Z.REFORCO = 'S', 1, 0) AS REFORCO, Z.VADEM, Z.FICHA, "
                          "IIF(Z.REFORCO IS NULL AND %1, 1, 0) AS LISTADO, Z.PRODU, Z.NEMPG, Z.CODIF, Z.CONTRATO, "
                          "Z.CONVENIO, Z.CODOBRA, Z.TPEM, Z.DATAE, Z.RESERVA, Z.NUMPED, Z.PROC, Z.LICIT, Z.NUMLICMOD, "
                          "Z.NUMLIC, NULLIF(TRIM(Z.CODLO_ANT), '') AS CODLO, NULLIF(TRIM(Z.CFPRO_ANT), '') AS CFPRO, "
                          "NULLIF(TRIM(Z.CATEC_ANT), '') AS CATEC, NULLIF(TRIM(Z.FRI), '') AS FRI, "
                          "NULLIF(TRIM(Z.FRG), '') AS FRG, NULLIF(TRIM(Z.FRC), '') AS FRC, "
                          "Z.VINGRUPO || '.' || Z.VINCODIGO AS VINCULO, Z.EVGRUPO || '-' || Z.EVCODIGO AS CENTRO_CUSTO, "
                          "COALESCE(Z.VADEM, 0) AS VADEM_LISTADO FROM DESPES Z WHERE Z.PKEMP IS NOT NULL")
               .arg(valorProprio) +
           CondicoesDoEmpenho(QStringLiteral("Z"));
}

// The line filters act here: a commitment whose line is not among these rows is ignored by
// Preenche, as an inner join would do. Preenche reads these columns by position.
QString ListagemEmpenhos::SqlDotacoes() const {
    return QStringLiteral("SELECT Y.FICHA, Y.EMPRESA, Y.CODLO, Y.CFPRO, Y.CATEC, Y.FONINDUSO, Y.FONGRUPO, Y.FONCODIGO "
                          "FROM DESDIS Y WHERE Y.FICHA IS NOT NULL") +
           CondicoesDaDotacao(QStringLiteral("Y"));
}

QString ListagemEmpenhos::SqlCredores() {
    return QStringLiteral("SELECT C.CODIF, C.NOME FROM DESFOR C WHERE C.CODIF IS NOT NULL");
}

// The ranks start at 1, which leaves 0 free for "no unit" in Preenche. A code may come back many
// times, but with the same rank each time.
QString ListagemEmpenhos::SqlUnidades() {
    // Every code a commitment's unit may have (its line's, its former one) and every registered unit,
    // ranked as the server orders and compares them: the same rank is the same code to the server.
    return QStringLiteral(
        "SELECT U.K, U.REGISTRADA, U.NOME, DENSE_RANK() OVER (ORDER BY U.K) AS ORDEM FROM ("
        "SELECT E.CODLO AS K, 1 AS REGISTRADA, E.NOME AS NOME FROM TABUNIDADE E "
        "UNION ALL SELECT B.CODLO, 0, NULL FROM DESDIS B "
        "UNION ALL SELECT NULLIF(TRIM(A.CODLO_ANT), ''), 0, NULL FROM DESPES A WHERE A.CODLO_ANT IS NOT NULL"
        ") U WHERE U.K IS NOT NULL");
}

// Read for all commitments, without the report's filters: Preenche looks up only those that passed
// them.
QString ListagemEmpenhos::SqlLiquidacoes() {
    return QStringLiteral("SELECT L.PKEMP, SUM(L.VADEM) AS VALOR FROM VIEWLIQ L WHERE L.PKEMP IS NOT NULL GROUP BY L.PKEMP");
}

// The 4 in the ORDER BY is the ULTIMO column. Preenche depends on this order twice: the rows of
// one commitment and entity must be adjacent, and the first of them must be the last payment if
// there is one. A null cheque gets ULTIMO 0, since the test on it is not true.
QString ListagemEmpenhos::SqlPagamentos() {
    // Each commitment's and entity's splits together, those that may be its last payment first, the
    // highest cheque first as the server orders the cheques; among splits of the same cheque, the
    // latest order.
    return QStringLiteral(
        "SELECT P.PKEMP, P.EMPRESA, P.VALOR, IIF(P.CHEQN NOT LIKE 'DESCON%', 1, 0) AS ULTIMO, P.ORDPGSEQ, P.CHEQN "
        "FROM RATEIO_PAGAMENTO P WHERE P.PKEMP IS NOT NULL AND P.EMPRESA IS NOT NULL "
        "ORDER BY P.PKEMP, P.EMPRESA, 4 DESC, P.CHEQN DESC, P.ORDPGSEQ DESC, P.PK_RATEIO_PAGAMENTO DESC");
}

// The tests here must stay the same as those of the condition builders; otherwise a parameter
// would be in the text without a value.
void ListagemEmpenhos::Vincula(vesko::data::TFDQuery &query) const {
    // Each value where the text has its mark (a read of the lines alone has no commitment's).
    auto parametro = [&](const QString &nome) { return query.Params().FindParam(nome); };
    if (!m_filtro.entidade.isEmpty())
        if (vesko::data::TParam *p = parametro(kEntidade)) {
            bool numero = false;
            const qint64 codigo = m_filtro.entidade.toLongLong(&numero);
            // An entity such as "2" is bound as a number, "2A" as text.
            if (numero)
                p->setAsLargeInt(codigo);
            else
                p->setAsString(m_filtro.entidade);
        }
    if (preenchido(m_filtro.grupoVinculo))
        if (vesko::data::TParam *p = parametro(kGrupo))
            p->setAsString(m_filtro.grupoVinculo);
    if (preenchido(m_filtro.codigoVinculo))
        if (vesko::data::TParam *p = parametro(kCodigo))
            p->setAsString(m_filtro.codigoVinculo);
    if (m_filtro.mes >= 1 && m_filtro.mes <= 12)
        if (vesko::data::TParam *p = parametro(kMes))
            p->setAsInteger(m_filtro.mes);
}

namespace {

// The columns of SqlLancamentos, in its order.
enum Lancamento {
    // These serve as indexes into the row read, so a column added to the SELECT has to be added
    // here at the same place, or all those after it will be read from the wrong position.
    lPk, lPkemp, lPkempa, lReforco, lVadem, lFicha, lListado, lProdu, lNempg, lCodif, lContrato, lConvenio, lCodobra,
    lTpem, lDatae, lReserva, lNumped, lProc, lLicit, lNumlicmod, lNumlic, lCodlo, lCfpro, lCatec, lFri, lFrg, lFrc,
    lVinculo, lCentroCusto, lVademListado
};

// A budget line as the listing joins it.
struct Dotacao {
    // The entity is kept twice: as a number to look up payments, and as read to be printed. The
    // number stays unset when the entity is null, so such a line matches no payment.
    std::optional<qint64> empresa;
    QVariant vEmpresa, codlo, cfpro, catec, fonteUso, fonteGrupo, fonteCodigo;
};

QVariant primeiro(const QVariant &a, const QVariant &b) {
    return a.isNull() ? b : a;
}

// The commitment's own part first, then the line's, then the filler: with only the first part
// known as "1", the source reads "1.__.__".
QString parteDaFonte(const QVariant &propria, const QVariant &daLinha, const char *falta) {
    return !propria.isNull() ? propria.toString() : !daLinha.isNull() ? daLinha.toString() : QLatin1String(falta);
}

} // namespace

// Does in memory what SqlPorEmpenho asks of the server. The order of the reads matters: the
// commitment rows come last because their callback only looks things up in the maps filled before
// it. The sums are written into the listed rows after all the reading, since a row read later may
// still add to a commitment already listed. The table given is cleared and filled at the end.
void ListagemEmpenhos::Preenche(vesko::report::MemoryDataSource &tabela) const {
    using vesko::data::Value;
    using vesko::report::toVariant;
    // Every read in one snapshot, so the sums and the commitments are of the same moment.
    LeituraConjunta leitura;
    // Only the statements that carry the report's conditions are bound; the others get no binding
    // function.
    auto le = [&](const QString &sql, bool vincula, const std::function<void(std::vector<Value> &&)> &linha) {
        leitura.le(sql, vincula ? std::function<void(vesko::data::TFDQuery &)>([this](vesko::data::TFDQuery &q) { Vincula(q); })
                                : nullptr,
                   linha);
    };

    // What each commitment liquidated and, by entity, paid, with its last payment.
    std::unordered_map<qint64, Currency> liquidado;
    // The :: picks the free function, as the class has a Valor of its own.
    le(SqlLiquidacoes(), false, [&](std::vector<Value> &&v) { liquidado[Inteiro(v[0])] += ::Valor(v[1]); });
    struct Pago {
        Currency valor;
        QVariant ordem, cheque;
    };
    std::unordered_map<std::pair<qint64, qint64>, Pago, ParDeChaves> pagos;
    {
        // Kept between calls: the group being added up and its key. The pointer stays good while
        // the map grows, because an unordered_map does not move its elements when it rehashes.
        Pago *grupo = nullptr;
        std::pair<qint64, qint64> chave{};
        le(SqlPagamentos(), false, [&](std::vector<Value> &&v) {
            const std::pair<qint64, qint64> k{Inteiro(v[0]), Inteiro(v[1])};
            // Comparing with the previous key is enough because the statement returns each group's
            // rows together.
            const bool primeira = !grupo || k != chave;
            if (primeira) {
                chave = k;
                grupo = &pagos[k];
            }
            grupo->valor += ::Valor(v[2]);
            // Only the group's first row can be its last payment. If even that one has ULTIMO 0,
            // no row qualifies, and the order and the cheque stay empty although the amounts were
            // added.
            if (primeira && Inteiro(v[3]) == 1) {
                grupo->ordem = toVariant(v[4]);
                grupo->cheque = toVariant(v[5]);
            }
        });
    }

    // The budget lines the conditions keep, by line number (a line listed twice, twice); the creditors
    // by code; the units' codes by the server's order, and the units registered under each.
    std::unordered_map<qint64, std::vector<Dotacao>> dotacoes;
    le(SqlDotacoes(), true, [&](std::vector<Value> &&v) {
        Dotacao d;
        if (!v[1].isNull())
            d.empresa = Inteiro(v[1]);
        d.vEmpresa = toVariant(v[1]);
        d.codlo = toVariant(v[2]);
        d.cfpro = toVariant(v[3]);
        d.catec = toVariant(v[4]);
        d.fonteUso = toVariant(v[5]);
        d.fonteGrupo = toVariant(v[6]);
        d.fonteCodigo = toVariant(v[7]);
        dotacoes[Inteiro(v[0])].push_back(std::move(d));
    });
    std::unordered_map<qint64, QVariantList> credores;
    // A code found twice keeps both names, and its commitments are then listed once for each, as
    // in a join.
    le(SqlCredores(), false, [&](std::vector<Value> &&v) { credores[Inteiro(v[0])].push_back(toVariant(v[1])); });
    // Two steps, code text to rank and rank to names, so that codes written differently but equal
    // to the server reach the same registered unit.
    QHash<QString, int> ordemDaUnidade;
    std::unordered_map<int, QVariantList> unidades;
    le(SqlUnidades(), false, [&](std::vector<Value> &&v) {
        const int ordem = int(Inteiro(v[3]));
        ordemDaUnidade.insert(toVariant(v[0]).toString(), ordem);
        if (Inteiro(v[1]) == 1)
            unidades[ordem].push_back(toVariant(v[2]));
    });

    // Every row of the commitment table: what it adds to each sum of its commitment and of the one it
    // points to, once per budget line it joins; and, when listed, its rows of the listing, one per
    // line, creditor and registered unit it joins (none of those units: one, without the unit's name).
    const QStringList &colunas = Colunas();
    // Looked up by name, so Colunas() can be reordered freely. A name missing there gives -1,
    // which is no valid index, so each name used below must stay in that list.
    auto coluna = [&](const char *nome) { return int(colunas.indexOf(QLatin1String(nome))); };
    struct Listada {
        QVariantList linha;
        int ordemDaUnidade; // 0: no unit
        qint64 dia, numero; // the date's day and the number, each min() when empty
    };
    std::vector<Listada> listadas;
    std::unordered_map<qint64, std::array<Currency, kSomas>> somas;
    const int cPkemp = coluna("PKEMP"), cEmpresa = coluna("EMPRESA"), cNempg = coluna("NEMPG"), cNome = coluna("NOME"),
              cFicha = coluna("FICHA"), cContrato = coluna("CONTRATO"), cConvenio = coluna("CONVENIO"),
              cCodobra = coluna("CODOBRA"), cTpem = coluna("TPEM"), cDatae = coluna("DATAE"),
              cReserva = coluna("RESERVA"), cNumped = coluna("NUMPED"), cProc = coluna("PROC"), cLicit = coluna("LICIT"),
              cNumlicmod = coluna("NUMLICMOD"), cHistorico = coluna("HISTORICO"),
              cCompleto = coluna("HISTORICO_COMPLETO"), cNumlic = coluna("NUMLIC"), cCodlo = coluna("CODLO"),
              cNomeOrgao = coluna("NOME_ORGAO"), cCfpro = coluna("CFPRO"), cCatec = coluna("CATEC"),
              cFonte = coluna("FONTE"), cVinculo = coluna("VINCULO"), cCentroCusto = coluna("CENTRO_CUSTO"),
              cOrdem = coluna("ORDEMPAGAMENTO"), cCheque = coluna("CHEQUE"), cVadem = coluna("VADEM"),
              cReforco = coluna("REFORCO"), cAnulado = coluna("VADEMANULADO"), cLiquidado = coluna("VALIQ"),
              cALiquidar = coluna("ALIQUIDAR"), cPago = coluna("VAPAG"), cAPagar = coluna("APAGAR");
    const std::vector<Dotacao> nenhuma;
    // One empty name, so that the loop over the names still gives one row when no unit is
    // registered, as the left join does.
    const QVariantList semNome{QVariant()};
    le(SqlLancamentos(), true, [&](std::vector<Value> &&v) {
        // A row without a budget line, or whose line the filters removed, counts neither in the
        // listing nor in the sums.
        if (v[lFicha].isNull())
            return;
        const auto linhas = dotacoes.find(Inteiro(v[lFicha]));
        if (linhas == dotacoes.end())
            return;
        const qint64 pkemp = Inteiro(v[lPkemp]);
        // How many rows a join with the lines would give: with the same line number found twice,
        // 100.00 liquidated counts as 200.00.
        const std::int64_t vezes = std::int64_t(linhas->second.size());
        // What this row liquidated and paid counts for its commitment and for the one it points to.
        Currency liquidou, pagou;
        const auto l = liquidado.find(pkemp);
        if (l != liquidado.end())
            liquidou = l->second * vezes;
        // Payments are looked up line by line rather than multiplied, because each line may belong
        // to another entity.
        for (const Dotacao &d : linhas->second)
            if (d.empresa) {
                const auto p = pagos.find({pkemp, *d.empresa});
                if (p != pagos.end())
                    pagou += p->second.valor;
            }
        // Zero amounts create no entry; a commitment without one is read as all zeros when the
        // table is filled.
        if (liquidou != Currency() || pagou != Currency()) {
            std::array<Currency, kSomas> &proprio = somas[pkemp];
            proprio[LiqPropria] += liquidou;
            proprio[PagoProprio] += pagou;
        }
        // The same amounts also go to the commitment this row points to, under separate kinds,
        // since the balances need the two apart.
        if (!v[lPkempa].isNull()) {
            const Currency vadem = ::Valor(v[lVadem]) * vezes;
            std::array<Currency, kSomas> &apontado = somas[Inteiro(v[lPkempa])];
            apontado[LiqApontados] += liquidou;
            apontado[PagoApontados] += pagou;
            if (Inteiro(v[lReforco]) == 1)
                apontado[Reforco] += vadem;
            // Added with its negative sign, which is turned when the table is filled.
            if (vadem < Currency())
                apontado[Anulado] += vadem;
        }
        // Tested only after the sums, so that reinforcements and annulments have already been
        // counted for the commitment they point to.
        if (Inteiro(v[lListado]) != 1)
            return;
        // Without a registered creditor the commitment is not listed, but what it adds to the sums
        // stays.
        const auto c = v[lCodif].isNull() ? credores.end() : credores.find(Inteiro(v[lCodif]));
        if (c == credores.end())
            return;

        // The values that are the same in every row this commitment gives; those that depend on
        // the line, the creditor or the unit are set on copies of it.
        QVariantList propria(colunas.size());
        auto poe = [&](int destino, Lancamento origem) { propria[destino] = toVariant(v[origem]); };
        poe(cPkemp, lPkemp);
        poe(cNempg, lNempg);
        poe(cFicha, lFicha);
        poe(cContrato, lContrato);
        poe(cConvenio, lConvenio);
        poe(cCodobra, lCodobra);
        poe(cTpem, lTpem);
        poe(cDatae, lDatae);
        poe(cReserva, lReserva);
        poe(cNumped, lNumped);
        poe(cProc, lProc);
        poe(cLicit, lLicit);
        poe(cNumlicmod, lNumlicmod);
        poe(cNumlic, lNumlic);
        poe(cVinculo, lVinculo);
        poe(cCentroCusto, lCentroCusto);
        poe(cVadem, lVademListado);
        // The suite may keep a description as RTF: the listing prints its text, the short form being
        // the first 255 characters of that text (never a cut through the markup).
        const QString texto = vesko::report::rtfToPlainText(toVariant(v[lProdu]).toString());
        propria[cHistorico] = texto.left(255);
        propria[cCompleto] = texto;
        const QVariant codloAnterior = toVariant(v[lCodlo]), cfpro = toVariant(v[lCfpro]), catec = toVariant(v[lCatec]),
                       fri = toVariant(v[lFri]), frg = toVariant(v[lFrg]), frc = toVariant(v[lFrc]);
        // An empty date or number becomes the lowest value there is, which puts it first in the
        // order.
        const qint64 dia = v[lDatae].kind() == Value::Kind::Date ? v[lDatae].dateValue().toJulianDay()
                                                                  : std::numeric_limits<qint64>::min();
        const qint64 numero = v[lNempg].isNull() ? std::numeric_limits<qint64>::min() : Inteiro(v[lNempg]);
        for (const Dotacao &d : linhas->second) {
            QVariantList daLinha = propria;
            daLinha[cEmpresa] = d.vEmpresa;
            // The unit the commitment had before wins over the one its line has now.
            const QVariant codlo = primeiro(codloAnterior, d.codlo);
            daLinha[cCodlo] = codlo;
            daLinha[cCfpro] = primeiro(cfpro, d.cfpro);
            daLinha[cCatec] = primeiro(catec, d.catec);
            daLinha[cFonte] = parteDaFonte(fri, d.fonteUso, "_") + u'.' + parteDaFonte(frg, d.fonteGrupo, "__") + u'.' +
                              parteDaFonte(frc, d.fonteCodigo, "__");
            // 0 stands for no code and -1 for a code the units' read did not bring; no rank has
            // either value, so both end with no unit name.
            const int ordem = codlo.isNull() ? 0 : ordemDaUnidade.value(codlo.toString(), -1);
            const auto u = unidades.find(ordem);
            const QVariantList &nomes = codlo.isNull() || u == unidades.end() ? semNome : u->second;
            // Each creditor is combined with each unit name: two creditors and one unit give two
            // rows.
            for (const QVariant &credor : c->second)
                for (const QVariant &nomeDaUnidade : nomes) {
                    QVariantList linha = daLinha;
                    linha[cNome] = credor;
                    linha[cNomeOrgao] = nomeDaUnidade;
                    listadas.push_back({std::move(linha), ordem, dia, numero});
                }
        }
    });
    // Reading ends here; what follows works on the rows in memory.
    leitura.termina();

    // The listing's order, empty values first as the server puts them.
    std::vector<const Listada *> ordem;
    ordem.reserve(listadas.size());
    for (const Listada &l : listadas)
        ordem.push_back(&l);
    std::vector<std::function<int(const Listada &, const Listada &)>> campos;
    auto compara = [](auto a, auto b) { return a < b ? -1 : b < a ? 1 : 0; };
    // One comparison per order field, in order of precedence; a field that is neither CODLO nor
    // DATAE is taken as the number. Units are compared by the server's rank, not by their text, so
    // the order matches an ORDER BY there.
    for (const QString &campo : m_ordem) {
        if (campo == QLatin1String("CODLO"))
            campos.push_back([=](const Listada &a, const Listada &b) { return compara(a.ordemDaUnidade, b.ordemDaUnidade); });
        else if (campo == QLatin1String("DATAE"))
            campos.push_back([=](const Listada &a, const Listada &b) { return compara(a.dia, b.dia); });
        else
            campos.push_back([=](const Listada &a, const Listada &b) { return compara(a.numero, b.numero); });
    }
    // The first field that differs decides. Rows equal in every field come out in no fixed order,
    // as std::sort is not stable.
    std::sort(ordem.begin(), ordem.end(), [&](const Listada *a, const Listada *b) {
        for (const auto &c : campos)
            if (const int r = c(*a, *b))
                return r < 0;
        return false;
    });

    tabela.clear();
    const std::array<Currency, kSomas> zero{};
    for (const Listada *l : ordem) {
        // The row is moved out to avoid copying it. The cast is allowed because `listadas` itself
        // is not const, and each row is visited once.
        QVariantList linha = std::move(const_cast<Listada *>(l)->linha);
        const qint64 pkemp = linha[cPkemp].toLongLong();
        // Several listed rows may belong to one commitment; each shows that commitment's full
        // sums.
        const auto s = somas.find(pkemp);
        const std::array<Currency, kSomas> &a = s == somas.end() ? zero : s->second;
        const Currency vadem = ::Valor(linha[cVadem]);
        // Annulments add up to a negative amount: -150.00 in the sum is shown as 150.00 annulled.
        const Currency reforco = a[Reforco], anulado = -a[Anulado];
        linha[cReforco] = Moeda(reforco);
        linha[cAnulado] = Moeda(anulado);
        linha[cLiquidado] = Moeda(a[LiqPropria] + a[LiqApontados]);
        linha[cALiquidar] = Moeda((vadem + reforco - anulado - a[LiqPropria] + a[LiqApontados]).rounded(2));
        linha[cPago] = Moeda(a[PagoProprio] + a[PagoApontados]);
        // For example, 1000.00 committed, 200.00 reinforced, 150.00 annulled, 300.00 paid on the
        // commitment itself and 50.00 on rows pointing to it leave 700.00 to pay.
        linha[cAPagar] = Moeda((vadem + reforco - anulado - a[PagoProprio] - a[PagoApontados]).rounded(2));
        const QVariant &empresa = linha[cEmpresa];
        // The last payment is searched under the entity of this row's line. When there is none, or
        // the entity is null, the order and the cheque stay empty.
        const auto p = empresa.isNull() ? pagos.end() : pagos.find({pkemp, empresa.toLongLong()});
        if (p != pagos.end()) {
            linha[cOrdem] = p->second.ordem;
            linha[cCheque] = p->second.cheque;
        }
        tabela.append(linha);
    }
}

// Runs Preenche on a temporary table and turns each of its rows into one keyed by column name,
// keeping the order of the listing.
QList<LinhaConsulta> ListagemEmpenhos::Le() const {
    vesko::report::MemoryDataSource tabela(Colunas());
    Preenche(tabela);
    QList<LinhaConsulta> linhas;
    for (tabela.first(); !tabela.eof(); tabela.next()) {
        LinhaConsulta l;
        for (int i = 0; i < tabela.fieldCount(); ++i)
            l.insert(tabela.fieldName(i), tabela.value(i));
        linhas << l;
    }
    return linhas;
}

// The one list of the listing's columns: Le creates its table from it and Preenche finds its
// positions in it, so a table passed to Preenche must have these columns in this order. It is
// built once, on the first call.
const QStringList &ListagemEmpenhos::Colunas() {
    static const QStringList c{
        "PKEMP",     "EMPRESA", "NEMPG",      "NOME",           "FICHA",   "CONTRATO",  "CONVENIO",
        "CODOBRA",   "TPEM",    "DATAE",      "RESERVA",        "NUMPED",  "PROC",      "LICIT",
        "NUMLICMOD", "HISTORICO", "HISTORICO_COMPLETO", "NUMLIC", "CODLO",  "NOME_ORGAO", "CFPRO",
        "CATEC",     "FONTE",   "VINCULO",    "CENTRO_CUSTO",   "ORDEMPAGAMENTO", "CHEQUE", "VADEM",
        "REFORCO",   "VADEMANULADO", "VALIQ", "ALIQUIDAR",      "VAPAG",   "APAGAR"};
    return c;
}
