#include "core/errors/ErrorAdapters.h"

#include "core/errors/DatabaseCauses.h"

#include "platform/data/DataErrors.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/sys/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

QString typeName(const std::exception &error) {
    const char *mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

} // namespace

ErrorFacts describeError(const std::exception &error) {
    using K = ErrorFacts::Kind;
    ErrorFacts facts;
    facts.className = typeName(error);
    if (const auto *e = dynamic_cast<const vesko::Error *>(&error)) {
        facts.message = e->message();
        if (const auto *db = dynamic_cast<const vesko::db::DatabaseError *>(e)) {
            // A refused login, a corrupted database, a record another user changed: the code table's
            // text; every other database error goes through the database-error rules.
            facts.kind = K::DatabaseAccess;
            facts.cause = databaseCause(*db);
            facts.lockConflict = db->isLockConflict();
            facts.connectionLost = db->isConnectionLost();
            facts.cancelled = vesko::db::isCancelled(*db);
            // A lost connection and a row another station holds are decided on their codes first.
            if (!facts.lockConflict && !facts.connectionLost &&
                ErrorRules::isClientCodeError(db->primaryCode(), facts.message)) {
                facts.kind = K::ClientCode;
                facts.clientCode = db->primaryCode();
            }
        } else if (const auto *ds = dynamic_cast<const vesko::data::DatasetError *>(e)) {
            facts.kind = K::OtherDatabase;
            facts.cause = datasetCause(*ds);
        } else if (dynamic_cast<const vesko::data::AbortError *>(e))
            facts.kind = K::Silent;
        else if (dynamic_cast<const vesko::ConversionError *>(e))
            facts.kind = K::Conversion;
        else
            facts.kind = K::Other;
        return facts;
    }
    facts.kind = K::Other;
    facts.message = QString::fromUtf8(error.what());
    return facts;
}

ErrorFacts describeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return describeError(e);
    } catch (...) {
        // Not one of ours nor the library's: nothing to read but that it happened.
        return ErrorFacts{ErrorFacts::Kind::Other, QStringLiteral("unknown"), QString(), 0};
    }
}
