#include "sinc_contrata/files/SincContrataLayout.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

SincJsonMembro SincContrataLayout::numero(SincWriterShell &shell, const QString &chave, const QString &valor,
                                          const QString &id) {
    if (const auto n = SincJsonFile::numeroJson(valor))
        return {chave, *n, true};
    shell.AdicionaErro(m_seq, m_tipoErro, id + QStringLiteral(" / ") + chave,
                       QStringLiteral("VALOR NUMERICO NAO INFORMADO EM ") + chave.toUpper(),
                       QStringLiteral("O CAMPO FOI ENVIADO COM 0. VERIFIQUE O REGISTRO ") + id);
    return {chave, QStringLiteral("0"), true};
}

SincJsonMembro SincContrataLayout::codigo(SincWriterShell &shell, const QString &chave, const QString &valor, int n,
                                          const QString &id) {
    return numero(shell, chave, valor.trimmed().isEmpty() ? QString() : FormataCodigo(valor, n), id);
}

QString SincContrataLayout::data(const vesko::db::Value &v) {
    // The JSON files carry a date they lack as day zero of the date type, and name it where the
    // court needs it (the overload below).
    const QDate d = v.isNull() ? QDate() : v.toDate();
    return SincFormato::data(d.isValid() ? d : QDate(1899, 12, 30));
}

SincJsonMembro SincContrataLayout::data(SincWriterShell &shell, const QString &chave, const vesko::db::Value &v,
                                        const QString &id) {
    if (v.isNull())
        shell.AdicionaErro(m_seq, m_tipoErro, id + QStringLiteral(" / ") + chave,
                           QStringLiteral("DATA NAO INFORMADA EM ") + chave.toUpper(),
                           QStringLiteral("O CAMPO FOI ENVIADO COM 1899-12-30. INFORME A DATA NO REGISTRO ") + id);
    return texto(chave, data(v));
}

SincJsonMembro SincContrataLayout::valor(SincWriterShell &shell, const QString &chave,
                                         const vesko::db::Value &v, const QString &id, bool podeFaltar) {
    if (v.isNull()) {
        if (!podeFaltar) {
            numero(shell, chave, QString(), id);
            shell.RejeitaArquivo();
        }
        return {chave, QStringLiteral("0.00"), true};
    }
    return {chave, SincFormato::valor(v.toCurrency()), true};
}
