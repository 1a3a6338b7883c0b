/*
 * Reads statements for the annexes in two ways and converts what they return. `LeConsulta` loads a
 * whole result into rows keyed by field name, which `Preenche` can then lay out in a memory table;
 * `LeituraConjunta` hands rows one at a time to a callback, all under one transaction. The small
 * converters turn raw values into numbers, text and currency.
 */
#include "reports_in09/common/ConsultaAnexo.h"

#include "core/modules/TDM.h"
#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/MemoryDataSource.h"

// An empty `vincula` means nothing to bind. When two columns share a name, ignoring case, the
// later one overwrites the earlier, so give them distinct aliases.
QList<LinhaConsulta> LeConsulta(const QString &sql, const std::function<void(vesko::data::TFDQuery &)> &vincula) {
    vesko::data::TFDQuery q(QStringLiteral("qrAnexo"), &DM->Conexao);
    q.setSQL(sql);
    if (vincula)
        vincula(q);
    q.Open();
    QStringList nomes;
    for (int i = 0; i < q.FieldCount(); ++i)
        nomes << q.Fields(i)->FieldName().toUpper();
    QList<LinhaConsulta> linhas;
    for (; !q.Eof(); q.Next()) {
        LinhaConsulta l;
        for (int i = 0; i < nomes.size(); ++i)
            l.insert(nomes[i], vesko::report::toVariant(q.Fields(i)->AsValue()));
        linhas << l;
    }
    q.Close();
    return linhas;
}

LeituraConjunta::LeituraConjunta() : m_transacao(DM->Conexao.explicitTransaction()) {
    if (m_transacao)
        return;
    // Isolation is set before `start()`, as it governs the transaction being started.
    // `m_transacao` then points into this object's own member, so a copy would point into the
    // wrong object.
    m_propria.emplace(DM->Conexao.attachment(), vesko::db::Transaction::Mode::ReadOnly,
                      vesko::db::Transaction::LockWait::Wait, false);
    m_propria->setIsolation(vesko::db::Transaction::Isolation::Snapshot);
    m_propria->start();
    m_transacao = &*m_propria;
}

void LeituraConjunta::le(const QString &sql, const std::function<void(vesko::data::TFDQuery &)> &vincula,
                         const std::function<void(std::vector<vesko::data::Value> &&)> &linha) {
    vesko::data::TFDQuery q(QStringLiteral("qrLeitura"), &DM->Conexao);
    q.setSQL(sql);
    if (vincula)
        vincula(q);
    // The field list is ignored: callers take values by position, in the order of the SELECT.
    q.ReadRows(*m_transacao, [](const vesko::data::FieldDefList &) {}, linha);
}

void LeituraConjunta::termina() {
    // Only a transaction started here is committed. A second call finds it inactive and does
    // nothing.
    if (m_propria && m_propria->isActive())
        m_propria->commit();
    m_transacao = nullptr;
}

qint64 Inteiro(const vesko::data::Value &v) {
    return v.kind() == vesko::data::Value::Kind::Int ? v.intValue() : vesko::report::toVariant(v).toLongLong();
}

QString Texto(const vesko::data::Value &v) {
    return v.kind() == vesko::data::Value::Kind::Text ? v.textValue() : vesko::report::toVariant(v).toString();
}

vesko::Currency Valor(const vesko::data::Value &v) {
    return Valor(vesko::report::toVariant(v));
}

// Currency passes through untouched, without a detour through floating point. Floating types must
// be caught before the last line, where `toLongLong` would round 12.75 to 13.
vesko::Currency Valor(const QVariant &v) {
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType() == QMetaType::fromType<vesko::Currency>())
        return v.value<vesko::Currency>();
    if (v.metaType() == QMetaType::fromType<double>() || v.metaType() == QMetaType::fromType<float>())
        return vesko::Currency::fromDouble(v.toDouble());
    return vesko::Currency::fromInt(v.toLongLong());
}

QVariant Moeda(vesko::Currency c) {
    return QVariant::fromValue(c);
}

// Names are upper-cased to match the keys made by `LeConsulta`. Values go in by position, so
// `campos` must follow the table's own field order.
void Preenche(vesko::report::MemoryDataSource &tabela, const QStringList &campos, const QList<LinhaConsulta> &linhas) {
    tabela.clear();
    for (const LinhaConsulta &l : linhas) {
        QVariantList valores;
        for (const QString &c : campos)
            valores << l.value(c.toUpper());
        tabela.append(valores);
    }
}
