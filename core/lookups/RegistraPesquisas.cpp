#include "core/lookups/RegistraPesquisas.h"

#include "core/errors/TrataErrosServicos.h"
#include "core/lookups/TFLocalizaEmpGrupo.h"
#include "core/lookups/TFrmPesquisaEmpresa.h"
#include "core/lookups/TFrmPesquisaFon.h"
#include "core/lookups/TFrmPesquisaVinculo.h"
#include "core/lookups/TfrmAcerto.h"
#include "core/modules/FormRegistry.h"

#include <QApplication>

using vesko::forms::FormResult;
using vesko::forms::fieldValue;

namespace {

// The fields of the dataset's current row, by their names; none when the list is closed or empty.
QVariantMap linhaAtual(const vesko::data::TDataSet &dataSet) {
    QVariantMap valores;
    if (!dataSet.Active() || dataSet.IsEmpty())
        return valores;
    for (int i = 0; i < dataSet.FieldDefs().Count(); ++i) {
        const QString nome = dataSet.FieldDefs()[i].name;
        valores.insert(nome, FormularioPesquisa::valorAtual(dataSet, nome));
    }
    return valores;
}

} // namespace

void RegistraPesquisas() {
    using vesko::forms::registerForm;
    using vesko::forms::registerResultForm;

    // "Definir a Unidade do Tesouro": over the dimmed background; the caller reads the unit.
    registerResultForm(QStringLiteral("TFrmPesquisaEmpresa"), [](const QVariantMap &) {
        TFrmPesquisaEmpresa form(QApplication::activeWindow());
        FormResult r;
        r.modalResult = MostraModalComFundo(&form);
        r.values = linhaAtual(form.cdsLocEmpresa);
        return r;
    });
    // The generators' group button: over the dimmed background.
    registerResultForm(QStringLiteral("TFLocalizaEmpGrupo"), [](const QVariantMap &) {
        TFLocalizaEmpGrupo form(QApplication::activeWindow());
        FormResult r;
        r.modalResult = MostraModalComFundo(&form);
        r.values.insert(QStringLiteral("grupo"), form.grupo());
        r.values.insert(QStringLiteral("descricao"), form.descricao());
        return r;
    });
    // The report hub's vínculo lookup.
    registerResultForm(QStringLiteral("TFrmPesquisaVinculo"), [](const QVariantMap &) {
        TFrmPesquisaVinculo form(QApplication::activeWindow());
        FormResult r;
        r.modalResult = form.exec();
        r.values.insert(QStringLiteral("vingrupo"), form.vingrupo());
        r.values.insert(QStringLiteral("vincodigo"), form.vincodigo());
        r.values.insert(QStringLiteral("vinGRUPONOME"), form.vinGRUPONOME());
        r.values.insert(QStringLiteral("vinCODIGONOME"), form.vinCODIGONOME());
        return r;
    });
    // The report hub's source-of-funds lookups: the caller's list (SQL, a text of the program's
    // own), the table and field a search uses and, optionally, its columns and the form's Tag.
    registerResultForm(QStringLiteral("TFrmPesquisaFon"), [](const QVariantMap &campos) {
        TFrmPesquisaFon form(QApplication::activeWindow());
        form.TABELA = fieldValue(campos, QStringLiteral("TABELA")).toString();
        form.CAMPO = fieldValue(campos, QStringLiteral("CAMPO")).toString();
        form.MostraCampos = fieldValue(campos, QStringLiteral("MostraCampos")).toString();
        form.setTag(fieldValue(campos, QStringLiteral("Tag")).toInt());
        const QString sql = fieldValue(campos, QStringLiteral("SQL")).toString();
        if (!sql.isEmpty()) {
            form.setCommandText(sql);
            form.cdsFon.Open();
        }
        FormResult r;
        r.modalResult = form.exec();
        r.values = linhaAtual(form.cdsFon);
        return r;
    });
    // "Acertar Ref. de Envio": a new form on every click.
    registerForm(QStringLiteral("TfrmAcerto"), [](const QVariantMap &) {
        TfrmAcerto form(QApplication::activeWindow());
        return form.exec();
    });
}
