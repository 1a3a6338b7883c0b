#pragma once

#include "sinc/writer/SincErrorSink.h"

#include "sinc/generator/SincYear.h"

#include <QList>
#include <QString>
#include <QStringList>

// The controls of a SINC XML generator window, with their object names, captions and starting
// state, for one year. The Qt window and the recording screen are both built from this list, so a
// headless run sees the same names, texts and states as the real window.
enum class SincControlKind {
    Panel, // a captioned panel (the title)
    Label,
    Edit,
    ReadOnlyEdit,
    Button,
    CheckBox,      // the plain check-box class
    OtherCheckBox, // a check box of the other class: the box commands do not see it
    ComboBox,      // drop-down list
    Pages,         // page control; its tabs follow as Page entries
    Page,
    StatusList,
    ProgressBar,
    Grid,
    Splitter,
};

struct SincControlSpec {
    SincControlKind kind = SincControlKind::Label;
    QString name;
    QString text; // caption, title, hint (spHelp) or starting text
    bool checked = false;
    bool visible = true;
    QStringList items; // combo items; list or grid columns
};

struct SincGridColumnSpec {
    QString field;
    QString title;
};

namespace SincWindowSpec {

QList<SincControlSpec> controls(const SincYear &year);
const SincControlSpec *find(const QList<SincControlSpec> &specs, const QString &name);

// The error grid's design-time columns.
QList<SincGridColumnSpec> errorGridColumns();
// The text an error row shows in a column of the error grid (CORRIGIR: the solution's first 250
// characters).
QString errorGridText(const SincErrorRow &row, const QString &field);
// The status codes' legend, code 0 to 3, then "Não Gerado", which no code shows.
QStringList legend();

inline const QString FolderBoxCaption = QStringLiteral("Local onde serão salvos os arquivos gerados:");
inline const QString GroupBoxCaption = QStringLiteral(" Grupo de Entidade");
inline const QString ErrorPaneCaption = QStringLiteral("Loq de Erros - Arquivos Exportados");

} // namespace SincWindowSpec
