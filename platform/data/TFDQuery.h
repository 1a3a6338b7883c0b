#pragma once

#include "platform/data/TDataSet.h"
#include "platform/data/TParams.h"
#include "platform/data/UpdateResolver.h"

namespace vesko::db {
struct ColumnInfo;
}

namespace vesko::data {

class TFDConnection;

// A query on a connection: SQL text with ":NAME" parameters (always bound), Open fetching every row,
// ExecSQL for statements, and edits written either at once (each Post and Delete runs its statement)
// or, with CachedUpdates, kept in a change log that ApplyUpdates writes in one transaction.
//
// Key rules of the database-access datasets, while they hold (see DatasetConventions.h): a NOT NULL
// column named PK_... or DB is not required, a PK_ field is never part of the key, and an index named
// PK_... or DB is neither primary nor unique. CHAR values come without their trailing blanks.
class TFDQuery : public TDataSet {
public:
    using UpdateErrorEvent = std::function<void(TFDQuery &, const Error &, UpdateKind)>;

    explicit TFDQuery(const QString &name = {}, TFDConnection *connection = nullptr);
    ~TFDQuery() override;

    TFDConnection *Connection() const { return m_connection; }
    void setConnection(TFDConnection *connection) { m_connection = connection; }

    const QString &SQL() const { return m_sql; }
    // Sets the text and rebuilds the parameters from its ":NAME" marks (values of names that stay
    // are kept). A changed text closes the query.
    void setSQL(const QString &sql);
    TParams &Params() { return m_params; }
    const TParams &Params() const { return m_params; }
    TParam *ParamByName(QStringView name) const { return m_params.ParamByName(name); }

    // Runs the text as a statement (INSERT, UPDATE, DDL, EXECUTE PROCEDURE ...).
    void ExecSQL();
    qint64 RowsAffected() const { return m_rowsAffected; }

    // Reads in a read-only transaction of their own (the default), or a read-write one for selects
    // that write (a selectable procedure that logs).
    bool readOnlyReads() const { return m_readOnlyReads; }
    void setReadOnlyReads(bool on) { m_readOnlyReads = on; }

    // --- updates ----------------------------------------------------------------------------------
    bool CachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on);
    UpdateMode updateMode() const { return m_updateMode; }
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    // The table written (default: the first table of the FROM).
    const QString &UpdateTableName() const { return m_updateTable; }
    void setUpdateTableName(const QString &table) { m_updateTable = table; }
    // Key fields ("A;B") instead of the fields' key flags.
    const QString &KeyFields() const { return m_keyFields; }
    void setKeyFields(const QString &fields) { m_keyFields = fields; }
    QString updateTable() const;

    int ChangeCount() const { return store() ? store()->changeCount() : 0; }
    // Writes the change log; answers the refused rows, which stay in the log with their error and
    // go to OnUpdateError.
    int ApplyUpdates(int maxErrors = -1);
    void CommitUpdates();
    void CancelUpdates();
    UpdateErrorEvent OnUpdateError;

    // Runs the text and answers its rows as a packet, without opening this dataset (providers).
    DataPacket fetchPacket();
    // Runs the text and hands each row over as it is fetched, keeping none and without opening this
    // dataset: a year's rows go straight into a report's own table, not through a second copy.
    void ReadRows(const std::function<void(const FieldDefList &)> &onColumns,
                  const std::function<void(std::vector<Value> &&)> &onRow) {
        select(onColumns, onRow);
    }
    // The same in a transaction the caller holds, so that several reads see one state of the database.
    void ReadRows(db::Transaction &transaction, const std::function<void(const FieldDefList &)> &onColumns,
                  const std::function<void(std::vector<Value> &&)> &onRow);

protected:
    std::shared_ptr<RecordStore> openCursor() override;
    void fieldsBound() override;
    Row *writeInsert(RowPtr row, const Row *before) override;
    void writeModify(Row *row, std::vector<Value> values) override;
    void writeDelete(Row *row) override;
    bool indexRefusesDuplicates(const IndexDef &def) const override;

private:
    TFDConnection &connection() const;
    void select(const std::function<void(const FieldDefList &)> &onColumns,
                const std::function<void(std::vector<Value> &&)> &onRow);
    void writeLive(UpdateKind kind, const std::vector<Value> &oldValues, std::vector<Value> &newValues);

    TFDConnection *m_connection;
    QString m_sql;
    TParams m_params;
    qint64 m_rowsAffected = 0;
    bool m_readOnlyReads = true;
    bool m_cachedUpdates = false;
    UpdateMode m_updateMode = UpdateMode::WhereChanged;
    QString m_updateTable;
    QString m_keyFields;
};

// The field definition of a result column, with the key rules applied.
FieldDef fieldDefForColumn(const db::ColumnInfo &column);

} // namespace vesko::data
