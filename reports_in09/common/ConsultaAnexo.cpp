#include "reports_in09/common/ConsultaAnexo.h"

#include "core/modules/TDM.h"
#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/MemoryDataSource.h"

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

void Preenche(vesko::report::MemoryDataSource &tabela, const QStringList &campos, const QList<LinhaConsulta> &linhas) {
    tabela.clear();
    for (const LinhaConsulta &l : linhas) {
        QVariantList valores;
        for (const QString &c : campos)
            valores << l.value(c.toUpper());
        tabela.append(valores);
    }
}
