#include "platform/db/Attachment.h"

#include "platform/db/CallRegistry.h"
#include "platform/db/FirebirdClient.h"
#include "platform/db/LockWait.h"
#include "platform/sys/TextCodec.h"

#include <QFile>

#include <ibase.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

namespace vesko::db {

namespace {

QByteArray charsetName(Charset charset) {
    switch (charset) {
    case Charset::Utf8:
        return "UTF8";
    case Charset::None:
        return "NONE";
    case Charset::Win1252:
        break;
    }
    return "WIN1252";
}

} // namespace

bool isRemoteDatabase(const QString &database) {
    static const QString schemes[] = {QStringLiteral("inet://"), QStringLiteral("inet4://"),
                                      QStringLiteral("inet6://"), QStringLiteral("xnet://"),
                                      QStringLiteral("wnet://")};
    for (const QString &scheme : schemes)
        if (database.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    if (database.startsWith(u"\\\\")) // \\server\path, the Windows network form
        return true;
    const qsizetype colon = database.indexOf(u':');
    if (colon <= 0)
        return false;
    // "C:\..." is a drive, not a server; a slash before the colon belongs to a local path unless it
    // separates the port ("host/3050:path").
    if (colon == 1 && database[0].isLetter())
        return false;
    const QStringView host = QStringView(database).left(colon);
    const qsizetype slash = host.indexOf(u'/');
    if (slash < 0)
        return true;
    if (slash == 0)
        return false;
    const QStringView port = host.mid(slash + 1);
    for (QChar c : port)
        if (!c.isLetterOrNumber())
            return false;
    return !port.isEmpty();
}

namespace {
std::atomic<int> g_connectTimeout{kDefaultConnectTimeout};
} // namespace

void setConnectTimeout(int seconds) {
    g_connectTimeout = std::max(1, seconds);
}

int connectTimeout() {
    return g_connectTimeout;
}

Attachment::Attachment(Firebird::IAttachment *handle, const ConnectionSettings &settings)
    : m_state(std::make_unique<detail::AttachmentState>()), m_settings(settings) {
    m_state->handle = handle;
    m_state->remote = isRemoteDatabase(settings.database);
    detail::registerAttachment(m_state.get());
}

Attachment::Attachment() = default;

Attachment::Attachment(Attachment &&other) noexcept
    : m_state(std::move(other.m_state)), m_settings(std::move(other.m_settings)) {}

Attachment &Attachment::operator=(Attachment &&other) noexcept {
    if (this != &other) {
        release();
        m_state = std::move(other.m_state);
        m_settings = std::move(other.m_settings);
    }
    return *this;
}

Attachment::~Attachment() {
    release();
}

bool Attachment::isAttached() const {
    return m_state && m_state->handle;
}

bool Attachment::isRemote() const {
    return m_state && m_state->remote;
}

bool Attachment::wasCut() const {
    if (!m_state)
        return false;
    std::lock_guard lock(m_state->handleMutex);
    return m_state->aborted;
}

Firebird::IAttachment *Attachment::handle() const {
    return m_state ? m_state->handle : nullptr;
}

namespace {

// Detaches the state's attachment. It stays in the registry meanwhile, so that a stop, and the bound
// of a closing call, reach a detach that a stalled network holds; the thread that stops calls may use
// the handle until it is out of the state, which a reference of this call's own keeps alive. Answers
// the failure of the detach, if any (a server gone: the handle is released all the same).
std::optional<DatabaseError> detachState(detail::AttachmentState &state) {
    Firebird::IAttachment *h = nullptr;
    {
        std::lock_guard lock(state.handleMutex);
        h = state.handle;
        if (h)
            h->addRef();
    }
    if (!h)
        return std::nullopt;
    std::optional<DatabaseError> failure;
    fb::Status status;
    {
        detail::Busy busy(&state, detail::Busy::Kind::Closing);
        h->detach(&status);
    }
    {
        std::lock_guard lock(state.handleMutex);
        state.handle = nullptr;
    }
    if (status.failed()) {
        failure = status.error();
        h->release();
    }
    h->release();
    return failure;
}

} // namespace

void Attachment::release() noexcept {
    if (!m_state)
        return;
    try {
        detachState(*m_state); // a failed detach (server gone) is no error here
    } catch (...) {
        // The client could not even report the failure; the handle is gone with the server.
    }
    // Once out of the registry, no other thread reaches the state.
    detail::unregisterAttachment(m_state.get());
    m_state.reset();
}

void Attachment::detach() {
    if (!m_state)
        return;
    const std::optional<DatabaseError> failure = detachState(*m_state);
    detail::unregisterAttachment(m_state.get());
    m_state.reset();
    if (failure)
        throw *failure;
}

QByteArray Attachment::dpb(const ConnectionSettings &settings, const CreateOptions *create) {
    fb::Xpb xpb(Firebird::IXpbBuilder::DPB);
    xpb.string(isc_dpb_user_name, settings.user.toUtf8());
    if (!settings.password.isEmpty())
        xpb.string(isc_dpb_password, settings.password.toUtf8());
    if (!settings.role.isEmpty())
        xpb.string(isc_dpb_sql_role_name, settings.role.toUtf8());
    xpb.string(isc_dpb_lc_ctype, charsetName(settings.charset));
    xpb.integer(isc_dpb_sql_dialect, 3);
    // A plain path must open in this process even if a server runs on the machine: the loopback
    // provider would otherwise reach the file through that server under other rules.
    // The engine in this process clears the former versions of the lines a statement reads as it
    // reads them ("cooperative"), not together with a collector thread of its own ("combined", the
    // engine's default): with both at work, the first read of a journal just renumbered waited on that
    // thread page by page, a count of 200,000 lines taking 14 s of which 3 s working, against 1.1 s
    // cleared by the reader alone. The setting belongs to the database while this process holds it
    // open, which every attachment here asks alike; a server keeps its own configuration.
    if (!isRemoteDatabase(settings.database))
        xpb.string(isc_dpb_config, "Providers=Engine12\nGCPolicy=cooperative");
    else
        xpb.integer(isc_dpb_connect_timeout, connectTimeout());
    if (create) {
        xpb.integer(isc_dpb_page_size, create->pageSize);
        xpb.string(isc_dpb_set_db_charset, create->defaultCharset.toLatin1());
        xpb.integer(isc_dpb_force_write, create->forcedWrites ? 1 : 0);
    }
    return QByteArray(reinterpret_cast<const char *>(xpb.data()), int(xpb.length()));
}

namespace {

// An attachment being made on the runner's thread: it owns what it needs, so that a stopped one can
// be left to end on its own (the connect timeout bounds it); one that succeeds after it was left is
// detached there.
struct Opening {
    ConnectionSettings settings;
    QByteArray params;
    bool create = false;
    std::mutex mutex;
    bool done = false;
    bool wanted = true;
    Firebird::IAttachment *handle = nullptr;
    std::optional<DatabaseError> error;

    void run() {
        fb::Status status;
        const QByteArray path = QFile::encodeName(settings.database);
        const auto *p = reinterpret_cast<const unsigned char *>(params.constData());
        Firebird::IAttachment *h =
            create ? fb::provider()->createDatabase(&status, path.constData(), unsigned(params.size()), p)
                   : fb::provider()->attachDatabase(&status, path.constData(), unsigned(params.size()), p);
        std::unique_lock lock(mutex);
        done = true;
        if (status.failed()) {
            error = status.error();
            return;
        }
        if (wanted) {
            handle = h;
            return;
        }
        lock.unlock();
        fb::Status ignored;
        h->detach(&ignored);
        if (ignored.failed())
            h->release();
    }
};

} // namespace

Attachment Attachment::open(const ConnectionSettings &settings, const CreateOptions *create) {
    auto opening = std::make_shared<Opening>();
    opening->settings = settings;
    opening->params = dpb(settings, create);
    opening->create = create != nullptr;
    if (!isRemoteDatabase(settings.database)) {
        opening->run();
    } else {
        try {
            runBlockingCall({BlockingCall::Kind::Connect, QString(), true}, [opening] { opening->run(); });
        } catch (...) {
            // Stopped before the server answered: whatever it answers later is not used.
            Firebird::IAttachment *late = nullptr;
            {
                std::lock_guard lock(opening->mutex);
                opening->wanted = false;
                late = std::exchange(opening->handle, nullptr);
            }
            if (late) {
                fb::Status ignored;
                late->detach(&ignored);
                if (ignored.failed())
                    late->release();
            }
            throw;
        }
    }
    std::lock_guard lock(opening->mutex);
    if (opening->error)
        throw *opening->error;
    return Attachment(std::exchange(opening->handle, nullptr), settings);
}

Attachment Attachment::attach(const ConnectionSettings &settings) {
    return open(settings, nullptr);
}

Attachment Attachment::create(const ConnectionSettings &settings, const CreateOptions &options) {
    return open(settings, &options);
}

QByteArray Attachment::encode(const QString &text) const {
    if (m_settings.charset == Charset::Utf8)
        return text.toUtf8();
    return text::toWin1252(text);
}

QString Attachment::decode(QByteArrayView bytes) const {
    if (m_settings.charset == Charset::Utf8)
        return QString::fromUtf8(bytes);
    return text::fromWin1252(bytes);
}

QString Attachment::engineVersion() const {
    if (!isAttached())
        throw fb::clientError(QStringLiteral("Conexão não está aberta"));
    const unsigned char items[] = {isc_info_firebird_version, isc_info_end};
    unsigned char buffer[512] = {};
    fb::Status status;
    {
        detail::Busy busy(m_state.get());
        const auto info = [&] { handle()->getInfo(&status, sizeof(items), items, sizeof(buffer), buffer); };
        if (isRemote())
            runBlockingCall({}, info);
        else
            info();
        busy.check(status);
    }
    // isc_info_firebird_version, length(2), count(1), then count strings of length(1) + text.
    if (buffer[0] != isc_info_firebird_version)
        return {};
    const unsigned char *p = buffer + 3;
    const unsigned count = *p++;
    QStringList parts;
    for (unsigned k = 0; k < count && p < buffer + sizeof(buffer); ++k) {
        const unsigned len = *p++;
        parts << QString::fromLatin1(reinterpret_cast<const char *>(p), int(len));
        p += len;
    }
    return parts.isEmpty() ? QString() : parts.first();
}

} // namespace vesko::db
