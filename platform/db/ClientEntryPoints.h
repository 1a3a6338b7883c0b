#pragma once

// Internal to platform/db: the entry points of the Firebird client library, found by name in the
// library loaded at run time (ClientLibrary.h).

#include <firebird/Interface.h>
#include <ibase.h>

#include <QString>

#include <stdexcept>

namespace vesko::db::fb {

struct ClientEntryPoints {
    using GetMaster = Firebird::IMaster *(*)();
    using SqlState = void (*)(char *, const ISC_STATUS *);
    using SqlCode = ISC_LONG (*)(const ISC_STATUS *);
    GetMaster getMasterInterface = nullptr;
    SqlState sqlState = nullptr; // optional: the codes then give no SQLSTATE
    SqlCode sqlCode = nullptr;   // optional: SQLCODE 0
};

// The library could not be loaded: its name and the loader's reason.
class ClientLibraryMissing : public std::runtime_error {
public:
    ClientLibraryMissing(QString name, QString reason)
        : std::runtime_error((name + QStringLiteral(": ") + reason).toStdString()), m_name(std::move(name)),
          m_reason(std::move(reason)) {}
    const QString &name() const { return m_name; }
    const QString &reason() const { return m_reason; }

private:
    QString m_name, m_reason;
};

// Loads the library on first use; raises ClientLibraryMissing while it cannot be loaded.
const ClientEntryPoints &clientEntryPoints();

} // namespace vesko::db::fb
