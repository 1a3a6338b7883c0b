/*
 * Runs a query on behalf of a client dataset and sends that dataset's changes back to one table.
 * Both directions go through query(), which raises when no query is set. The provider does not own
 * the query, and a command text installed by a fetch stays on it for later calls.
 */
#include "platform/data/TDataSetProvider.h"

#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"

namespace vesko::data {

TDataSetProvider::TDataSetProvider(const QString &name, TFDQuery *dataSet)
    : m_name(name), m_dataSet(dataSet) {}

TFDQuery &TDataSetProvider::query() const {
    if (!m_dataSet)
        throw DatasetError(QStringLiteral("%1: Missing DataSet property").arg(m_name));
    return *m_dataSet;
}

DataPacket TDataSetProvider::fetch(const QString &commandText, const TParams &params) {
    TFDQuery &q = query();
    // A blank text, or one equal to the query's own, passes without AllowCommandText.
    if (!commandText.trimmed().isEmpty() && commandText != q.SQL()) {
        if (!m_options.testFlag(ProviderOption::AllowCommandText))
            throw DatasetError(QStringLiteral("%1: Dynamic SQL is not allowed").arg(m_name));
        q.setSQL(commandText);
    }
    q.Params().assignValues(params);
    return q.fetchPacket();
}

ApplyResult TDataSetProvider::applyUpdates(TClientDataSet &client, int maxErrors) {
    TFDQuery &q = query();
    QString table = q.updateTable();
    if (OnGetTableName)
        OnGetTableName(*this, table);
    table = table.trimmed();
    // A name that already starts with a quote keeps its case; otherwise " clientes " reaches
    // sqlIdentifier as CLIENTES.
    if (!table.startsWith(u'"'))
        table = sqlIdentifier(table.toUpper());
    if (!client.store() || client.store()->changeCount() == 0)
        return {};
    if (!q.Connection())
        throw DatasetError(QStringLiteral("%1: Connection not assigned").arg(q.Name()));
    UpdateResolver resolver(*q.Connection(), client, table, m_updateMode, q.KeyFields());
    resolver.setSeveralRowsPerKey(m_severalRowsPerKey);
    return resolver.applyLog(maxErrors);
}

} // namespace vesko::data
