/*
 * Holds a record's values in the order they were set and writes them in the order the year asks
 * for. GravaElementos walks the year's order and looks up each name from just past the last hit,
 * so matching orders need almost no searching. Names without a value are skipped, and empty values
 * are reported to the shell but still written.
 */
#include "sinc/writer/SincRegistro.h"

#include "sinc/writer/SincHelpers.h"

QString ZerosEsquerdaVerificado(SincWriterShell &shell, int largura, const QString &texto, int SEQ,
                                const QString &TIPO, const QString &elemento, const QString &registro) {
    // The length is taken without outer blanks, as ZerosEsquerda does not count them. At width 4,
    // "98765" is reported and written as "9876", while " 9876 " raises no error. The four texts go
    // to one arg call, so a "%1" inside a value is not replaced again.
    if (texto.trimmed().size() > largura)
        shell.AdicionaErro(
            SEQ, TIPO, elemento + QStringLiteral(": ") + registro,
            QStringLiteral("Valor \"%1\" de %2 maior que %3 caracteres e cortado: %4")
                .arg(texto, elemento, QString::number(largura), ZerosEsquerda(largura, texto)),
            QStringLiteral("Verifique o registro %1: o Tribunal aceita no máximo %2 caracteres "
                           "em %3.")
                .arg(registro, QString::number(largura), elemento));
    return ZerosEsquerda(largura, texto);
}

qsizetype ElementosRegistro::procura(QLatin1StringView elemento) const {
    for (qsizetype i = 0; i < qsizetype(m_itens.size()); ++i)
        if (m_itens[size_t(i)].nome == elemento)
            return i;
    return -1;
}

QString &ElementosRegistro::operator[](QLatin1StringView elemento) {
    const qsizetype i = procura(elemento);
    if (i >= 0)
        return m_itens[size_t(i)].valor;
    // Adding an item may move the others, so a reference returned earlier must not be kept across
    // the setting of a new element.
    m_itens.push_back({elemento, QString()});
    return m_itens.back().valor;
}

namespace {

// The item named `elemento`, searched from `desde` to the end and then from the start.
template <typename Itens, typename Nome>
qsizetype procuraDesde(const Itens &itens, const Nome &elemento, qsizetype desde) {
    const qsizetype n = qsizetype(itens.size());
    // A start past the last item wraps to 0, which happens whenever the previous hit was the last
    // one.
    const qsizetype inicio = desde < n ? desde : 0;
    for (qsizetype i = inicio; i < n; ++i)
        if (itens[size_t(i)].nome == elemento)
            return i;
    for (qsizetype i = 0; i < inicio; ++i)
        if (itens[size_t(i)].nome == elemento)
            return i;
    return -1;
}

} // namespace

const QString *ElementosRegistro::valor(const QString &elemento, qsizetype &desde) const {
    const qsizetype i = procuraDesde(m_itens, elemento, desde);
    if (i < 0)
        return nullptr;
    // With A, B, C set and A, C, B asked for, A leaves desde at 1, C is found at 2 and leaves 3,
    // and B is then found from the start. A miss leaves desde as it was.
    desde = i + 1;
    return &m_itens[size_t(i)].valor;
}

const QString *ElementosRegistro::valor(QLatin1StringView elemento, qsizetype &desde) const {
    const qsizetype i = procuraDesde(m_itens, elemento, desde);
    if (i < 0)
        return nullptr;
    desde = i + 1;
    return &m_itens[size_t(i)].valor;
}

void GravaElementos(SincWriterShell &shell, QStringView registro, const QStringList &ordem,
                    const ElementosRegistro &valores) {
    // The tags are read by the same index as ordem, so both must have the same length and order.
    const std::vector<SincWriterShell::Tag> &tags = shell.TagsDaOrdem(ordem);
    shell.AbreRegistro(registro);
    qsizetype desde = 0;
    for (qsizetype i = 0; i < ordem.size(); ++i) {
        const SincWriterShell::Tag &tag = tags[size_t(i)];
        // A plain ASCII name is compared through its tag bytes, other names through their QString;
        // both searches share desde.
        const QString *v = tag.ascii ? valores.valor(QLatin1StringView(tag.bytes), desde)
                                     : valores.valor(ordem.at(i), desde);
        if (!v)
            continue;
        // A code the suite keeps padded with blanks is the same code for the court, and a text of
        // blanks is an empty one: the court reads neither with the blanks.
        const bool aparar = !v->isEmpty() && (v->front().isSpace() || v->back().isSpace());
        // The trimmed copy is made only when an outer blank exists, and it must stay a named
        // variable because valor refers to it.
        const QString aparado = aparar ? v->trimmed() : QString();
        const QString &valor = aparar ? aparado : *v;
        if (valor.isEmpty())
            shell.ElementoVazio(ordem.at(i), valores);
        shell.Elemento(QByteArrayView(tag.bytes), valor);
    }
    shell.FechaRegistro(registro);
}
