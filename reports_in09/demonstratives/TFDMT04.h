#pragma once

#include "reports_in09/demonstratives/TDm_DMT4.h"
#include "reports_in09/demonstratives/TFDMT.h"

class TfrmEditor;

// The form of demonstrative IV ("   DMT 4"): "&Layout " edits the term's template itself in the term's
// editor, with the eight placeholders offered for insertion; "&Imprimir" fills a fresh working copy of
// the template and opens it in the editor, where the user reviews and prints it. The report layout
// commands belong to the editor, so the form has no layout menu.
//
// The template must be there (it comes with the suite's tables module); without it the user is told
// where it was looked for and nothing opens. A working copy that cannot be written is reported and
// no editor opens, so the user never prints an older term.
class TFDMT04 : public TFDMTMembro<TDm_DMT4> {
    Q_OBJECT

public:
    explicit TFDMT04(QWidget *parent = nullptr);

    void btnLayoutClick() override;
    void BtnImprimirClick() override;

    // The hub hands these forms no vínculo: both stay empty, so the conditions never apply.
    QString GrupoVinculo, CodigoVinculo;

private:
    // The template check: false, after telling the user, when the template is missing.
    bool TemModelo() const;
};
