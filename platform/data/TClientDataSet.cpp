/*
 * Builds record stores for an in-memory dataset and hands them to the base class's opening
 * sequence. CreateDataSet, CloneCursor and setData close the dataset, put a store in
 * m_pendingStore and call Open; openCursor then takes that store, or fetches a packet from the
 * provider when none is waiting. File, stream and XML loading go through loadPacket into setData,
 * and saving goes through Data. The remaining overrides hook key-column conventions into opening,
 * new records and posting. Operations that discard or write the change log first settle a pending
 * edit, either by cancelling or by posting it.
 */
#include "platform/data/TClientDataSet.h"

#include "platform/data/DataPacketXml.h"
#include "platform/data/DatasetConventions.h"
#include "platform/data/DatasetRefusal.h"
#include "platform/ui/DialogService.h"

namespace vesko::data {

TClientDataSet::TClientDataSet(const QString &name) : TDataSet(name) {}

TClientDataSet::~TClientDataSet() = default;

// --- in-memory records ---------------------------------------------------------------------------

void TClientDataSet::CreateDataSet() {
    Close();
    // Works on a copy, so definitions derived from the fields do not reach the dataset's own list
    // until bindFields copies them back from the store.
    FieldDefList defs = FieldDefs();
    if (defs.isEmpty()) {
        for (int i = 0; i < FieldCount(); ++i) {
            const TField *f = Fields(i);
            if (!f->isData())
                continue;
            FieldDef &d = defs.Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
            d.precision = f->Precision();
            d.scale = f->Scale();
            d.providerFlags = f->providerFlags();
        }
    }
    if (defs.isEmpty())
        throw DatasetError(QStringLiteral("%1: No fields defined. Cannot create dataset").arg(Name()));
    auto store = std::make_shared<RecordStore>(defs);
    store->setLogChanges(m_logChanges);
    // Open calls openCursor, which takes this store instead of asking the provider, so a created
    // dataset needs no provider.
    m_pendingStore = std::move(store);
    Open();
}

void TClientDataSet::EmptyDataSet() {
    checkActive();
    // An edit in progress points at a stored row and has to be dropped before the store lets its
    // rows go.
    Cancel();
    store()->clear();
    notify(DataEvent::DataSetChanged);
    First();
}

// Both datasets hold the same store through a shared pointer, so a change posted in one raises the
// store's version and the other rebuilds its view on its next access. Position, order, filter and
// edit buffer stay separate for each cursor.
void TClientDataSet::CloneCursor(TClientDataSet *source, bool reset, bool keepSettings) {
    if (!source || !source->Active())
        throw DatasetRefusal(msg::datasetClosed(), DatasetRefusal::Condition::DatasetClosed);
    Close();
    // Copied before the order is set because an index name is resolved against these definitions
    // when Open builds the view.
    IndexDefs() = source->IndexDefs();
    if (reset) {
        setIndexFieldNames({});
        setIndexName({});
        setFilter({});
        setFiltered(false);
    } else if (!keepSettings) {
        // The two order setters clear each other, so just the one in force at the source is
        // copied.
        if (!source->IndexName().isEmpty())
            setIndexName(source->IndexName());
        else
            setIndexFieldNames(source->IndexFieldNames());
        setFilterOptions(source->filterOptions());
        setFilter(source->Filter());
        setFiltered(source->Filtered());
    }
    m_logChanges = source->LogChanges();
    m_provider = source->provider();
    m_pendingStore = source->store();
    Open();
}

// Returns an empty packet when the dataset is closed. Modified rows carry both their current and
// original values, so storeFromPacket can rebuild the change log from the result.
DataPacket TClientDataSet::Data() const {
    DataPacket p;
    if (!store())
        return p;
    p.fields = store()->defs();
    p.indexes = IndexDefs();
    for (const auto &r : store()->rows()) {
        PacketRow pr;
        pr.values = r->valueList();
        pr.status = r->status;
        if (r->original)
            pr.original.assign(r->original->begin(), r->original->end());
        p.rows.push_back(std::move(pr));
    }
    for (const auto &r : store()->deletedRows()) {
        PacketRow pr;
        // A deleted row has no current values worth keeping: its old values fill both lists.
        pr.values = r->oldValueList();
        pr.status = UpdateStatus::Deleted;
        pr.original = r->oldValueList();
        p.deleted.push_back(std::move(pr));
    }
    return p;
}

// Builds a detached store and leaves the dataset untouched, so a failure here does not disturb
// open records. Rows are first appended as read ones; those with a logged change then get their
// status and original values back.
std::shared_ptr<RecordStore> TClientDataSet::storeFromPacket(const DataPacket &packet) const {
    auto s = std::make_shared<RecordStore>(packet.fields);
    s->setLogChanges(m_logChanges);
    for (const PacketRow &pr : packet.rows) {
        Row *r = s->appendLoaded(pr.values);
        if (pr.status != UpdateStatus::Unmodified && pr.status != UpdateStatus::Deleted)
            s->restoreLogged(r, pr.status, pr.original);
    }
    // The old values identify a deleted row; when the packet carries none, its plain values stand
    // in.
    for (const PacketRow &pr : packet.deleted)
        s->addDeleted(pr.original.empty() ? pr.values : pr.original);
    return s;
}

void TClientDataSet::setData(const DataPacket &packet) {
    Close();
    // Index definitions already present on the dataset win over those of the packet.
    if (IndexDefs().Count() == 0)
        IndexDefs() = packet.indexes;
    m_pendingStore = storeFromPacket(packet);
    Open();
}

void TClientDataSet::AppendData(const DataPacket &packet, bool eof) {
    Q_UNUSED(eof);
    if (!Active()) {
        setData(packet);
        return;
    }
    const FieldDefList &defs = store()->defs();
    // Parallel to the packet's columns: map holds the column here or -1, fields the field that
    // converts the value. With columns A, B here and B, X, A in the packet, map becomes 1, -1, 0
    // and X is skipped.
    std::vector<int> map;
    std::vector<TField *> fields;
    for (const FieldDef &d : packet.fields) {
        map.push_back(defs.IndexOf(d.name));
        TField *f = FindField(d.name);
        fields.push_back(f && f->isData() ? f : nullptr);
    }
    for (const PacketRow &pr : packet.rows) {
        // Starts all null, so columns the packet lacks stay null in the added row.
        std::vector<Value> values(size_t(defs.Count()));
        for (size_t i = 0; i < map.size() && i < pr.values.size(); ++i) {
            if (map[i] < 0)
                continue;
            // A value the engine would refuse is dropped quietly, so one bad value in a packet does
            // not stop the rest of the packet from loading.
            try {
                values[size_t(map[i])] = fields[i] ? fields[i]->convert(pr.values[i]) : pr.values[i];
            } catch (const Error &) {
                values[size_t(map[i])] = Value();
            }
        }
        store()->appendLoaded(std::move(values));
    }
    notify(DataEvent::DataSetChanged);
}

// --- change log ----------------------------------------------------------------------------------

void TClientDataSet::setLogChanges(bool on) {
    // Remembered as well as passed on, because stores created later take the setting from here.
    m_logChanges = on;
    if (store())
        store()->setLogChanges(on);
}

int TClientDataSet::ChangeCount() const {
    return store() ? store()->changeCount() : 0;
}

void TClientDataSet::MergeChangeLog() {
    if (!store())
        return;
    // Posts a changed record first, so that its change is merged too.
    CheckBrowseMode();
    store()->mergeChangeLog();
}

void TClientDataSet::CancelUpdates() {
    if (!store())
        return;
    // Cancels rather than posts: an unfinished edit is among the changes being thrown away.
    Cancel();
    store()->cancelUpdates();
    notify(DataEvent::DataSetChanged);
}

bool TClientDataSet::RevertRecord() {
    checkActive();
    Cancel();
    Row *r = currentRow();
    if (!r)
        return false;
    const bool done = store()->revert(r);
    if (done)
        notify(DataEvent::DataSetChanged);
    return done;
}

// --- provider ------------------------------------------------------------------------------------

std::shared_ptr<RecordStore> TClientDataSet::openCursor() {
    // The waiting store is used for one opening only. After a Close, a plain Open goes back to the
    // provider.
    if (m_pendingStore) {
        auto s = std::move(m_pendingStore);
        m_pendingStore.reset();
        return s;
    }
    if (!m_provider)
        throw DatasetError(msg::noProvider(Name()));
    return storeFromPacket(m_provider->fetch(m_commandText, m_params));
}

// Sends the log through the provider, then walks the failures. Each refused row still in the store
// gets its message, and OnReconcileError may choose to revert it. The result counts all failures,
// including rows that have left the store.
int TClientDataSet::ApplyUpdates(int maxErrors) {
    checkActive();
    CheckBrowseMode();
    if (!m_provider)
        throw DatasetError(msg::noProvider(Name()));
    ApplyResult result = m_provider->applyUpdates(*this, maxErrors);
    bool abort = false;
    for (ApplyFailure &f : result.failures) {
        // Checked before the row pointer is used, since a handler for an earlier failure may have
        // removed the row.
        if (!store()->contains(f.row))
            continue;
        f.row->updateError = f.message;
        // After an Abort the remaining rows still receive their error text, but the handler is no
        // longer called.
        if (abort || !OnReconcileError)
            continue;
        ReconcileAction action = ReconcileAction::Skip;
        try {
            // Rethrowing recovers the stored exception's type, so the handler gets the original
            // Error, or other exceptions wrapped as one.
            std::rethrow_exception(f.error);
        } catch (const Error &e) {
            // Lets the handler read the refused row through the dataset's fields without moving
            // the cursor.
            withRow(f.row, [&] { OnReconcileError(*this, e, f.kind, action); });
        } catch (const std::exception &e) {
            const Error wrapped(QString::fromUtf8(e.what()));
            withRow(f.row, [&] { OnReconcileError(*this, wrapped, f.kind, action); });
        }
        if (action == ReconcileAction::Cancel)
            store()->revert(f.row);
        else if (action == ReconcileAction::Abort)
            abort = true;
    }
    notify(DataEvent::DataSetChanged);
    return int(result.failures.size());
}

// --- key conventions -----------------------------------------------------------------------------

void TClientDataSet::AjustaCampoChave(const QString &fieldName) {
    // With no fields bound there is nothing to mark. Otherwise a column without a field, as when
    // just some columns are declared, gets one created so that it can carry the key flags.
    if (FieldCount() == 0)
        return;
    if (TField *f = FindField(fieldName)) {
        f->setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
        return;
    }
    if (const FieldDef *def = FieldDefs().Find(fieldName)) {
        TField *f = createFieldForColumn(*def);
        f->setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
    }
}

// The name found is remembered as long as its field exists; otherwise the definitions are searched
// again and the first match in column order wins. An empty result means no key column.
QString TClientDataSet::NomeCampoPK() {
    if (m_FPK.isEmpty() || !FindField(m_FPK)) {
        for (const FieldDef &d : FieldDefs()) {
            if (isKeyColumnName(d.name)) {
                AjustaCampoChave(d.name);
                m_FPK = d.name;
                break;
            }
        }
    }
    return m_FPK;
}

QString TClientDataSet::NomeCampoDB() {
    if (m_FDB.isEmpty()) {
        for (const FieldDef &d : FieldDefs()) {
            if (isEntityColumnName(d.name)) {
                AjustaCampoChave(d.name);
                m_FDB = d.name;
                break;
            }
        }
    }
    return m_FDB;
}

// Runs after the fields are bound and before the view is built, so fields created here exist when
// order and filter are compiled.
void TClientDataSet::fieldsBound() {
    NomeCampoPK();
    NomeCampoDB();
}

void TClientDataSet::doBeforeOpen() {
    TDataSet::doBeforeOpen();
    // After the dataset's own handler, so that a value set there is replaced.
    if (TParam *p = m_params.FindParam(u"DB")) {
        p->setParamType(ParamType::Input);
        p->setAsInteger(entityDatabaseNumber());
    }
}

// Gives the new record a negative key that no stored row has. A negative key already set is kept
// if free; if taken, it is cleared and the next pass draws another. A key of zero or more is left
// alone.
void TClientDataSet::GeraChaveTemporaria() {
    const QString pk = NomeCampoPK();
    TField *key = pk.isEmpty() ? nullptr : FindField(pk);
    if (!key || !key->isData())
        return;
    const int column = columnOf(*key);
    // The records are shared with every cursor; another record is any stored one, the new record
    // not being stored yet.
    const auto taken = [&](qint64 v) {
        for (const auto &r : store()->rows()) {
            const Value &cell = r->values[size_t(column)];
            if (!cell.isNull() && cell.kind() == Value::Kind::Int && cell.intValue() == v)
                return true;
        }
        return false;
    };
    while (key->IsNull() || key->AsLargeInt() < 0) {
        qint64 v;
        if (key->IsNull())
            v = -(qint64(quint32(drawTemporaryKeyValue()) & 0x7FFFFFFFu) + 1);
        else
            v = key->AsLargeInt();
        if (taken(v)) {
            key->Clear();
            continue;
        }
        key->setAsLargeInt(v);
        break;
    }
}

void TClientDataSet::doOnNewRecord() {
    TDataSet::doOnNewRecord();
    // Errors here are swallowed on purpose: the record stays as the dataset's own event left it.
    try {
        const QString db = NomeCampoDB();
        // Filled just when null, so a value set by the OnNewRecord handler stays.
        if (TField *f = db.isEmpty() ? nullptr : FindField(db); f && f->IsNull())
            f->setAsInteger(entityDatabaseNumber());
    } catch (const Error &) {
    }
    // A separate block, so that a failure with the entity column does not keep the record from
    // getting its key.
    try {
        const QString pk = NomeCampoPK();
        if (TField *f = pk.isEmpty() ? nullptr : FindField(pk); f && (f->IsNull() || f->AsFloat() < 0))
            GeraChaveTemporaria();
    } catch (const Error &) {
    }
}

void TClientDataSet::designDiagnostic() {
    QString lines;
    for (int i = 0; i < FieldCount(); ++i) {
        const TField *f = Fields(i);
        if (f->Required() && f->IsNull())
            lines += f->FieldName() + u'(' + f->AsString() + u')' + u'\r';
    }
    if (lines.isEmpty())
        return;
    ui::Message m;
    m.kind = ui::MessageKind::Plain;
    m.text =
        QStringLiteral("** ANALISE APENAS EM DESIGN        **\r** CAMPOS REQUERIDOS SEM PREENCHER **\r**") +
        Name() + QStringLiteral("**") + u'\r' + lines;
    ui::dialogs().show(m);
}

void TClientDataSet::doBeforePost() {
    // The BeforePost handler runs first, so fields it fills are not listed as missing.
    TDataSet::doBeforePost();
    if (!ModoDesign)
        return;
    // A developer aid only: whatever goes wrong here must not stop the post.
    try {
        designDiagnostic();
    } catch (const std::exception &) {
    }
}

// --- dataset XML files ---------------------------------------------------------------------------

DataPacket TClientDataSet::packetToSave() {
    // Data would return an empty packet for a closed dataset; this check makes saving one raise
    // instead.
    checkActive();
    CheckBrowseMode();
    return Data();
}

// The source name is used in the error text only and is empty for streams and byte arrays.
void TClientDataSet::loadPacket(const DataPacket &packet, const QString &sourceName) {
    // Declared fields that the file lacks would leave the dataset closed half-way through opening;
    // refuse the file before anything changes.
    for (int i = 0; i < FieldCount(); ++i) {
        const TField *f = Fields(i);
        if (f->isData() && f->isPersistent() && packet.fields.IndexOf(f->FieldName()) < 0)
            throw DataPacketXml::readError(sourceName,
                                           QStringLiteral("falta o campo \"%1\"").arg(f->FieldName()));
    }
    setData(packet);
}

void TClientDataSet::SaveToFile(const QString &fileName) {
    // The packet is complete before writeFile is entered, so a refused post raises without the
    // file being touched.
    DataPacketXml::writeFile(packetToSave(), fileName);
}

void TClientDataSet::LoadFromFile(const QString &fileName) {
    // The file is read and parsed in full before setData closes the dataset.
    loadPacket(DataPacketXml::readFile(fileName), fileName);
}

void TClientDataSet::SaveToStream(QIODevice &stream) {
    DataPacketXml::write(packetToSave(), stream);
}

void TClientDataSet::LoadFromStream(QIODevice &stream) {
    loadPacket(DataPacketXml::read(stream), {});
}

QByteArray TClientDataSet::XMLData() {
    return DataPacketXml::write(packetToSave());
}

void TClientDataSet::setXMLData(QByteArrayView xml) {
    loadPacket(DataPacketXml::read(xml), {});
}

} // namespace vesko::data
