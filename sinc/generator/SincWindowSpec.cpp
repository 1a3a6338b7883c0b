/*
 * Describes the generator window as data, without creating a widget. controls() lists each control
 * with its kind, name, text and starting state, adjusted by the flags of the given SincYear, and
 * find() looks one up by name. The error grid is described by errorGridColumns(), whose fields
 * also fill the grid's spec, and errorGridText() supplies the cells. A new column therefore needs
 * an entry in the column list and a branch in errorGridText().
 */
#include "sinc/generator/SincWindowSpec.h"

#include "sinc/writer/SincErrorList.h"

namespace SincWindowSpec {

QList<SincControlSpec> controls(const SincYear &year) {
    using K = SincControlKind;
    QList<SincControlSpec> c;
    // Entries start unchecked, visible and without items; exceptions are set through the returned
    // reference. It points into the list, so it must not be used after the next add(), which may
    // move the elements.
    auto add = [&](K kind, const char *name, const QString &text = {}) -> SincControlSpec & {
        c.append(SincControlSpec{kind, QString::fromLatin1(name), text, false, true, {}});
        return c.back();
    };
    add(K::Panel, "pTitulo", year.title);
    // The number in the text is the index plus one: index 3 shows "04 - 4º Bimestre".
    add(K::ComboBox, "cboMesSAGRES").items = {
        QStringLiteral("01 - 1º Bimestre"), QStringLiteral("02 - 2º Bimestre"),
        QStringLiteral("03 - 3º Bimestre"), QStringLiteral("04 - 4º Bimestre"),
        QStringLiteral("05 - 5º Bimestre"), QStringLiteral("06 - 6º Bimestre")};
    add(K::Pages, "PgGerar");
    add(K::Page, "tbGerar", QStringLiteral("Gerar"));
    add(K::Page, "tbSelecionar", QStringLiteral("Selecionar"));
    add(K::Edit, "edCaminho");
    add(K::Button, "btnAbrir");
    add(K::ReadOnlyEdit, "edEmpresa");
    add(K::Button, "btnEntidade");
    add(K::Label, "lblNome");
    add(K::CheckBox, "chConsolidado", QStringLiteral("Exportar Dados Consolidados")).checked =
        year.consolidatedStartsChecked;
    add(K::Button, "btnselecionaarq", QStringLiteral("Selecionar Arquivos"));
    // The kind decides more than looks: a box of the other class is missing from
    // plainCheckBoxes(), so commands that walk that list leave it alone.
    auto &dados = add(year.chDadosPlain ? K::CheckBox : K::OtherCheckBox, "chDados", year.chDadosCaption);
    dados.checked = year.chDadosChecked;
    dados.visible = year.chDadosVisible;
    // In years without the flag these two are not merely hidden but absent, and find() answers
    // null for them.
    if (year.hasCnpjEntidade) {
        add(K::Label, "Label2", QStringLiteral("CNPJ Entidade (Arquivos ID Folha)")).visible = false;
        add(K::Edit, "edtCNPJEntidade").visible = false;
    }
    add(K::Label, "lblStatus", QStringLiteral("..."));
    add(K::Button, "BtnMarcar", QStringLiteral("Marcar Todos"));
    add(K::Button, "BtnDesmarcar", QStringLiteral("Desmarcar Todos"));
    add(K::Button, "BtnFecharSelecao", QStringLiteral("Fechar Seleção"));
    // These names are built from the box number, 12 giving "Ch12", so they bypass add(), which
    // takes a literal name.
    for (const auto &box : year.boxes)
        c.append(
            SincControlSpec{K::CheckBox, QStringLiteral("Ch%1").arg(box.box), box.caption, false, true, {}});
    add(K::Splitter, "RzSplitter1");
    // The meaning of items depends on the kind: choices for the combo box, column captions here,
    // field names for the grid.
    add(K::StatusList, "lstStatus").items = {QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"),
                                             QStringLiteral("Data"), QStringLiteral("Tamanho"),
                                             QStringLiteral("Arquivo Gerado em...")};
    add(K::ProgressBar, "GParte");
    add(K::ProgressBar, "GTodos");
    auto &grid = add(K::Grid, "DBGridLog");
    for (const auto &col : errorGridColumns())
        grid.items << col.field;
    add(K::Button, "btnGeraArq", QStringLiteral("Gerar Arquivos"));
    add(K::Button, "btnVisualizar", QStringLiteral("Imprimir Erros")).visible = false;
    add(K::Button, "BitParar", QStringLiteral("Cancelar"));
    add(K::Button, "BtnSair", QStringLiteral("Sair"));
    add(K::Button, "spHelp", QStringLiteral("Abrir Arquivo de Ajuda")).visible = false;
    return c;
}

// The result points into specs and is valid only while that list lives unchanged; do not pass a
// temporary list and keep the pointer. Case is ignored, so "btnsair" finds "BtnSair".
const SincControlSpec *find(const QList<SincControlSpec> &specs, const QString &name) {
    for (const auto &s : specs)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Field names are compared with case, and an unknown one gives an empty cell. CORRIGIR has no
// member of its own: it shows the start of SOLUCAO, cut to TamanhoCORRIGIR characters, while the
// row keeps the full text.
QString errorGridText(const SincErrorRow &r, const QString &field) {
    if (field == u"STATUS")
        return r.STATUS;
    if (field == u"SEQ")
        return QString::number(r.SEQ);
    if (field == u"TIPO")
        return r.TIPO;
    if (field == u"ID")
        return r.ID;
    if (field == u"ERRO")
        return r.ERRO;
    if (field == u"CORRIGIR")
        return r.SOLUCAO.left(SincErrorList::TamanhoCORRIGIR);
    return {};
}

// Each pair is field name, then caption. The two can differ: ID is headed "CHAVE" and CORRIGIR
// "SOLUÇÃO", so look columns up by field.
QList<SincGridColumnSpec> errorGridColumns() {
    return {{QStringLiteral("STATUS"), QStringLiteral("...")},
            {QStringLiteral("SEQ"), QStringLiteral("SEQ")},
            {QStringLiteral("TIPO"), QStringLiteral("TIPO")},
            {QStringLiteral("ID"), QStringLiteral("CHAVE")},
            {QStringLiteral("ERRO"), QStringLiteral("ERRO")},
            {QStringLiteral("CORRIGIR"), QStringLiteral("SOLUÇÃO")}};
}

QStringList legend() {
    return {QStringLiteral("Dados incorretos"), QStringLiteral("Gerado com Sucesso"),
            QStringLiteral("Sendo Preenchido"), QStringLiteral("Nenhuma Informação"),
            QStringLiteral("Não Gerado")};
}

} // namespace SincWindowSpec
