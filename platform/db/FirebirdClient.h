#pragma once

// Internal to platform/db: the process-wide entry points of the Firebird 3 client library and the
// status object every call reports through. Nothing outside platform/db includes this header, so
// the rest of the program never sees a Firebird type.

#include <firebird/Interface.h>

#include "platform/db/DatabaseError.h"

#include <QByteArray>
#include <QString>

namespace vesko::db::fb {

Firebird::IMaster *master();
Firebird::IUtil *util();
// The dispatcher: it routes a plain path to the embedded engine and "host:path" to the remote one.
Firebird::IProvider *provider();

// One status object per call site, passed to the client as `&status`; failed() after a call, or
// check() to turn a failure into a DatabaseError that carries the server's text and codes.
class Status : public Firebird::CheckStatusWrapper {
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    bool failed() const;
    void check() const {
        if (failed())
            raise();
    }
    [[noreturn]] void raise() const;
    DatabaseError error() const;
};

// Called before the thread goes into the engine for work that takes time (prepare, execute, fetch,
// BLOB reads): clears the upper halves of the AVX registers when the processor has them. Qt's string
// hashing (every QHash and QSet keyed by text) leaves them in use on processors with VAES, and the
// engine, built for plain SSE2, then pays a merge with the unused upper halves on nearly every
// vector instruction of its record and sort loops: the trial balance's statement took 810 to 930 ms
// of processor time instead of 680 to 750 ms, the same instructions counted.
void clearUpperVectorState();

// The error a status vector describes: the formatted text, every isc code, SQLCODE and SQLSTATE.
DatabaseError errorFromStatus(Firebird::IStatus *status);
// An error raised by this layer itself, shaped like a server error (isc_random, SQLCODE -902).
DatabaseError clientError(const QString &message);

// Texts the client library hands back (messages, names in metadata) are UTF-8 on this platform;
// anything that is not valid UTF-8 came from a Windows-1252 server or file name.
QString decodeClientText(QByteArrayView bytes);

// Builds a DPB, TPB or SPB through the client's own builder and releases it.
class Xpb {
public:
    explicit Xpb(unsigned kind);
    ~Xpb();
    Xpb(const Xpb &) = delete;
    Xpb &operator=(const Xpb &) = delete;

    Xpb &tag(unsigned char tag);
    Xpb &integer(unsigned char tag, int value);
    Xpb &string(unsigned char tag, const QByteArray &value);
    const unsigned char *data();
    unsigned length();

private:
    Firebird::IXpbBuilder *m_builder = nullptr;
    Status m_status;
};

} // namespace vesko::db::fb
