#include "platform/db/Statement.h"

#include "platform/db/Attachment.h"
#include "platform/db/CallRegistry.h"
#include "platform/db/FirebirdClient.h"
#include "platform/db/LockWait.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "platform/sys/TextCodec.h"

#include <ibase.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace vesko::db {

namespace {

constexpr unsigned kNone = 0, kOctets = 1, kFss = 3, kUtf8 = 4, kWin1252 = 53;
constexpr unsigned kMaxVarying = 32765; // longest text a message field can carry
constexpr unsigned kBlobChunk = 32768;

unsigned charsetIdOf(Charset c) {
    switch (c) {
    case Charset::Utf8:
        return kUtf8;
    case Charset::None:
        return kNone;
    case Charset::Win1252:
        break;
    }
    return kWin1252;
}

bool isUnicode(unsigned charset) {
    return charset == kUtf8 || charset == kFss;
}

int bytesPerChar(unsigned charset) {
    return charset == kUtf8 ? 4 : charset == kFss ? 3 : 1;
}

// Text in the bytes of a column's character set. Everything that is not Unicode is read as
// Windows-1252: NONE columns of the suite hold Windows-1252 text.
QString decodeText(const char *data, qsizetype size, unsigned charset) {
    if (isUnicode(charset))
        return QString::fromUtf8(data, size);
    return text::fromWin1252(QByteArrayView(data, size));
}

QByteArray encodeText(const QString &s, unsigned charset) {
    if (isUnicode(charset))
        return s.toUtf8();
    return text::toWin1252(s);
}

ColumnType columnTypeOf(unsigned sqlType, int scale) {
    switch (sqlType) {
    case SQL_SHORT:
        return scale < 0 ? ColumnType::Numeric : ColumnType::SmallInt;
    case SQL_LONG:
        return scale < 0 ? ColumnType::Numeric : ColumnType::Integer;
    case SQL_INT64:
        return scale < 0 ? ColumnType::Numeric : ColumnType::BigInt;
    case SQL_FLOAT:
        return ColumnType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TEXT:
        return ColumnType::Char;
    case SQL_VARYING:
        return ColumnType::VarChar;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_BLOB:
        return ColumnType::Blob;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    case SQL_ARRAY:
        return ColumnType::Array;
    default:
        return ColumnType::Null;
    }
}

Value::Type valueTypeOf(ColumnType type, int subType, unsigned charset) {
    switch (type) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        return Value::Type::Int;
    case ColumnType::Numeric:
        return Value::Type::Currency;
    case ColumnType::Float:
    case ColumnType::Double:
        return Value::Type::Double;
    case ColumnType::Char:
    case ColumnType::VarChar:
        return charset == kOctets ? Value::Type::Bytes : Value::Type::Text;
    case ColumnType::Date:
        return Value::Type::Date;
    case ColumnType::Time:
        return Value::Type::Time;
    case ColumnType::Timestamp:
        return Value::Type::Timestamp;
    case ColumnType::Blob:
        return subType == 1 ? Value::Type::Text : Value::Type::Bytes;
    case ColumnType::Boolean:
        return Value::Type::Bool;
    case ColumnType::Null:
    case ColumnType::Array:
        break;
    }
    return Value::Type::Null;
}

// Firebird counts days from 17 November 1858 and time in ten-thousandths of a second.
constexpr qint64 kDateOffset = 2400001;

ISC_DATE encodeDate(QDate d) {
    return ISC_DATE(d.toJulianDay() - kDateOffset);
}
QDate decodeDate(ISC_DATE d) {
    return QDate::fromJulianDay(qint64(d) + kDateOffset);
}
ISC_TIME encodeTime(QTime t) {
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}
QTime decodeTime(ISC_TIME t) {
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

template <typename T> QByteArray rawBytes(T v) {
    return QByteArray(reinterpret_cast<const char *>(&v), sizeof(T));
}

template <typename T> T readRaw(const unsigned char *p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

[[noreturn]] void outOfRange(const QString &parameter) {
    throw ConversionError(QStringLiteral("Valor fora do intervalo do parâmetro %1").arg(parameter));
}

ColumnInfo describe(Firebird::IMessageMetadata *meta, unsigned i) {
    fb::Status status;
    ColumnInfo c;
    c.name = fb::decodeClientText(meta->getField(&status, i));
    c.relation = fb::decodeClientText(meta->getRelation(&status, i));
    c.alias = fb::decodeClientText(meta->getAlias(&status, i));
    c.sqlType = int(meta->getType(&status, i) & ~1u);
    c.subType = meta->getSubType(&status, i);
    c.scale = meta->getScale(&status, i);
    c.length = int(meta->getLength(&status, i));
    c.nullable = meta->isNullable(&status, i);
    c.charsetId = int(meta->getCharSet(&status, i));
    status.check();
    c.type = columnTypeOf(unsigned(c.sqlType), c.scale);
    c.valueType = valueTypeOf(c.type, c.subType, unsigned(c.charsetId));
    return c;
}

// One "?" of the prepared text: what the server declared and what the bound value sends.
struct Mark {
    unsigned type = SQL_NULL; // declared, without the null bit
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charset = 0;

    bool null = true;
    unsigned sendType = SQL_NULL;
    int sendSubType = 0;
    int sendScale = 0;
    unsigned sendLength = 0;
    unsigned sendCharset = 0;
    QByteArray data; // the field's bytes; for a BLOB, the content written at execute()

    void sendAsDeclared() {
        sendType = type;
        sendSubType = subType;
        sendScale = scale;
        sendLength = length;
        sendCharset = charset;
    }
    bool sameShape(const Mark &o) const {
        return sendType == o.sendType && sendSubType == o.sendSubType && sendScale == o.sendScale &&
               sendLength == o.sendLength && sendCharset == o.sendCharset;
    }
};

void releaseMeta(Firebird::IMessageMetadata *&meta) {
    if (meta)
        meta->release();
    meta = nullptr;
}

} // namespace

int ColumnInfo::charLength() const {
    if (!isText())
        return 0;
    return length / bytesPerChar(unsigned(charsetId));
}

namespace {

// Where a column of the current row stands, for the readers that take its text without its padding.
enum class TextoDaColuna { Nulo, Outro, Bytes };

} // namespace

struct Statement::Private {
    TextoDaColuna bytesDaColuna(int index, QByteArrayView &bytes, unsigned &charset) const;
    TextoDaColuna bytesSemBrancos(int index, QByteArrayView &bytes, unsigned &charset) const;
    Attachment *attachment = nullptr;
    Transaction *transaction = nullptr; // the one the statement last ran in
    QString sql;
    QString written; // the table written, when the text does not show it
    ParsedSql parsed;
    unsigned type = 0;
    bool cursorStatement = false;

    Firebird::IStatement *statement = nullptr;
    Firebird::IMessageMetadata *inMeta = nullptr;
    Firebird::IMessageMetadata *outMeta = nullptr;
    Firebird::IMessageMetadata *sendMeta = nullptr; // inMeta itself or a copy with adjusted types
    std::vector<Mark> marks;
    std::vector<Mark> sentShape; // the shapes sendMeta was built for
    std::vector<unsigned> sendOffsets, sendNullOffsets;
    std::vector<unsigned char> inBuffer;

    std::vector<ColumnInfo> columns;
    std::vector<unsigned> offsets, nullOffsets;
    std::vector<unsigned char> outBuffer;

    // The bound values by parameter, kept only while a StatementRecorder is active.
    std::vector<Value> recorded;

    Firebird::IResultSet *cursor = nullptr;
    // The status of every fetch: one per statement, cleared before each, rather than one asked of
    // the client and disposed of for every row.
    fb::Status fetchStatus;
    // Rows of a server's cursor read ahead on the runner's thread, each a whole message, and the error
    // or the end that came after them.
    std::vector<unsigned char> ahead;
    size_t aheadCount = 0, aheadNext = 0;
    bool aheadEnd = false;
    std::optional<DatabaseError> aheadError;
    bool pendingRow = false;
    bool rowValid = false;
    std::int64_t affected = 0;

    ~Private() {
        closeCursor();
        if (statement) {
            fb::Status status;
            detail::Busy busy(attachment->state());
            statement->free(&status);
            if (status.failed())
                statement->release();
        }
        if (sendMeta != inMeta)
            releaseMeta(sendMeta);
        releaseMeta(inMeta);
        releaseMeta(outMeta);
    }

    void closeCursor() {
        pendingRow = false;
        rowValid = false;
        aheadCount = aheadNext = 0;
        aheadEnd = false;
        aheadError.reset();
        if (!cursor)
            return;
        fb::Status status;
        detail::Busy busy(attachment->state());
        cursor->close(&status);
        // The transaction may already have ended and taken the cursor with it.
        if (status.failed())
            cursor->release();
        cursor = nullptr;
    }

    QString parameterLabel(int slot) const {
        const QString &name = parsed.names.value(parsed.marks[size_t(slot)]);
        return name.isEmpty() ? QString::number(parsed.marks[size_t(slot)] + 1) : name;
    }

    // Whether running the statement in `tra` may wait for a row another station holds: in a read-write
    // transaction, a write, a block or procedure (which may write), a read that locks; never a plain
    // read, which reads the last committed version without waiting; a block whose rows are read as a
    // SELECT's when its caller names the table it writes. (A transaction that does not wait answers at
    // once through the runner all the same.)
    bool mayWait(const Transaction &tra) const {
        if (tra.mode() != Transaction::Mode::ReadWrite)
            return false;
        if (!written.isEmpty())
            return true;
        return type != isc_info_sql_stmt_select && type != isc_info_sql_stmt_ddl;
    }

    // Runs a call of the client: through the blocking-call runner when it may wait (a server's
    // connection can stall on any call; a write may wait for another station's row), else in place.
    // The work is wrapped for the runner only when it goes there: a local fetch pays no allocation
    // per row.
    template <typename Work>
    void call(bool mayWaitForRow, const QString &table, Work &&work) const {
        if (mayWaitForRow)
            runBlockingCall({BlockingCall::Kind::Write, table}, std::function<void()>(std::ref(work)));
        else if (attachment->isRemote())
            runBlockingCall({}, std::function<void()>(std::ref(work)));
        else
            work();
    }
    // Whether fetch() reads a server's rows ahead in batches: a read-only transaction's cursor (reports
    // and generators) on a server's connection, while a runner is installed. A hand-over to the
    // runner's thread for each row would cost more than the row; the rows read ahead are those the
    // client library fetches ahead anyway, and nothing the transaction does meanwhile changes them.
    bool readsAhead() const {
        return attachment->isRemote() && transaction && transaction->mode() == Transaction::Mode::ReadOnly &&
               hasBlockingCallRunner();
    }
    QString writtenName() const { return written.isEmpty() ? writtenTable(sql) : written; }
    void readAhead();
    void prepare();
    void convert(int slotIndex, const Value &v);
    void buildSendMeta();
    void writeInput(Transaction &tra);
    QByteArray readBlob(const ISC_QUAD &id) const;
    Value decode(int index) const;
};

void Statement::Private::prepare() {
    fb::Status status;
    const QByteArray text = attachment->encode(parsed.sql);
    {
        detail::Busy busy(attachment->state());
        Firebird::IStatement *prepared = nullptr;
        call(false, QString(), [&] {
            fb::clearUpperVectorState();
            prepared = attachment->handle()->prepare(&status, transaction->handle(), unsigned(text.size()),
                                                     text.constData(), 3,
                                                     Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        });
        busy.check(status);
        statement = prepared;
    }
    type = statement->getType(&status);
    cursorStatement = (statement->getFlags(&status) & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
    inMeta = statement->getInputMetadata(&status);
    outMeta = statement->getOutputMetadata(&status);
    status.check();

    const unsigned inCount = inMeta->getCount(&status);
    status.check();
    if (inCount != parsed.marks.size())
        throw fb::clientError(QStringLiteral("O comando tem %1 parâmetros, mas o servidor descreveu %2")
                                  .arg(parsed.marks.size())
                                  .arg(inCount));
    marks.resize(inCount);
    for (unsigned i = 0; i < inCount; ++i) {
        Mark &s = marks[i];
        s.type = inMeta->getType(&status, i) & ~1u;
        s.subType = inMeta->getSubType(&status, i);
        s.scale = inMeta->getScale(&status, i);
        s.length = inMeta->getLength(&status, i);
        s.charset = inMeta->getCharSet(&status, i);
        status.check();
        s.sendAsDeclared();
    }

    const unsigned outCount = outMeta->getCount(&status);
    status.check();
    columns.reserve(outCount);
    for (unsigned i = 0; i < outCount; ++i) {
        columns.push_back(describe(outMeta, i));
        offsets.push_back(outMeta->getOffset(&status, i));
        nullOffsets.push_back(outMeta->getNullOffset(&status, i));
        status.check();
    }
    outBuffer.assign(outMeta->getMessageLength(&status), 0);
    status.check();
}

void Statement::Private::convert(int index, const Value &v) {
    Mark &s = marks[size_t(index)];
    s.data.clear();
    s.sendAsDeclared();
    s.null = v.isNull();
    if (s.null)
        return;
    const bool textTarget = s.type == SQL_TEXT || s.type == SQL_VARYING || s.type == SQL_BLOB;
    if (v.type() == Value::Type::Text && !textTarget && s.type != SQL_NULL &&
        v.toString().trimmed().isEmpty()) {
        s.null = true; // an empty edit box means "no value" for a number or a date
        return;
    }
    switch (s.type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        s.data = v.type() == Value::Type::Bytes ? v.toBytes() : encodeText(v.toString(), s.charset);
        const unsigned size = unsigned(s.data.size());
        // A text longer than the parameter would be refused by the server in its own English words
        // ("string right truncation"); it is refused here, in the user's, before the statement runs,
        // and never cut silently.
        if (size > s.length)
            throw ConversionError(
                QStringLiteral("O texto informado em %1 tem %2 caracteres, mais do que os %3 que a base de dados "
                               "aceita")
                    .arg(parameterLabel(index))
                    .arg(v.type() == Value::Type::Bytes ? qsizetype(size) : v.toString().size())
                    .arg(s.length));
        if (s.type == SQL_TEXT)
            s.data.append(QByteArray(int(s.length - size), ' '));
        break;
    }
    case SQL_SHORT: {
        const std::int64_t n = v.toScaled(-s.scale);
        if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
            outOfRange(parameterLabel(index));
        s.data = rawBytes(qint16(n));
        break;
    }
    case SQL_LONG: {
        const std::int64_t n = v.toScaled(-s.scale);
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            outOfRange(parameterLabel(index));
        s.data = rawBytes(qint32(n));
        break;
    }
    case SQL_INT64:
        s.data = rawBytes(qint64(v.toScaled(-s.scale)));
        break;
    case SQL_FLOAT:
        s.data = rawBytes(float(v.toDouble()));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        s.data = rawBytes(v.toDouble());
        break;
    case SQL_TYPE_DATE: {
        const QDate d = v.toDate();
        if (!d.isValid())
            throw ConversionError(QStringLiteral("Data inválida no parâmetro %1").arg(parameterLabel(index)));
        s.data = rawBytes(encodeDate(d));
        break;
    }
    case SQL_TYPE_TIME: {
        const QTime t = v.toTime();
        if (!t.isValid())
            throw ConversionError(QStringLiteral("Hora inválida no parâmetro %1").arg(parameterLabel(index)));
        s.data = rawBytes(encodeTime(t));
        break;
    }
    case SQL_TIMESTAMP: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            throw ConversionError(QStringLiteral("Data inválida no parâmetro %1").arg(parameterLabel(index)));
        ISC_TIMESTAMP ts;
        ts.timestamp_date = encodeDate(dt.date());
        ts.timestamp_time = encodeTime(dt.time());
        s.data = rawBytes(ts);
        break;
    }
    case SQL_BOOLEAN:
        s.data = rawBytes(FB_BOOLEAN(v.toBool() ? FB_TRUE : FB_FALSE));
        break;
    case SQL_BLOB:
        if (v.type() == Value::Type::Bytes || s.subType != 1)
            s.data = v.type() == Value::Type::Text ? attachment->encode(v.toString()) : v.toBytes();
        else
            s.data = attachment->encode(v.toString());
        break;
    case SQL_NULL: {
        // The statement leaves the type open ("? IS NULL"): send the value as what it is.
        s.sendScale = 0;
        s.sendSubType = 0;
        s.sendCharset = 0;
        switch (v.type()) {
        case Value::Type::Int:
            s.sendType = SQL_INT64;
            s.data = rawBytes(qint64(v.toInt64()));
            break;
        case Value::Type::Currency:
            s.sendType = SQL_INT64;
            s.sendScale = -4;
            s.data = rawBytes(qint64(v.toCurrency().raw()));
            break;
        case Value::Type::Double:
            s.sendType = SQL_DOUBLE;
            s.data = rawBytes(v.toDouble());
            break;
        case Value::Type::Date:
            s.sendType = SQL_TYPE_DATE;
            s.data = rawBytes(encodeDate(v.toDate()));
            break;
        case Value::Type::Time:
            s.sendType = SQL_TYPE_TIME;
            s.data = rawBytes(encodeTime(v.toTime()));
            break;
        case Value::Type::Timestamp: {
            ISC_TIMESTAMP ts;
            ts.timestamp_date = encodeDate(v.toDateTime().date());
            ts.timestamp_time = encodeTime(v.toDateTime().time());
            s.sendType = SQL_TIMESTAMP;
            s.data = rawBytes(ts);
            break;
        }
        case Value::Type::Bool:
            s.sendType = SQL_BOOLEAN;
            s.data = rawBytes(FB_BOOLEAN(v.toBool() ? FB_TRUE : FB_FALSE));
            break;
        case Value::Type::Bytes:
            s.sendType = SQL_VARYING;
            s.sendCharset = kOctets;
            s.data = v.toBytes();
            break;
        default:
            s.sendType = SQL_VARYING;
            s.sendCharset = charsetIdOf(attachment->charset());
            s.data = attachment->encode(v.toString());
            break;
        }
        if (s.sendType == SQL_VARYING)
            s.sendLength = std::max(1u, std::min(unsigned(s.data.size()), kMaxVarying));
        else
            s.sendLength = unsigned(s.data.size());
        break;
    }
    default:
        throw fb::clientError(QStringLiteral("Tipo de parâmetro não suportado (%1) no parâmetro %2")
                                  .arg(s.type)
                                  .arg(parameterLabel(index)));
    }
}

void Statement::Private::buildSendMeta() {
    bool declared = true;
    for (const Mark &s : marks)
        if (s.sendType != s.type || s.sendSubType != s.subType || s.sendScale != s.scale ||
            s.sendLength != s.length || s.sendCharset != s.charset)
            declared = false;
    Firebird::IMessageMetadata *wanted = nullptr;
    if (declared) {
        wanted = inMeta;
    } else if (sendMeta && sendMeta != inMeta && sentShape.size() == marks.size()) {
        bool same = true;
        for (size_t i = 0; i < marks.size(); ++i)
            same = same && marks[i].sameShape(sentShape[i]);
        if (same)
            wanted = sendMeta;
    }
    if (wanted && wanted == sendMeta)
        return;

    fb::Status status;
    if (!wanted) {
        Firebird::IMetadataBuilder *builder = inMeta->getBuilder(&status);
        status.check();
        for (unsigned i = 0; i < marks.size(); ++i) {
            const Mark &s = marks[i];
            builder->setType(&status, i, s.sendType | 1u);
            builder->setSubType(&status, i, s.sendSubType);
            builder->setLength(&status, i, s.sendLength);
            builder->setScale(&status, i, s.sendScale);
            builder->setCharSet(&status, i, s.sendCharset);
        }
        if (!status.failed())
            wanted = builder->getMetadata(&status);
        builder->release();
        status.check();
    }
    if (sendMeta && sendMeta != inMeta)
        sendMeta->release();
    sendMeta = wanted;
    sentShape = marks;
    sendOffsets.clear();
    sendNullOffsets.clear();
    for (unsigned i = 0; i < marks.size(); ++i) {
        sendOffsets.push_back(sendMeta->getOffset(&status, i));
        sendNullOffsets.push_back(sendMeta->getNullOffset(&status, i));
    }
    inBuffer.assign(sendMeta->getMessageLength(&status), 0);
    status.check();
}

void Statement::Private::writeInput(Transaction &tra) {
    buildSendMeta();
    fb::Status status;
    for (size_t i = 0; i < marks.size(); ++i) {
        const Mark &s = marks[i];
        unsigned char *field = inBuffer.data() + sendOffsets[i];
        const qint16 nullFlag = s.null ? -1 : 0;
        std::memcpy(inBuffer.data() + sendNullOffsets[i], &nullFlag, sizeof nullFlag);
        if (s.null)
            continue;
        if (s.sendType == SQL_VARYING) {
            const quint16 len = quint16(std::min<qsizetype>(s.data.size(), s.sendLength));
            std::memcpy(field, &len, sizeof len);
            std::memcpy(field + sizeof len, s.data.constData(), len);
        } else if (s.sendType == SQL_BLOB) {
            ISC_QUAD id{};
            detail::Busy busy(attachment->state());
            std::optional<DatabaseError> failure;
            call(false, QString(), [&] {
                Firebird::IBlob *blob = attachment->handle()->createBlob(&status, tra.handle(), &id, 0, nullptr);
                if (status.failed())
                    return;
                for (qsizetype pos = 0; pos < s.data.size() && !status.failed(); pos += kBlobChunk) {
                    const unsigned n = unsigned(std::min<qsizetype>(kBlobChunk, s.data.size() - pos));
                    blob->putSegment(&status, n, s.data.constData() + pos);
                }
                if (status.failed()) {
                    failure = status.error();
                    fb::Status cancel;
                    blob->cancel(&cancel);
                    if (cancel.failed())
                        blob->release();
                    return;
                }
                blob->close(&status);
                if (status.failed())
                    blob->release();
            });
            if (failure) {
                busy.mark(*failure);
                throw *failure;
            }
            busy.check(status);
            std::memcpy(field, &id, sizeof id);
        } else {
            std::memcpy(field, s.data.constData(), size_t(s.data.size()));
        }
    }
}

QByteArray Statement::Private::readBlob(const ISC_QUAD &id) const {
    fb::Status status;
    ISC_QUAD blobId = id;
    QByteArray content;
    std::optional<DatabaseError> failure;
    detail::Busy busy(attachment->state());
    call(false, QString(), [&] {
        fb::clearUpperVectorState();
        Firebird::IBlob *blob = attachment->handle()->openBlob(&status, transaction->handle(), &blobId, 0, nullptr);
        if (status.failed())
            return;
        char chunk[kBlobChunk];
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&status, sizeof chunk, chunk, &got);
            if (r == Firebird::IStatus::RESULT_OK || r == Firebird::IStatus::RESULT_SEGMENT) {
                content.append(chunk, int(got));
                continue;
            }
            break;
        }
        if (status.failed()) {
            failure = status.error();
            blob->release();
            return;
        }
        blob->close(&status);
        if (status.failed())
            blob->release();
        status.init();
    });
    if (failure) {
        busy.mark(*failure);
        throw *failure;
    }
    busy.check(status);
    return content;
}

Value Statement::Private::decode(int index) const {
    const unsigned char *buffer = outBuffer.data();
    if (readRaw<qint16>(buffer + nullOffsets[size_t(index)]) != 0)
        return {};
    const ColumnInfo &c = columns[size_t(index)];
    const unsigned char *p = buffer + offsets[size_t(index)];
    switch (unsigned(c.sqlType)) {
    case SQL_SHORT:
        return c.scale < 0 ? Value(Currency::fromScaled(readRaw<qint16>(p), c.scale), std::min(4, -c.scale))
                           : Value(readRaw<qint16>(p));
    case SQL_LONG:
        return c.scale < 0 ? Value(Currency::fromScaled(readRaw<qint32>(p), c.scale), std::min(4, -c.scale))
                           : Value(readRaw<qint32>(p));
    case SQL_INT64:
        return c.scale < 0 ? Value(Currency::fromScaled(readRaw<qint64>(p), c.scale), std::min(4, -c.scale))
                           : Value(readRaw<qint64>(p));
    case SQL_FLOAT:
        return Value(double(readRaw<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Value(readRaw<double>(p));
    case SQL_TEXT: {
        const char *data = reinterpret_cast<const char *>(p);
        if (c.charsetId == int(kOctets))
            return Value(QByteArray(data, c.length));
        QString s = decodeText(data, c.length, unsigned(c.charsetId));
        // A multi-byte CHAR(n) arrives padded to n * 4 bytes: keep the n characters the column has.
        if (bytesPerChar(unsigned(c.charsetId)) > 1 && s.size() > c.charLength())
            s.truncate(c.charLength());
        return Value(std::move(s));
    }
    case SQL_VARYING: {
        const quint16 len = readRaw<quint16>(p);
        const char *data = reinterpret_cast<const char *>(p + sizeof(quint16));
        if (c.charsetId == int(kOctets))
            return Value(QByteArray(data, len));
        return Value(decodeText(data, len, unsigned(c.charsetId)));
    }
    case SQL_TYPE_DATE:
        return Value(decodeDate(readRaw<ISC_DATE>(p)));
    case SQL_TYPE_TIME:
        return Value(decodeTime(readRaw<ISC_TIME>(p)));
    case SQL_TIMESTAMP: {
        const auto ts = readRaw<ISC_TIMESTAMP>(p);
        return Value(QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time), Qt::UTC));
    }
    case SQL_BOOLEAN:
        return Value(readRaw<FB_BOOLEAN>(p) != FB_FALSE);
    case SQL_BLOB: {
        const QByteArray content = readBlob(readRaw<ISC_QUAD>(p));
        if (c.subType == 1)
            return Value(decodeText(content.constData(), content.size(), unsigned(c.charsetId)));
        return Value(content);
    }
    case SQL_NULL:
        return {};
    default:
        throw fb::clientError(
            QStringLiteral("Tipo de coluna não suportado (%1) em %2").arg(c.sqlType).arg(c.alias));
    }
}

Statement::Statement(Transaction &transaction, const QString &sql) : d(std::make_unique<Private>()) {
    d->attachment = &transaction.attachment();
    d->transaction = &transaction;
    d->sql = sql;
    d->parsed = parseParameters(sql);
    if (!d->attachment->isAttached())
        throw fb::clientError(QStringLiteral("Conexão não está aberta"));
    if (!transaction.isActive())
        throw fb::clientError(QStringLiteral("A transação não está ativa"));
    d->prepare();
}

Statement::Statement(Statement &&other) noexcept = default;
Statement &Statement::operator=(Statement &&other) noexcept = default;
Statement::~Statement() = default;

const QString &Statement::sql() const {
    return d->sql;
}

Statement::Kind Statement::kind() const {
    switch (d->type) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        return Kind::Select;
    case isc_info_sql_stmt_insert:
        return Kind::Insert;
    case isc_info_sql_stmt_update:
        return Kind::Update;
    case isc_info_sql_stmt_delete:
        return Kind::Delete;
    case isc_info_sql_stmt_exec_procedure:
        return Kind::ExecuteProcedure;
    case isc_info_sql_stmt_ddl:
        return Kind::Ddl;
    default:
        return Kind::Other;
    }
}

bool Statement::hasCursor() const {
    return d->cursorStatement;
}

int Statement::parameterCount() const {
    return int(d->parsed.names.size());
}

const QStringList &Statement::parameterNames() const {
    return d->parsed.names;
}

int Statement::parameterIndex(const QString &name) const {
    return d->parsed.indexOf(name);
}

ColumnInfo Statement::parameterInfo(int index) const {
    for (size_t s = 0; s < d->parsed.marks.size(); ++s)
        if (d->parsed.marks[s] == index) {
            ColumnInfo c = describe(d->inMeta, unsigned(s));
            c.alias = d->parsed.names.value(index);
            return c;
        }
    throw fb::clientError(QStringLiteral("Parâmetro %1 não existe").arg(index + 1));
}

void Statement::bind(const QString &name, const Value &value) {
    const int index = parameterIndex(name);
    if (index < 0)
        throw fb::clientError(QStringLiteral("Parâmetro '%1' não encontrado no comando").arg(name));
    bind(index, value);
}

void Statement::bind(int index, const Value &value) {
    if (index < 0 || index >= parameterCount())
        throw fb::clientError(QStringLiteral("Parâmetro %1 não existe").arg(index + 1));
    for (size_t s = 0; s < d->parsed.marks.size(); ++s)
        if (d->parsed.marks[s] == index)
            d->convert(int(s), value);
    if (StatementRecorder::active()) [[unlikely]] {
        d->recorded.resize(size_t(parameterCount()));
        d->recorded[size_t(index)] = value;
    }
}

void Statement::clearBindings() {
    for (size_t s = 0; s < d->marks.size(); ++s)
        d->convert(int(s), Value());
    d->recorded.clear();
}

void Statement::setWrittenTable(const QString &table) {
    d->written = table;
}

void Statement::execute() {
    execute(*d->transaction);
}

void Statement::execute(Transaction &transaction) {
    d->closeCursor();
    if (!transaction.isActive())
        throw fb::clientError(QStringLiteral("A transação não está ativa"));
    d->transaction = &transaction;
    d->affected = 0;
    d->writeInput(transaction);
    fb::Status status;
    void *in = d->inBuffer.empty() ? nullptr : d->inBuffer.data();
    const bool mayWait = d->mayWait(transaction);
    detail::Busy busy(d->attachment->state());
    if (d->cursorStatement) {
        if (StatementRecorder *recorder = StatementRecorder::active()) [[unlikely]] {
            RecordedStatement noted{d->sql, d->recorded};
            noted.values.resize(size_t(parameterCount()));
            recorder->record(std::move(noted));
        }
        Firebird::IResultSet *opened = nullptr;
        d->call(mayWait, d->writtenName(), [&] {
            fb::clearUpperVectorState();
            opened = d->statement->openCursor(&status, transaction.handle(), d->sendMeta, in, d->outMeta, 0);
        });
        if (status.failed()) {
            DatabaseError error = status.error();
            error.setTable(d->writtenName());
            busy.mark(error);
            throw error;
        }
        d->cursor = opened;
        return;
    }
    void *out = d->outBuffer.empty() ? nullptr : d->outBuffer.data();
    const bool counts = d->type == isc_info_sql_stmt_insert || d->type == isc_info_sql_stmt_update ||
                        d->type == isc_info_sql_stmt_delete || d->type == isc_info_sql_stmt_exec_procedure;
    std::int64_t affected = 0;
    fb::Status countStatus;
    d->call(mayWait, d->writtenName(), [&] {
        fb::clearUpperVectorState();
        d->statement->execute(&status, transaction.handle(), d->sendMeta, in, d->outMeta, out);
        if (!status.failed() && counts)
            affected = std::int64_t(d->statement->getAffectedRecords(&countStatus));
    });
    if (status.failed()) {
        // Which table the failed write was for: a row another station holds is named to the user.
        DatabaseError error = status.error();
        error.setTable(d->writtenName());
        busy.mark(error);
        throw error;
    }
    busy.check(countStatus);
    d->pendingRow = !d->columns.empty();
    d->affected = affected;
}

void Statement::Private::readAhead() {
    const size_t length = outBuffer.size();
    // As many rows as make a hand-over cheap beside them, at most about a megabyte, and no longer than
    // a moment's work of the server: the rows still come while the screen shows progress.
    const size_t rows = std::clamp<size_t>(length ? (size_t(1) << 20) / length : 256, 1, 256);
    if (ahead.size() < rows * length)
        ahead.resize(rows * length);
    aheadCount = aheadNext = 0;
    fb::Status status;
    detail::Busy busy(attachment->state());
    runBlockingCall({}, [&] {
        const std::int64_t started = detail::nowMs();
        while (aheadCount < rows) {
            fb::clearUpperVectorState();
            const int r = cursor->fetchNext(&status, ahead.data() + aheadCount * length);
            if (r != Firebird::IStatus::RESULT_OK) {
                aheadEnd = true;
                return;
            }
            ++aheadCount;
            if (detail::nowMs() - started >= 50)
                return;
        }
    });
    if (status.failed()) {
        DatabaseError error = status.error();
        busy.mark(error);
        aheadError = std::move(error);
    }
}

bool Statement::fetch() {
    d->rowValid = false;
    if (d->cursor && d->readsAhead()) {
        if (d->aheadNext == d->aheadCount && !d->aheadEnd && !d->aheadError)
            d->readAhead();
        if (d->aheadNext < d->aheadCount) {
            std::memcpy(d->outBuffer.data(), d->ahead.data() + d->aheadNext * d->outBuffer.size(), d->outBuffer.size());
            ++d->aheadNext;
            d->rowValid = true;
            ++d->affected;
            return true;
        }
        std::optional<DatabaseError> error = std::move(d->aheadError);
        d->closeCursor();
        if (error)
            throw *error;
        return false;
    }
    if (d->cursor) {
        fb::Status &status = d->fetchStatus;
        status.init();
        int r = 0;
        detail::Busy busy(d->attachment->state());
        // A block's row may come only after the block has written (and waited for) rows.
        const bool mayWait = d->transaction && d->mayWait(*d->transaction);
        d->call(mayWait, mayWait ? d->writtenName() : QString(), [&] {
            fb::clearUpperVectorState();
            r = d->cursor->fetchNext(&status, d->outBuffer.data());
        });
        if (status.failed()) {
            DatabaseError error = status.error();
            if (mayWait)
                error.setTable(d->writtenName());
            busy.mark(error);
            d->closeCursor();
            throw error;
        }
        if (r == Firebird::IStatus::RESULT_OK) {
            d->rowValid = true;
            ++d->affected;
            return true;
        }
        d->closeCursor();
        return false;
    }
    if (d->pendingRow) {
        d->pendingRow = false;
        d->rowValid = true;
        return true;
    }
    return false;
}

void Statement::close() {
    d->closeCursor();
}

bool Statement::isOpen() const {
    return d->cursor != nullptr || d->pendingRow;
}

std::int64_t Statement::rowsAffected() const {
    return d->affected;
}

int Statement::columnCount() const {
    return int(d->columns.size());
}

const ColumnInfo &Statement::column(int index) const {
    return d->columns.at(size_t(index));
}

const std::vector<ColumnInfo> &Statement::columns() const {
    return d->columns;
}

int Statement::columnIndex(const QString &name) const {
    for (size_t i = 0; i < d->columns.size(); ++i)
        if (d->columns[i].alias.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    for (size_t i = 0; i < d->columns.size(); ++i)
        if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool Statement::isNull(int index) const {
    if (!d->rowValid)
        throw fb::clientError(QStringLiteral("Não há registro corrente"));
    return readRaw<qint16>(d->outBuffer.data() + d->nullOffsets.at(size_t(index))) != 0;
}

Value Statement::value(int index) const {
    if (!d->rowValid)
        throw fb::clientError(QStringLiteral("Não há registro corrente"));
    if (index < 0 || index >= columnCount())
        throw fb::clientError(QStringLiteral("Coluna %1 não existe").arg(index + 1));
    try {
        return d->decode(index);
    } catch (const CurrencyOverflow &e) {
        // The column and the row's surrogate keys say which amount of which record to correct.
        const ColumnInfo &c = d->columns[size_t(index)];
        QString texto = e.message() + QStringLiteral(" na coluna ") + (c.alias.isEmpty() ? c.name : c.alias);
        QStringList chaves;
        for (int i = 0; i < columnCount(); ++i) {
            const ColumnInfo &k = d->columns[size_t(i)];
            const QString nome = k.alias.isEmpty() ? k.name : k.alias;
            if (i != index && k.scale == 0 && nome.startsWith(QLatin1String("PK_"), Qt::CaseInsensitive))
                chaves << nome + QStringLiteral(" = ") + d->decode(i).toString();
        }
        if (!chaves.isEmpty())
            texto += QStringLiteral(" (registro ") + chaves.join(QStringLiteral(", ")) + QLatin1Char(')');
        throw CurrencyOverflow(texto);
    }
}

// A CHAR or VARCHAR column gives its bytes as the row holds them (a CHAR with its padding); a NULL,
// a BLOB, a number or an OCTETS column says so and is read by its value.
TextoDaColuna Statement::Private::bytesDaColuna(int index, QByteArrayView &bytes, unsigned &charset) const {
    const Private &d = *this;
    if (!d.rowValid)
        throw fb::clientError(QStringLiteral("Não há registro corrente"));
    if (index < 0 || index >= int(d.columns.size()))
        throw fb::clientError(QStringLiteral("Coluna %1 não existe").arg(index + 1));
    const unsigned char *buffer = d.outBuffer.data();
    if (readRaw<qint16>(buffer + d.nullOffsets[size_t(index)]) != 0)
        return TextoDaColuna::Nulo;
    const ColumnInfo &c = d.columns[size_t(index)];
    const unsigned type = unsigned(c.sqlType);
    if ((type != SQL_TEXT && type != SQL_VARYING) || c.charsetId == int(kOctets))
        return TextoDaColuna::Outro;
    const unsigned char *p = buffer + d.offsets[size_t(index)];
    qsizetype size = c.length;
    if (type == SQL_VARYING) {
        size = readRaw<quint16>(p);
        p += sizeof(quint16);
    }
    bytes = QByteArrayView(reinterpret_cast<const char *>(p), size);
    charset = unsigned(c.charsetId);
    return TextoDaColuna::Bytes;
}

// The same bytes without the blanks at their right.
TextoDaColuna Statement::Private::bytesSemBrancos(int index, QByteArrayView &bytes, unsigned &charset) const {
    const TextoDaColuna r = bytesDaColuna(index, bytes, charset);
    if (r != TextoDaColuna::Bytes)
        return r;
    // A blank byte is a blank in every character set the suite reads (in UTF-8 no other character
    // holds the byte), so the padding goes before the text is decoded, and a multi-byte CHAR(n)
    // padded to n * 4 bytes keeps no more than its n characters.
    qsizetype size = bytes.size();
    while (size > 0 && bytes[size - 1] == ' ')
        --size;
    bytes = bytes.first(size);
    return r;
}

QString Statement::trimmedText(int index) const {
    QByteArrayView bytes;
    unsigned charset = 0;
    switch (d->bytesSemBrancos(index, bytes, charset)) {
    case TextoDaColuna::Nulo:
        return {};
    case TextoDaColuna::Bytes:
        return decodeText(bytes.data(), bytes.size(), charset);
    case TextoDaColuna::Outro:
        break;
    }
    const Value v = value(index);
    QString t = v.toString();
    if (v.type() == Value::Type::Text) { // a text BLOB
        qsizetype end = t.size();
        while (end > 0 && t.at(end - 1) == u' ')
            --end;
        t.truncate(end);
    }
    return t;
}

void Statement::appendTrimmedText(int index, QString &out) const {
    QByteArrayView bytes;
    unsigned charset = 0;
    switch (d->bytesSemBrancos(index, bytes, charset)) {
    case TextoDaColuna::Nulo:
        return;
    case TextoDaColuna::Outro: {
        // A whole number (the court files' ids and codes kept as integers) goes as its digits,
        // without a text of its own; any other value as trimmedText gives it.
        const Value v = value(index);
        if (v.type() != Value::Type::Int) {
            out += trimmedText(index);
            return;
        }
        text::appendDecimal(out, v.toInt64());
        return;
    }
    case TextoDaColuna::Bytes:
        break;
    }
    if (isUnicode(charset))
        text::appendFromUtf8(out, bytes);
    else
        text::appendFromWin1252(out, bytes);
}

bool Statement::bytesWin1252(int index, QByteArrayView &bytes) const {
    QByteArrayView coluna;
    unsigned charset = 0;
    if (d->bytesDaColuna(index, coluna, charset) != TextoDaColuna::Bytes || isUnicode(charset) ||
        bytesPerChar(charset) > 1)
        return false;
    bytes = coluna;
    return true;
}

void Statement::appendKey(const int *indexes, size_t count, std::string &key) const {
    if (!d->rowValid)
        throw fb::clientError(QStringLiteral("Não há registro corrente"));
    const unsigned char *buffer = d->outBuffer.data();
    for (size_t k = 0; k < count; ++k) {
        const int index = indexes[k];
        if (index < 0 || index >= columnCount())
            throw fb::clientError(QStringLiteral("Coluna %1 não existe").arg(index + 1));
        if (readRaw<qint16>(buffer + d->nullOffsets[size_t(index)]) != 0) {
            key.push_back('\0');
            continue;
        }
        key.push_back('\1');
        const ColumnInfo &c = d->columns[size_t(index)];
        const char *p = reinterpret_cast<const char *>(buffer + d->offsets[size_t(index)]);
        switch (unsigned(c.sqlType)) {
        case SQL_VARYING:
            key.append(p, sizeof(quint16) + readRaw<quint16>(reinterpret_cast<const unsigned char *>(p)));
            break;
        case SQL_BLOB:
        case SQL_ARRAY:
            // The row holds the BLOB's id, not its content: two ids tell nothing of the values.
            throw fb::clientError(QStringLiteral("Coluna %1 não serve de chave").arg(index + 1));
        default:
            key.append(p, size_t(c.length));
            break;
        }
    }
}

Value Statement::value(const QString &name) const {
    const int index = columnIndex(name);
    if (index < 0)
        throw fb::clientError(QStringLiteral("Coluna '%1' não encontrada").arg(name));
    return value(index);
}

} // namespace vesko::db
