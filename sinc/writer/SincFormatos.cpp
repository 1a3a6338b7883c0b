#include "sinc/writer/SincFormatos.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincHelpers.h"

namespace SincFormato {

QString codigo(const QString &valor, int n) {
    return FormataCodigo(valor, n);
}

QString texto(const QString &valor, int n) {
    return RetiraQuebraLinha(NormalizaTexto(valor)).left(n);
}

QString valor(const vesko::db::Value &v) {
    return TrocaVirgulaPorPonto(FormataValor(v.toCurrency(), 2));
}

QString valorAbsoluto(const vesko::db::Value &v) {
    return TrocaVirgulaPorPonto(FormataValor(v.toCurrency().abs(), 2));
}

QString data(const vesko::db::Value &v) {
    const QDate d = v.isNull() ? QDate(1899, 12, 30) : v.toDate();
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace SincFormato
