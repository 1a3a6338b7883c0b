#include "platform/db/FirebirdClient.h"

#include "platform/db/ClientEntryPoints.h"

#include "platform/sys/TextCodec.h"

#include <ibase.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vesko::db::fb {

namespace {

// The client converts database paths from the process's character type to UTF-8 and fails on any
// non-ASCII byte under the C locale ("Cannot transliterate character between character sets"). Qt
// writes file names in UTF-8 whatever the locale, so the character type is made to agree with it;
// numbers, dates and collation (the other categories) are left alone.
void useUtf8CharacterType() {
    const char *codeset = nl_langinfo(CODESET);
    if (codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0))
        return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

#if defined(__x86_64__) || defined(__i386__)
// Its own function, compiled for AVX, and never inlined: the instruction exists only where the
// processor (and the system, which saves the registers) supports AVX, and the callers hold no vector
// values across it.
__attribute__((target("avx"), noinline)) void zeroUpper() {
    _mm256_zeroupper();
}

bool hasAvx() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}
#endif

} // namespace

void clearUpperVectorState() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx = hasAvx();
    if (avx)
        zeroUpper();
#endif
}

Firebird::IMaster *master() {
    // Not a static initialised once: while the library cannot be loaded every call raises, and a
    // call after the library became loadable succeeds.
    static Firebird::IMaster *instance = nullptr;
    if (!instance) {
        useUtf8CharacterType();
        try {
            instance = clientEntryPoints().getMasterInterface();
        } catch (const ClientLibraryMissing &e) {
            throw clientError(QStringLiteral("Biblioteca cliente do Firebird não carregada (%1): %2")
                                  .arg(e.name(), e.reason()));
        }
    }
    return instance;
}

Firebird::IUtil *util() {
    static Firebird::IUtil *const instance = master()->getUtilInterface();
    return instance;
}

Firebird::IProvider *provider() {
    // Kept for the life of the process: releasing the dispatcher would shut the embedded engine down
    // under attachments that static objects may still hold.
    static Firebird::IProvider *const instance = master()->getDispatcher();
    return instance;
}

Status::Status() : CheckStatusWrapper(master()->getStatus()) {}

Status::~Status() {
    status->dispose();
}

bool Status::failed() const {
    return (const_cast<Status *>(this)->getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::raise() const {
    throw error();
}

DatabaseError Status::error() const {
    return errorFromStatus(status);
}

QString decodeClientText(QByteArrayView bytes) {
    if (text::isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return text::fromWin1252(bytes);
}

DatabaseError errorFromStatus(Firebird::IStatus *status) {
    const ISC_STATUS *vector = status->getErrors();

    QByteArray buffer(4096, '\0');
    const unsigned length = util()->formatStatus(buffer.data(), unsigned(buffer.size()), status);
    buffer.truncate(int(length));
    QString message = decodeClientText(buffer).trimmed();

    std::vector<std::int64_t> codes;
    QString sqlState;
    int systemError = 0;
    QStringList arguments;
    for (const ISC_STATUS *p = vector; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        const ISC_STATUS value = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(value);
        else if (kind == isc_arg_sql_state)
            sqlState = QString::fromLatin1(reinterpret_cast<const char *>(value));
        else if (kind == isc_arg_unix && systemError == 0)
            systemError = int(value);
        else if (kind == isc_arg_string || kind == isc_arg_interpreted)
            arguments << decodeClientText(reinterpret_cast<const char *>(value));
        else if (kind == isc_arg_cstring) {
            // length, then the pointer
            arguments << decodeClientText(QByteArrayView(reinterpret_cast<const char *>(*p), qsizetype(value)));
            ++p;
        }
    }
    const ClientEntryPoints &client = clientEntryPoints();
    if (sqlState.isEmpty() && client.sqlState) {
        char state[6] = {};
        client.sqlState(state, vector);
        sqlState = QString::fromLatin1(state);
        if (sqlState == u"00000")
            sqlState.clear();
    }
    const int sqlCode = codes.empty() || !client.sqlCode ? 0 : int(client.sqlCode(vector));
    if (message.isEmpty())
        message = QStringLiteral("Erro do Firebird sem descrição");
    return DatabaseError(message, std::move(codes), sqlCode, sqlState, systemError, std::move(arguments));
}

DatabaseError clientError(const QString &message) {
    return DatabaseError(message, {isc_random}, -902, QStringLiteral("HY000"));
}

Xpb::Xpb(unsigned kind) {
    m_builder = util()->getXpbBuilder(&m_status, kind, nullptr, 0);
    m_status.check();
}

Xpb::~Xpb() {
    if (m_builder)
        m_builder->dispose();
}

Xpb &Xpb::tag(unsigned char tag) {
    m_builder->insertTag(&m_status, tag);
    m_status.check();
    return *this;
}

Xpb &Xpb::integer(unsigned char tag, int value) {
    m_builder->insertInt(&m_status, tag, value);
    m_status.check();
    return *this;
}

Xpb &Xpb::string(unsigned char tag, const QByteArray &value) {
    m_builder->insertBytes(&m_status, tag, value.constData(), unsigned(value.size()));
    m_status.check();
    return *this;
}

const unsigned char *Xpb::data() {
    const unsigned char *result = m_builder->getBuffer(&m_status);
    m_status.check();
    return result;
}

unsigned Xpb::length() {
    const unsigned result = m_builder->getBufferLength(&m_status);
    m_status.check();
    return result;
}

} // namespace vesko::db::fb
