#include "platform/db/StatementRecorder.h"

#include "platform/sys/Errors.h"

#include <QDataStream>
#include <QIODevice>

namespace vesko::db {

namespace {

constexpr quint32 kMagic = 0x56455352; // "VESR"
constexpr quint32 kFormat = 1;

void writeValue(QDataStream &out, const Value &v) {
    out << quint8(v.type());
    switch (v.type()) {
    case Value::Type::Null:
        break;
    case Value::Type::Int:
        out << qint64(v.toInt64());
        break;
    case Value::Type::Currency:
        out << qint64(v.toCurrency().raw()) << quint8(v.decimals());
        break;
    case Value::Type::Double:
        out << v.toDouble();
        break;
    case Value::Type::Text:
        out << v.toString();
        break;
    case Value::Type::Date:
        out << v.toDate();
        break;
    case Value::Type::Time:
        out << v.toTime();
        break;
    case Value::Type::Timestamp:
        out << v.toDateTime();
        break;
    case Value::Type::Bytes:
        out << v.toBytes();
        break;
    case Value::Type::Bool:
        out << v.toBool();
        break;
    }
}

Value readValue(QDataStream &in) {
    quint8 type = 0;
    in >> type;
    switch (Value::Type(type)) {
    case Value::Type::Null:
        return {};
    case Value::Type::Int: {
        qint64 n = 0;
        in >> n;
        return Value(n);
    }
    case Value::Type::Currency: {
        qint64 raw = 0;
        quint8 decimals = 4;
        in >> raw >> decimals;
        return Value(Currency::fromRaw(raw), decimals);
    }
    case Value::Type::Double: {
        double d = 0;
        in >> d;
        return Value(d);
    }
    case Value::Type::Text: {
        QString s;
        in >> s;
        return Value(std::move(s));
    }
    case Value::Type::Date: {
        QDate d;
        in >> d;
        return Value(d);
    }
    case Value::Type::Time: {
        QTime t;
        in >> t;
        return Value(t);
    }
    case Value::Type::Timestamp: {
        QDateTime dt;
        in >> dt;
        return Value(dt);
    }
    case Value::Type::Bytes: {
        QByteArray b;
        in >> b;
        return Value(std::move(b));
    }
    case Value::Type::Bool: {
        bool b = false;
        in >> b;
        return Value(b);
    }
    }
    throw Error(QStringLiteral("Tipo de valor desconhecido (%1) nos comandos gravados").arg(type));
}

} // namespace

std::atomic<StatementRecorder *> StatementRecorder::s_active{nullptr};

StatementRecorder::StatementRecorder() {
    StatementRecorder *none = nullptr;
    if (!s_active.compare_exchange_strong(none, this, std::memory_order_acq_rel))
        throw Error(QStringLiteral("Já há um gravador de comandos ativo"));
}

StatementRecorder::~StatementRecorder() {
    StatementRecorder *self = this;
    s_active.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void StatementRecorder::record(RecordedStatement statement) {
    const std::lock_guard lock(m_mutex);
    m_statements.push_back(std::move(statement));
}

std::vector<RecordedStatement> StatementRecorder::statements() const {
    const std::lock_guard lock(m_mutex);
    return m_statements;
}

void writeStatements(QIODevice &device, const std::vector<RecordedStatement> &statements) {
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kFormat << quint64(statements.size());
    for (const RecordedStatement &s : statements) {
        out << s.sql << quint32(s.values.size());
        for (const Value &v : s.values)
            writeValue(out, v);
    }
    if (out.status() != QDataStream::Ok)
        throw Error(QStringLiteral("Não foi possível gravar os comandos: %1").arg(device.errorString()));
}

std::vector<RecordedStatement> readStatements(QIODevice &device) {
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, format = 0;
    quint64 count = 0;
    in >> magic >> format >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat)
        throw Error(QStringLiteral("O arquivo não contém comandos gravados"));
    std::vector<RecordedStatement> statements;
    for (quint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        RecordedStatement s;
        quint32 n = 0;
        in >> s.sql >> n;
        for (quint32 k = 0; k < n && in.status() == QDataStream::Ok; ++k)
            s.values.push_back(readValue(in));
        statements.push_back(std::move(s));
    }
    if (in.status() != QDataStream::Ok)
        throw Error(QStringLiteral("Os comandos gravados estão incompletos"));
    return statements;
}

} // namespace vesko::db
