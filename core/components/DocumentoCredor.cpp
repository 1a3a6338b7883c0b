/*
 * Builds the SQL case that picks a creditor's printed document, and checks a registered number by
 * the creditor's type.
 */
#include "core/components/DocumentoCredor.h"

#include "core/components/TEvCheckCNPJ.h"
#include "core/components/TEvCheckCPF.h"

QString SqlDocumentoCredor(const QString &fornecedor, const QString &entidade) {
    return QStringLiteral("case when %1.CODTIP in ('01', '02') then %1.INSMF "
                          "when %1.CODTIP = '10' then %1.CODIGO_SAE "
                          "when %1.CODTIP = '11' then cast(%2.CODAUDESP as varchar(20)) "
                          "else '' end")
        .arg(fornecedor, entidade);
}

bool DocumentoCredorValido(const QString &documento, const QString &codtip) {
    // Without the trim, a code padded with blanks, such as "01 ", would match neither kind and
    // pass unchecked.
    const QString tipo = codtip.trimmed();
    if (tipo == u"01")
        return TEvCheckCNPJ::IsValid(documento);
    if (tipo == u"02")
        return TEvCheckCPF::IsValid(documento);
    return true;
}
