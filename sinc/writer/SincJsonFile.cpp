/*
 * Builds a JSON array of objects as text in memory and hands it to the device only on flush. The
 * calls run setDevice, abreArray, gravaObjeto once per row, fechaArray, flush, and each of the
 * middle ones appends whole lines to one shared buffer. The object count tells whether a closing
 * brace is still owed.
 */
#include "sinc/writer/SincJsonFile.h"

#include "platform/sys/WholeFile.h"

#include <QFileDevice>

#include <cerrno>
#include <optional>

namespace {

const QByteArray kFimLinha = QByteArrayLiteral("\r\n");

// Only ASCII digits pass, as JSON takes no others. An empty text fails, which is why numeroJson
// refuses ".5" and "5.".
bool digitos(QStringView t) {
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// Bytes still pending are dropped, so the earlier file must be flushed before the device changes.
void SincJsonFile::setDevice(QIODevice *device) {
    m_device = device;
    m_buffer.clear();
    m_lines = 0;
    m_objetos = 0;
}

void SincJsonFile::linha(int indentacao, const QByteArray &texto) {
    m_buffer.append(QByteArray(indentacao, ' '));
    m_buffer.append(texto);
    m_buffer.append(kFimLinha);
    ++m_lines;
}

void SincJsonFile::abreArray() {
    linha(0, QByteArrayLiteral("["));
}

void SincJsonFile::gravaObjeto(const QList<SincJsonMembro> &membros) {
    // The previous object is still open at this point. Two objects of three members each give
    // twelve lines, brackets included.
    if (m_objetos > 0)
        linha(4, QByteArrayLiteral("},"));
    linha(4, QByteArrayLiteral("{"));
    for (qsizetype i = 0; i < membros.size(); ++i) {
        const SincJsonMembro &m = membros[i];
        QByteArray texto = '"' + escapado(m.chave) + "\":";
        // A number goes out unescaped, so its text must already be valid JSON, as numeroJson
        // returns it.
        texto += m.numero ? m.valor.toUtf8() : '"' + escapado(m.valor) + '"';
        if (i + 1 < membros.size())
            texto += ',';
        linha(8, texto);
    }
    ++m_objetos;
}

void SincJsonFile::fechaArray() {
    if (m_objetos > 0)
        linha(4, QByteArrayLiteral("}"));
    linha(0, QByteArrayLiteral("]"));
}

void SincJsonFile::flush() {
    if (!m_device || m_buffer.isEmpty())
        return;
    // A short count is a failure as much as -1 is; errno is read before another call can change
    // it.
    if (m_device->write(m_buffer) != m_buffer.size())
        vesko::files::raiseWriteFailure(*m_device, errno);
    m_buffer.clear();
}

QByteArray SincJsonFile::escapado(QStringView texto) {
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\b':
            out += QLatin1String("\\b");
            break;
        case u'\f':
            out += QLatin1String("\\f");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    // Converting the whole text at once keeps surrogate pairs together, since the loop appends
    // their halves separately.
    return out.toUtf8();
}

// "-003.50" loses its sign, then its leading zeros, and comes back as "-3.50"; "-0.00" comes back
// as "0.00". A plus sign, a comma or a second point gives nullopt.
std::optional<QString> SincJsonFile::numeroJson(QStringView texto) {
    QStringView t = texto.trimmed();
    QString sinal;
    if (t.startsWith(u'-')) {
        sinal = QStringLiteral("-");
        t = t.mid(1);
    }
    const qsizetype ponto = t.indexOf(u'.');
    QStringView inteira = ponto < 0 ? t : t.left(ponto);
    const QStringView decimais = ponto < 0 ? QStringView() : t.mid(ponto + 1);
    if (!digitos(inteira) || (ponto >= 0 && !digitos(decimais)))
        return std::nullopt;
    while (inteira.size() > 1 && inteira.front() == u'0')
        inteira = inteira.mid(1);
    QString out = inteira.toString();
    if (ponto >= 0)
        out += u'.' + decimais.toString();
    // "-0" and "-0.00" are valid JSON, but a zero carries no sign in the court's amounts.
    const bool zero = out.count(u'0') + out.count(u'.') == out.size();
    return (zero ? QString() : sinal) + out;
}
