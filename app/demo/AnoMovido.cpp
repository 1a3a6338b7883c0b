/*
 * Shifts a database's dates and years by whole years, with SQL built from Firebird's system tables
 * and a fixed list of columns. moveToYear records the active update triggers, deactivates them,
 * lets moveDentro change the data in one transaction, then reactivates the same triggers. Trigger
 * changes commit apart from the data, so abandoning the data transaction would not undo them.
 * moveDemonstration runs the target year's scripts after that move, with the triggers active
 * again.
 */
#include "app/demo/AnoMovido.h"

#include "platform/db/Attachment.h"
#include "platform/db/SchemaBuilder.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QFileInfo>
#include <QMap>
#include <QStringList>

namespace vesko::demo {

namespace {

// The columns that hold a year of the data rather than a date; a law's year (ANOLEI) is not among
// them, nor the plan's year number (PPA_ACOES_EXEC.ANO_PPA, 1 to 4).
struct ColunaAno {
    const char *tabela;
    const char *coluna;
};
// Each entry becomes an UPDATE of its own, its names put into the SQL text as they stand, so it
// must name a table and column the schema has.
constexpr ColunaAno kColunasAno[] = {
    {"CADCLI", "MEXER"},
    {"DESPES", "ANO_RESTO"},
    {"DESPES_RETENCAO_SALDO", "ANO_EMPENHO"},
    {"CADCONV", "ANO"},
    {"CONTRATOS", "ANO"},
    {"CADLIC", "ANO"},
    {"CADLIC", "PROCESSO_ANO"},
    {"CADLIC", "ANO_ORGAO_CARONA"},
    {"CADLICITACAO", "PROCESSO_ANO"},
    {"VESKO_PROCEDIMENTOS", "ANOPROC"},
    {"VESKO_PROCEDIMENTOS", "ANOEDITAL"},
    {"VESKO_PROCEDIMENTOS", "ANOATA"},
    {"PPA_CADASTRO", "ANOINI"},
    {"PPA_CADASTRO", "ANOFIM"},
    {"CONDIA_TCE", "ANO_DOC"},
    {"CONDIA_TCE", "ANO_CONTRATO"},
    {"CONDIA_TCE", "ANO_CONTR_GESTAO"},
    {"CONDIA_TCE", "ANO_CONV"},
    {"CONDIA_TCE", "ATO_ANO"},
    {"CONDIA_TCE", "CONTRATO_ADIT_ANO"},
    {"CONDIA_TCE", "CONVENIO_ADIT_ANO"},
    {"CONDIA_TCE", "DIVIDA_ANO"},
    {"CONDIA_TCE", "EXERC_COMPET"},
    {"CONDIA_TCE", "OBRA_ANO"},
    {"TAB_TRANSP_WEB", "EXERCICIO"},
};

// Commits before returning, so an ALTER TRIGGER is in force before the next transaction starts.
void executa(db::Attachment &a, const QString &sql) {
    db::Transaction tr(a);
    db::Statement(tr, sql).execute();
    tr.commit();
}

// Trigger types 3 and 4 are Firebird's BEFORE UPDATE and AFTER UPDATE. A trigger already inactive
// is left out, so the later reactivation does not switch it on.
QStringList guardasLigadas(db::Attachment &a) {
    QStringList nomes;
    db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS"
                                        " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$RELATION_NAME IS NOT NULL"
                                        " AND RDB$TRIGGER_TYPE IN (3, 4) AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"));
    st.execute();
    while (st.fetch())
        nomes << st.value(0).toString();
    tr.commit();
    return nomes;
}

// The DATE and TIMESTAMP columns of every table (views and computed columns left out), by table.
QMap<QString, QStringList> colunasDatadas(db::Attachment &a) {
    QMap<QString, QStringList> datadas;
    db::Transaction tr(a, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME)"
                                        " FROM RDB$RELATION_FIELDS RF"
                                        " JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME"
                                        " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                                        " WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"
                                        " AND F.RDB$COMPUTED_BLR IS NULL AND F.RDB$FIELD_TYPE IN (12, 35)"
                                        " ORDER BY 1, RF.RDB$FIELD_POSITION"));
    st.execute();
    while (st.fetch())
        datadas[st.value(0).toString()] << st.value(1).toString();
    tr.commit();
    return datadas;
}

void ligaGuardas(db::Attachment &a, const QStringList &nomes, bool ligadas) {
    for (const QString &g : nomes)
        executa(a, QStringLiteral("ALTER TRIGGER %1 %2").arg(g, ligadas ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
}

void moveDentro(db::Attachment &a, int years, const std::function<void(db::Transaction &)> &alsoInside) {
    const QMap<QString, QStringList> datadas = colunasDatadas(a);
    db::Transaction tr(a);
    for (auto it = datadas.cbegin(); it != datadas.cend(); ++it) {
        QStringList sets;
        for (const QString &c : it.value())
            sets << QStringLiteral("%1 = DATEADD(CAST(:N AS INTEGER) YEAR TO %1)").arg(c);
        // All of a table's date columns go into one UPDATE, so the table is passed over once; the
        // single bind of N serves every :N in it. A null date stays null.
        db::Statement st(tr, QStringLiteral("UPDATE %1 SET %2").arg(it.key(), sets.join(u", ")));
        st.bind(QStringLiteral("N"), years);
        st.execute();
    }
    // A year column typed as text may hold blanks around the year or a placeholder ("0000"): only a
    // year moves.
    for (const ColunaAno &c : kColunasAno) {
        // With years = -1, ' 2025 ' becomes 2024, while '0000' and null fail the filter and stay.
        // The filter tests one column, hence one statement per column.
        db::Statement st(tr, QStringLiteral("UPDATE %1 SET %2 = CAST(TRIM(%2) AS INTEGER) + CAST(:N AS INTEGER)"
                                            " WHERE TRIM(%2) SIMILAR TO '[1-9][0-9]{3}'")
                                 .arg(QLatin1String(c.tabela), QLatin1String(c.coluna)));
        st.bind(QStringLiteral("N"), years);
        st.execute();
    }
    // Runs after the updates, so it sees rows already moved; an exception from it skips the commit
    // below.
    if (alsoInside)
        alsoInside(tr);
    tr.commit();
}

} // namespace

void moveToYear(db::Attachment &a, int years, const std::function<void(db::Transaction &)> &alsoInside) {
    const QStringList guardas = guardasLigadas(a);
    ligaGuardas(a, guardas, false);
    try {
        moveDentro(a, years, alsoInside);
    } catch (...) {
        // Unwinding has already destroyed moveDentro's transaction here, so the triggers are
        // altered with that transaction gone.
        ligaGuardas(a, guardas, true);
        throw;
    }
    ligaGuardas(a, guardas, true);
}

void moveDemonstration(db::Attachment &a, const QString &dbScripts, int from, int year) {
    moveToYear(a, year - from);
    // From 2025 to 2024 the shift is -1 and the folder is demo/moved_2024. The move is already
    // committed, so a failure in these scripts does not undo it.
    const QString own = dbScripts + QStringLiteral("/demo/moved_%1").arg(year);
    if (QFileInfo(own).isDir())
        db::SchemaBuilder(a).runFolder(own);
}

} // namespace vesko::demo
