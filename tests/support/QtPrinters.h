#pragma once

// Readable failure messages for Qt and database values in GoogleTest assertions.

#include "platform/db/Value.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os) {
    *os << '[' << l.join(QStringLiteral("\", \"")).prepend(u'"').append(u'"').toStdString() << ']';
}
inline void PrintTo(const QByteArray &b, std::ostream *os) {
    *os << "QByteArray(" << b.size() << " bytes: " << b.left(32).toHex(' ').toStdString()
        << (b.size() > 32 ? " ...)" : ")");
}
inline void PrintTo(QDate d, std::ostream *os) {
    *os << d.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(QTime t, std::ostream *os) {
    *os << t.toString(Qt::ISODateWithMs).toStdString();
}
inline void PrintTo(const QDateTime &dt, std::ostream *os) {
    *os << dt.toString(Qt::ISODateWithMs).toStdString();
}

namespace vesko::db {
inline void PrintTo(const Value &v, std::ostream *os) {
    static const char *const kTypes[] = {"Null", "Int",  "Currency",  "Double", "Text",
                                         "Date", "Time", "Timestamp", "Bytes",  "Bool"};
    *os << kTypes[int(v.type())] << '(' << v.toString().toStdString() << ')';
}
} // namespace vesko::db
