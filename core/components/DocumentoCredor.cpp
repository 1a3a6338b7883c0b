#include "core/components/DocumentoCredor.h"

QString SqlDocumentoCredor(const QString &fornecedor, const QString &entidade) {
    return QStringLiteral("case when %1.CODTIP in ('01', '02') then %1.INSMF "
                          "when %1.CODTIP = '10' then %1.CODIGO_SAE "
                          "when %1.CODTIP = '11' then cast(%2.CODAUDESP as varchar(20)) "
                          "else '' end")
        .arg(fornecedor, entidade);
}
