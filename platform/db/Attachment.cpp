#include "platform/db/Attachment.h"

#include "platform/db/FirebirdClient.h"
#include "platform/sys/TextCodec.h"

#include <QFile>

#include <ibase.h>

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

Attachment::Attachment(Firebird::IAttachment *handle, const ConnectionSettings &settings)
    : m_handle(handle), m_settings(settings) {}

Attachment::Attachment(Attachment &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_settings(std::move(other.m_settings)) {}

Attachment &Attachment::operator=(Attachment &&other) noexcept {
    if (this != &other) {
        if (m_handle) {
            fb::Status status;
            m_handle->detach(&status);
            if (status.failed())
                m_handle->release();
        }
        m_handle = std::exchange(other.m_handle, nullptr);
        m_settings = std::move(other.m_settings);
    }
    return *this;
}

Attachment::~Attachment() {
    if (!m_handle)
        return;
    fb::Status status;
    m_handle->detach(&status);
    // A failed detach (server gone) leaves the object alive: release it without raising.
    if (status.failed())
        m_handle->release();
}

void Attachment::detach() {
    if (!m_handle)
        return;
    fb::Status status;
    m_handle->detach(&status);
    if (status.failed()) {
        m_handle->release();
        m_handle = nullptr;
        status.raise();
    }
    m_handle = nullptr;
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
    if (create) {
        xpb.integer(isc_dpb_page_size, create->pageSize);
        xpb.string(isc_dpb_set_db_charset, create->defaultCharset.toLatin1());
        xpb.integer(isc_dpb_force_write, create->forcedWrites ? 1 : 0);
    }
    return QByteArray(reinterpret_cast<const char *>(xpb.data()), int(xpb.length()));
}

Attachment Attachment::attach(const ConnectionSettings &settings) {
    const QByteArray params = dpb(settings, nullptr);
    fb::Status status;
    Firebird::IAttachment *handle = fb::provider()->attachDatabase(
        &status, QFile::encodeName(settings.database).constData(), unsigned(params.size()),
        reinterpret_cast<const unsigned char *>(params.constData()));
    status.check();
    return Attachment(handle, settings);
}

Attachment Attachment::create(const ConnectionSettings &settings, const CreateOptions &options) {
    const QByteArray params = dpb(settings, &options);
    fb::Status status;
    Firebird::IAttachment *handle = fb::provider()->createDatabase(
        &status, QFile::encodeName(settings.database).constData(), unsigned(params.size()),
        reinterpret_cast<const unsigned char *>(params.constData()));
    status.check();
    return Attachment(handle, settings);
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
    if (!m_handle)
        throw fb::clientError(QStringLiteral("Conexão não está aberta"));
    const unsigned char items[] = {isc_info_firebird_version, isc_info_end};
    unsigned char buffer[512] = {};
    fb::Status status;
    m_handle->getInfo(&status, sizeof(items), items, sizeof(buffer), buffer);
    status.check();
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
