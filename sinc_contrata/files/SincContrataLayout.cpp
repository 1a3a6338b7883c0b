/*
 * Builds the JSON members of a record from column values and reports the ones a required column
 * leaves empty. The required forms all end in falta(), which adds an error row and rejects the
 * file, and then still return a member, so one run lists the faults of every record. The free
 * forms are static because they report nothing. The last field of a member tells whether its value
 * is a number or a text.
 */
#include "sinc_contrata/files/SincContrataLayout.h"

#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

void SincContrataLayout::falta(SincWriterShell &shell, const QString &chave, const QString &id, const QString &oQue) {
    // For id "12" and key "data_fim" the row names "12 / data_fim" and its message ends in
    // "DATA_FIM".
    shell.AdicionaErro(m_seq, m_tipoErro, id + QStringLiteral(" / ") + chave, oQue + u' ' + chave.toUpper(),
                       QStringLiteral("O ARQUIVO NAO FOI ENTREGUE. INFORME O CAMPO NO REGISTRO ") + id);
    shell.RejeitaArquivo();
}

SincJsonMembro SincContrataLayout::texto(SincWriterShell &shell, const QString &chave, const QString &valor,
                                         const QString &id) {
    // Trimmed before the test, so a column padded with blanks counts as empty.
    const QString t = valor.trimmed();
    if (t.isEmpty())
        falta(shell, chave, id, QStringLiteral("INFORMACAO NAO INFORMADA EM"));
    return {chave, t, false};
}

SincJsonMembro SincContrataLayout::textoLivre(const QString &chave, const QString &valor) {
    return {chave, valor.trimmed(), false};
}

SincJsonMembro SincContrataLayout::numero(SincWriterShell &shell, const QString &chave, const QString &valor,
                                          const QString &id) {
    if (const auto n = SincJsonFile::numeroJson(valor))
        return {chave, *n, true};
    // Reached for empty and non-numeric text alike; the 0 only keeps the record well formed in a
    // file already rejected.
    falta(shell, chave, id, QStringLiteral("VALOR NUMERICO NAO INFORMADO EM"));
    return {chave, QStringLiteral("0"), true};
}

SincJsonMembro SincContrataLayout::codigo(SincWriterShell &shell, const QString &chave, const QString &valor, int n,
                                          const QString &id) {
    // The empty text is passed on unpadded: padded to four digits it would reach numero() as a
    // valid zero and no error would be raised.
    return numero(shell, chave, valor.trimmed().isEmpty() ? QString() : SincFormato::codigo(valor.trimmed(), n), id);
}

SincJsonMembro SincContrataLayout::data(SincWriterShell &shell, const QString &chave, const vesko::db::Value &v,
                                        const QString &id) {
    if (v.isNull())
        falta(shell, chave, id, QStringLiteral("DATA NAO INFORMADA EM"));
    return {chave, SincFormato::data(v.isNull() ? QDate() : v.toDate()), false};
}

SincJsonMembro SincContrataLayout::dataLivre(const QString &chave, const vesko::db::Value &v) {
    // Tested before the conversion, so a null column gives an empty text and not the zero date.
    return {chave, v.isNull() ? QString() : SincFormato::data(v.toDate()), false};
}

SincJsonMembro SincContrataLayout::valor(SincWriterShell &shell, const QString &chave, const vesko::db::Value &v,
                                         const QString &id, bool podeFaltar) {
    // Only null counts as missing: a stored zero is a real amount and is written as such, whatever
    // `podeFaltar` says.
    if (!v.isNull())
        return {chave, SincFormato::valor(v.toCurrency()), true};
    if (podeFaltar)
        return {chave, QStringLiteral("null"), true};
    falta(shell, chave, id, QStringLiteral("VALOR NUMERICO NAO INFORMADO EM"));
    return {chave, QStringLiteral("0.00"), true};
}
