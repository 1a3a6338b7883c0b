/*
 * Builds and runs the SQL of a yearly statement of long-term debt per creditor. The account groups
 * become one SQL condition, which the constructor writes into four statements over the same
 * journal and chart tables, so the filter must be complete before the statements are set. Imprime
 * then reads opening balance, movement and closing balance into lookups keyed by creditor
 * identifier, and lets SqlCredor decide which lines exist and in what order. The finished lines go
 * into cdsCredor, the source the layout is bound to, before the preview opens.
 */
#include "reports_in46_in52/in46/TDm_PCASPDIVIDAFUNDADA16.h"

#include "core/modules/TDM.h"
#include "platform/report/DataSetPipeline.h"

#include <QHash>

using namespace vesko::report;

namespace {

const QString kBalco = QStringLiteral("CONDIA_TCE.BALCO");
// The indicator on the journal row wins; the chart's is used only where the row holds null. A
// statement that takes this condition must therefore join CONPLA_TCE as well.
const QString kPermanente =
    QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P'");

// Joins the prefixes with OR: {"2231103", "2231102"} gives CONDIA_TCE.BALCO LIKE '2231103%' OR
// CONDIA_TCE.BALCO LIKE '2231102%'. The result has no brackets of its own, so the caller must add
// them before putting an AND beside it.
QString prefixos(const QStringList &lista) {
    QStringList partes;
    for (const QString &p : lista)
        partes << kBalco + QStringLiteral(" LIKE '") + p + QStringLiteral("%'");
    return partes.join(QStringLiteral(" OR "));
}

// The exclusions are joined with AND because a code has to miss all of them; with OR, two
// different exclusions would let every code through.
QString exceto(const QStringList &lista) {
    QStringList partes;
    for (const QString &p : lista)
        partes << kBalco + QStringLiteral(" NOT LIKE '") + p + QStringLiteral("%'");
    return partes.join(QStringLiteral(" AND "));
}

// An account belongs to a group when its code begins with one of prefixos and with none of exceto;
// an empty exceto excludes nothing.
struct GrupoContas {
    QStringList prefixos;
    QStringList exceto;
};

const QList<GrupoContas> &grupos() {
    // Built once, on the first call, since the last group is computed from the ones before it.
    static const QList<GrupoContas> g = [] {
        QList<GrupoContas> l{
            {{"2211102"}, {}},
            {{"2212101"}, {}},
            {{"2231103", "2231102"}, {}},
            {{"2289104"}, {"228910404"}},
            {{"2221101", "2221301", "2221401", "2221501"}, {}},
            {{"2221102", "2221302", "2221402", "2221502"}, {}},
            {{"222310", "222330", "222340", "222350"}, {}},
            {{"2222101"}, {}},
            {{"2222102"}, {}},
            {{"222410"}, {}},
            {{"221410101", "221410201", "221420101", "221420201", "221430101", "221430201"}, {}},
            {{"2214103", "2214303"}, {}},
            {{"2214199", "2214399"}, {}},
            {{"2289103", "2289201"}, {}},
        };
        // The rest of the long-term liabilities, without what the groups above already take; of
        // 2289104 only its sub-accounts 01 to 03 are left out, so that 228910404 comes in here.
        QStringList fora;
        // Index 3 is the 2289104 group, whose prefix must not be excluded whole. Code 228910404
        // fails that group through its exceto, then passes the last one: it begins with 228 and
        // with nothing in fora. Code 221110200 begins with 2211102, which is in fora, so only the
        // first group takes it. A group inserted before 2289104 would shift the index, and this
        // test must move with it.
        for (int i = 0; i < l.size(); ++i)
            if (i != 3)
                fora += l[i].prefixos;
        fora << "228910401" << "228910402" << "228910403";
        l.append({{"221", "222", "223", "22411", "22413", "22414", "22415", "22421", "22431", "2271", "22731", "22741",
                   "22761", "22791", "228"},
                  fora});
        return l;
    }();
    return g;
}

} // namespace

QStringList TDm_PCASPDIVIDAFUNDADA16::GruposContas() {
    QStringList out;
    for (const GrupoContas &g : grupos()) {
        // The prefixes stand in their own brackets because AND binds tighter than OR in SQL;
        // without them the exclusions and the kPermanente test would apply to the last prefix
        // alone.
        QString c = QStringLiteral("((") + prefixos(g.prefixos) + QStringLiteral(")");
        if (!g.exceto.isEmpty())
            c += QStringLiteral(" AND ") + exceto(g.exceto);
        c += QStringLiteral(" AND ") + kPermanente + QStringLiteral(")");
        out << c;
    }
    // One more bracket opens in the first text and closes in the last, so that the whole chain
    // reads AND ((group 1) OR (group 2) ... OR (group 15)). Without it, the ORs would escape the
    // date and IE conditions that precede the filter. The first and last texts are thus unbalanced
    // on their own: the list has to be used entire and in order.
    out.first().prepend(u'(');
    out.last().append(u')');
    return out;
}

// The choice of AND or OR rests on the filter being empty, so FILTRO_FORNECEDOR must be cleared
// before a new chain is started.
void TDm_PCASPDIVIDAFUNDADA16::INSERE(const QString &X) {
    FILTRO_FORNECEDOR += (FILTRO_FORNECEDOR.isEmpty() ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + X;
}

TDm_PCASPDIVIDAFUNDADA16::TDm_PCASPDIVIDAFUNDADA16()
    : TDmIN46(QString()), SqlCredor(QStringLiteral("SqlCredor"), &DM->Conexao),
      SQLCredorSaldoInicial(QStringLiteral("SQLCredorSaldoInicial"), &DM->Conexao),
      SQLCREDORMOV(QStringLiteral("SQLCREDORMOV"), &DM->Conexao),
      sqlCredorSaldo(QStringLiteral("sqlCredorSaldo"), &DM->Conexao),
      cdsCredor({QStringLiteral("FORN_IDENT"), QStringLiteral("CORRENTE"), QStringLiteral("SALDO_INICIAL"),
                 QStringLiteral("CREDI"), QStringLiteral("DEBIT"), QStringLiteral("SALDO_FINAL"),
                 QStringLiteral("ANULACAO")}) {
    m_ano = Cliente(QStringLiteral("MEXER"));
    // The year reaches the statements as bound dates; a record without a year fails here, before
    // anything prints.
    m_inicio = QDate(m_ano.toInt(), 1, 1);
    m_fim = QDate(m_ano.toInt(), 12, 31);
    FILTRO_FORNECEDOR.clear();
    // The statements below copy the filter's text as it stands here; a later INSERE changes the
    // field but not the SQL already set.
    for (const QString &g : GruposContas())
        INSERE(g);

    const QString origem = QStringLiteral(" FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ");
    const QString nomes = QStringLiteral(
        "LEFT JOIN DESFOR ON DESFOR.AUDESP_TIPO = CONDIA_TCE.FORN_TIPO AND DESFOR.AUDESP_NUMERO = CONDIA_TCE.FORN_IDENT ");
    const QString tag = QStringLiteral(" AND CONPLA_TCE.TAG = 3 ");
    // The LEFT JOIN keeps a creditor that has no name in DESFOR, with a null CORRENTE. MIN reduces
    // several names to one, so each identifier gives a single row.
    SqlCredor.setSQL(QStringLiteral("SELECT CONDIA_TCE.FORN_IDENT, MIN(CAST(DESFOR.NOME AS VARCHAR(500))) AS CORRENTE") +
                     origem + nomes +
                     QStringLiteral("WHERE (CONPLA_TCE.BALCO LIKE '22%') AND CONDIA_TCE.IE <= 33") + tag +
                     QStringLiteral("AND CONDIA_TCE.DATAE >= :DTINI AND CONDIA_TCE.DATAE <= :DTFIM") +
                     FILTRO_FORNECEDOR + QStringLiteral(" GROUP BY 1 ORDER BY 1"));
    // The balances by identifier alone: a name join would count each entry once per name.
    SQLCredorSaldoInicial.setSQL(
        QStringLiteral("SELECT CONDIA_TCE.FORN_IDENT, SUM(CONDIA_TCE.CREDI - CONDIA_TCE.DEBIT) AS SALDO_INICIAL") +
        origem + QStringLiteral("WHERE CONDIA_TCE.IE < 4") + tag +
        QStringLiteral("AND CONDIA_TCE.DATAE = :DTINI AND CONDIA_TCE.DATAE <= :DTFIM") + FILTRO_FORNECEDOR +
        QStringLiteral(" GROUP BY 1"));
    SQLCREDORMOV.setSQL(
        QStringLiteral("SELECT CONDIA_TCE.FORN_IDENT, SUM(CONDIA_TCE.CREDI) AS CREDI, SUM(CONDIA_TCE.DEBIT) AS DEBIT") +
        origem + QStringLiteral("WHERE CONDIA_TCE.IE BETWEEN 4 AND 33") + tag +
        QStringLiteral("AND CONDIA_TCE.DATAE > :DTINI AND CONDIA_TCE.DATAE <= :DTFIM") + FILTRO_FORNECEDOR +
        QStringLiteral(" GROUP BY 1"));
    sqlCredorSaldo.setSQL(
        QStringLiteral("SELECT CONDIA_TCE.FORN_IDENT, SUM(CONDIA_TCE.CREDI - CONDIA_TCE.DEBIT) AS SALDO_FINAL") + origem +
        QStringLiteral("WHERE CONDIA_TCE.IE <= 33") + tag +
        QStringLiteral("AND CONDIA_TCE.DATAE >= :DTINI AND CONDIA_TCE.DATAE <= :DTFIM") + FILTRO_FORNECEDOR +
        QStringLiteral(" GROUP BY 1"));

    relatorio.layout = LayoutIN46(QStringLiteral("PCASPDIVIDAFUNDADA16"), 8,
                                  QStringLiteral("DEMONSTRATIVO Nº 8: DÍVIDA FUNDADA INTERNA"), Orientation::Landscape);
    relatorio.layout.pipeline = QStringLiteral("cdsCredor");
    ColunasIN46(relatorio.layout,
                {{QStringLiteral("CPF/CNPJ CREDOR"), QStringLiteral("FORN_IDENT"), 36},
                 {QStringLiteral("NOME DO CREDOR"), QStringLiteral("CORRENTE"), 91},
                 {QStringLiteral("SALDO ANTERIOR"), QStringLiteral("SALDO_INICIAL"), 30, true},
                 {QStringLiteral("INSCRIÇÃO"), QStringLiteral("CREDI"), 30, true},
                 {QStringLiteral("BAIXA"), QStringLiteral("DEBIT"), 30, true},
                 {QStringLiteral("ANULAÇÃO"), QStringLiteral("ANULACAO"), 30, true},
                 {QStringLiteral("SALDO FINAL"), QStringLiteral("SALDO_FINAL"), 30, true}},
                QStringLiteral("#,0.00;(#,0.00)"));
    markNames(relatorio.layout, {QStringLiteral("dbCORRENTE")}); // the creditor's name
    // Nothing is ever annulled in this statement: the column always prints the same text.
    Component *anulacao = relatorio.layout.find(QStringLiteral("dbANULACAO"));
    // The component's name is "db" plus its field, so it can be found only after ColunasIN46 has
    // made the columns.
    anulacao->kind = ComponentKind::Label;
    anulacao->field.clear();
    anulacao->text = QStringLiteral("0,00");
    relatorio.setDataSource(QStringLiteral("cdsCredor"), &cdsCredor);
}

void TDm_PCASPDIVIDAFUNDADA16::abre(vesko::data::TFDQuery &q) {
    q.Close();
    // Both dates are bound on whichever query comes in, so each statement has to name both. That
    // is why the opening balance carries DATAE <= :DTFIM although DATAE = :DTINI already settles
    // its rows.
    q.ParamByName(u"DTINI")->setAsDate(m_inicio);
    q.ParamByName(u"DTFIM")->setAsDate(m_fim);
    q.Open();
}

void TDm_PCASPDIVIDAFUNDADA16::Imprime() {
    using Linha = QHash<QString, QVariantList>;
    // The first row of each identifier, as the lines look their balances up.
    auto porIdentificador = [this](vesko::data::TFDQuery &q) {
        abre(q);
        Linha l;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString id = q.Fields(0)->AsString();
            if (l.contains(id))
                continue;
            // Values are kept by position after the identifier: for SQLCREDORMOV, 0 is CREDI and 1
            // is DEBIT. Reordering a SELECT list would swap the printed columns.
            QVariantList valores;
            for (int i = 1; i < q.FieldCount(); ++i)
                valores << toVariant(q.Fields(i)->AsValue());
            l.insert(id, valores);
        }
        q.Close();
        return l;
    };
    const Linha inicial = porIdentificador(SQLCredorSaldoInicial);
    const Linha mov = porIdentificador(SQLCREDORMOV);
    const Linha final_ = porIdentificador(sqlCredorSaldo);

    cdsCredor.clear();
    // The conditions of this query cover those of the three balance queries, so no identifier
    // found there lacks a line here.
    abre(SqlCredor);
    for (SqlCredor.First(); !SqlCredor.Eof(); SqlCredor.Next()) {
        const QString id = SqlCredor.FieldByName(u"FORN_IDENT")->AsString();
        const QVariantList m = mov.value(id, {QVariant(), QVariant()});
        // The values follow the field order given to cdsCredor in the constructor. An identifier
        // absent from a lookup gets null amounts: a debt without movement in the year has null
        // CREDI and DEBIT.
        cdsCredor.append({id, SqlCredor.FieldByName(u"CORRENTE")->AsString(), inicial.value(id, {QVariant()}).value(0),
                          m.value(0), m.value(1), final_.value(id, {QVariant()}).value(0), QStringLiteral("0,00")});
    }
    SqlCredor.Close();
    Visualiza();
}
