#pragma once

#include "platform/data/DataProvider.h"
#include "platform/data/UpdateResolver.h"

#include <QFlags>

namespace vesko::data {

class TFDQuery;

enum class ProviderOption {
    IncFieldProps = 0x1,
    AutoRefresh = 0x2,
    PropogateChanges = 0x4,
    AllowCommandText = 0x8,
    UseQuoteChar = 0x10,
};
Q_DECLARE_FLAGS(ProviderOptions, ProviderOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderOptions)

// Feeds a client dataset from a query and writes its change log back. The client's command text
// replaces the query's text when AllowCommandText is set; OnGetTableName names the table to write
// when the select joins several (the default is the first table of the FROM).
class TDataSetProvider : public DataProvider {
public:
    using TableNameEvent = std::function<void(TDataSetProvider &, QString &tableName)>;

    explicit TDataSetProvider(const QString &name = {}, TFDQuery *dataSet = nullptr);

    const QString &Name() const { return m_name; }
    TFDQuery *DataSet() const { return m_dataSet; }
    void setDataSet(TFDQuery *dataSet) { m_dataSet = dataSet; }
    UpdateMode updateMode() const { return m_updateMode; }
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    ProviderOptions Options() const { return m_options; }
    void setOptions(ProviderOptions options) { m_options = options; }
    // See UpdateResolver::setSeveralRowsPerKey.
    bool severalRowsPerKey() const { return m_severalRowsPerKey; }
    void setSeveralRowsPerKey(bool on) { m_severalRowsPerKey = on; }
    TableNameEvent OnGetTableName;

    DataPacket fetch(const QString &commandText, const TParams &params) override;
    ApplyResult applyUpdates(TClientDataSet &client, int maxErrors) override;

private:
    TFDQuery &query() const;

    QString m_name;
    TFDQuery *m_dataSet;
    UpdateMode m_updateMode = UpdateMode::WhereAll;
    ProviderOptions m_options;
    bool m_severalRowsPerKey = false;
};

} // namespace vesko::data
