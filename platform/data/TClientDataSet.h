#pragma once

#include "platform/data/DataProvider.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TParams.h"

#include <optional>

class QIODevice;

namespace vesko::data {

enum class ReconcileAction { Skip, Abort, Merge, Correct, Cancel, Refresh };

// The in-memory dataset: records created from field definitions or loaded from a provider, with a
// change log that ApplyUpdates writes back through the provider.
//
// Key conventions: after every opening the first PK_ column of the field definitions becomes the
// key (NomeCampoPK) and the column DB the entity column (NomeCampoDB), both marked in update, in
// where and in key; a parameter DB receives the entity's database number before opening; a new
// record gets that number in DB and a temporary negative key (GeraChaveTemporaria) after its own
// OnNewRecord, errors there being swallowed; in developer mode a post first lists the required fields
// left empty.
class TClientDataSet : public TDataSet {
public:
    using ReconcileErrorEvent =
        std::function<void(TClientDataSet &, const Error &, UpdateKind, ReconcileAction &)>;

    explicit TClientDataSet(const QString &name = {});
    ~TClientDataSet() override;

    // --- in-memory records ------------------------------------------------------------------------
    // Opens an empty dataset over FieldDefs (or, when none are given, the persistent data fields).
    void CreateDataSet();
    // Drops every record and the change log.
    void EmptyDataSet();
    // Opens this dataset as a second cursor on the source's records (shared, not copied). Reset
    // drops order and filter; KeepSettings keeps this dataset's own; otherwise the source's are taken.
    void CloneCursor(TClientDataSet *source, bool reset, bool keepSettings = false);

    // The whole content as a packet (with the change log) and back; setting it opens the dataset.
    DataPacket Data() const;
    void setData(const DataPacket &packet);
    // Adds a packet's rows as read rows (columns matched by name). The engine's status is ignored:
    // nothing raises, a value that does not fit its field is left empty.
    void AppendData(const DataPacket &packet, bool eof = true);

    // --- dataset XML files (DataPacketXml) --------------------------------------------------------
    // Saving posts a changed record (and drops an untouched new one) and writes the current records
    // without the change log; a failed save leaves the previous file whole. Loading replaces the
    // fields and records with the file's (its change log applied and kept) and makes the first
    // record current; a file that cannot be read raises DataPacketFileError and leaves the dataset
    // as it was.
    void SaveToFile(const QString &fileName);
    void LoadFromFile(const QString &fileName);
    void SaveToStream(QIODevice &stream);
    void LoadFromStream(QIODevice &stream);
    QByteArray XMLData();
    void setXMLData(QByteArrayView xml);

    // --- change log -------------------------------------------------------------------------------
    bool LogChanges() const { return m_logChanges; }
    void setLogChanges(bool on);
    int ChangeCount() const;
    void MergeChangeLog();
    void CancelUpdates();
    // Puts the current record back as it was read; false when it has no change.
    bool RevertRecord();

    // --- provider ---------------------------------------------------------------------------------
    DataProvider *provider() const { return m_provider; }
    void setProvider(DataProvider *provider) { m_provider = provider; }
    const QString &CommandText() const { return m_commandText; }
    void setCommandText(const QString &text) { m_commandText = text; }
    TParams &Params() { return m_params; }
    const TParams &Params() const { return m_params; }
    int PacketRecords() const { return m_packetRecords; }
    void setPacketRecords(int n) { m_packetRecords = n; }
    // Writes the change log; returns how many rows the database refused. Each refused row goes to
    // OnReconcileError and stays in the change log with its error; written rows leave it.
    int ApplyUpdates(int maxErrors);
    ReconcileErrorEvent OnReconcileError;

    // --- key conventions --------------------------------------------------------------------------
    QString NomeCampoPK();
    QString NomeCampoDB();
    void AjustaCampoChave(const QString &fieldName);
    void GeraChaveTemporaria();

protected:
    std::shared_ptr<RecordStore> openCursor() override;
    void doBeforeOpen() override;
    void doOnNewRecord() override;
    void doBeforePost() override;
    void fieldsBound() override;
    bool emptyTextIsNull() const override { return true; }

private:
    std::shared_ptr<RecordStore> storeFromPacket(const DataPacket &packet) const;
    DataPacket packetToSave();
    void loadPacket(const DataPacket &packet, const QString &sourceName);
    void designDiagnostic();

    bool m_logChanges = true;
    DataProvider *m_provider = nullptr;
    QString m_commandText;
    TParams m_params;
    int m_packetRecords = -1;
    std::optional<DataPacket> m_pendingPacket;
    std::shared_ptr<RecordStore> m_pendingStore;
    QString m_FPK;
    QString m_FDB;
};

} // namespace vesko::data
