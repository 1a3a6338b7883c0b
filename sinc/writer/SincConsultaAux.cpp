/*
 * Runs a layout's statement on the shared auxiliary dataset and turns its columns and the run's
 * values into the text that records carry. A caller first builds the SQL, and the entity helpers
 * add their bound values to its list as they write the marks; only then can abre bind that list
 * and open the dataset. Opening a new selection replaces the rows of the one before it.
 */
#include "sinc/writer/SincConsultaAux.h"

#include "core/modules/funcoes.h"
#include "platform/data/TField.h"
#include "platform/sys/Errors.h"
#include "sinc/writer/SincHelpers.h"

using vesko::Currency;

// Values are matched to parameters by name, so their order in the list is free.
void SincConsultaAux::abre(const QString &sql, const QList<QPair<QString, QVariant>> &valores) {
    m_cds.Close();
    m_cds.setSQL(sql);
    for (const auto &[nome, v] : valores) {
        vesko::data::TParam *p = m_cds.ParamByName(nome);
        // A value the statement doesn't mention is skipped, so the whole period can be passed to a
        // statement that uses only :DATAFIM.
        if (!p)
            continue;
        if (v.typeId() == QMetaType::QDate)
            p->setAsDate(v.toDate());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            p->setAsInteger(v.toInt());
        else
            p->setAsString(v.toString());
    }
    m_cds.Open();
    m_cds.First();
}

// Null is tested before the value is looked at. A currency column comes with two decimals as
// FormataValor writes them, without the TrocaVirgulaPorPonto step that ValorAbsoluto and
// ValorComSinal add.
QString SincConsultaAux::texto(QStringView coluna) const {
    const vesko::data::TField *f = m_cds.FieldByName(coluna);
    if (f->IsNull())
        return {};
    const vesko::data::Value &v = f->AsValue();
    if (v.kind() == vesko::data::Value::Kind::Currency)
        return FormataValor(f->AsCurrency(), 2);
    return f->AsString().trimmed();
}

int SincConsultaAux::inteiro(QStringView coluna) const {
    const vesko::data::TField *f = m_cds.FieldByName(coluna);
    return f->IsNull() ? 0 : f->AsInteger();
}

// Text and values must stay in step: entities "1" and "7" with prefix EMP give ":EMP0, :EMP1" and
// append EMP0 = 1 and EMP1 = 7. Earlier entries in the list are kept.
QString MarcasEntidades(const SincRun &run, QList<QPair<QString, QVariant>> &valores,
                        const QString &prefixo) {
    QStringList marcas;
    int i = 0;
    for (const SincEntity &e : run.entidades) {
        const QString nome = prefixo + QString::number(i++);
        marcas << QLatin1Char(':') + nome;
        bool ok = false;
        const int codigo = e.EMPRESA.trimmed().toInt(&ok);
        valores.append({nome, ok ? QVariant(codigo) : QVariant(e.EMPRESA)});
    }
    // No entity: the condition selects nothing.
    return marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(QStringLiteral(", "));
}

QList<QPair<QString, QVariant>> ValoresPeriodo(const SincRun &run) {
    return {{QStringLiteral("DATAINI"), run.periodo.inicio}, {QStringLiteral("DATAFIM"), run.periodo.fim}};
}

// The kind must be exactly "01" to get 14 places; texto's trimming matters here, as "01 " would
// get 11.
QString CredorExtra(const QString &insmf, const QString &codtip) {
    if (insmf.isEmpty())
        return {};
    return FormataCodigo(RetiraAcentos(NormalizaTexto(insmf)), codtip == u"01" ? 14 : 11);
}

// A consolidated run returns before MarcasEntidades is called, so no marks and no values are
// added.
QString CondicaoEntidades(const QString &coluna, const SincRun &run, QList<QPair<QString, QVariant>> &valores,
                          bool sempre, const QString &prefixo) {
    if (run.consolidado && !sempre)
        return {};
    return QStringLiteral(" AND (%1 IN(%2))").arg(coluna, MarcasEntidades(run, valores, prefixo));
}

QString DataXml(const QDate &data) {
    return data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString ValorAbsoluto(Currency valor) {
    return TrocaVirgulaPorPonto(FormataValor(valor.abs(), 2));
}

QString ValorComSinal(Currency valor) {
    return TrocaVirgulaPorPonto(FormataValor(valor, 2));
}

// The range check comes first, so callers can index a three-entry table with the result: 2024
// gives 1, while 2022 raises.
int IndiceAnoSinc(int ano) {
    if (ano < 2023 || ano > 2025)
        throw vesko::Error(QStringLiteral("Ano sem leiaute SINC: %1").arg(ano));
    return ano - 2023;
}
