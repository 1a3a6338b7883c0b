#pragma once

#include "platform/ui/TForm.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTextBlockFormat;
class QTextCharFormat;
class QTextEdit;
class QToolButton;
class TDmDemonstrativo;

// The small word processor of the bank-balance term: the term's RTF file (`FILEARQUIVO`) in a rich-text
// editor with a toolbar for character and paragraph formats, the insertion of the term's placeholders
// and the printing of the term under the demonstratives' header.
//
// The file is the one the suite's tables module ships (or its working copy): it is written back only
// when the document was changed, so a term the user merely read keeps every byte, including RTF our
// reader does not keep. Closing is never refused; a file that cannot be written is reported and the
// window still closes.
//
// Formats apply to the selection (or to the text typed next when nothing is selected) by merging the
// changed property; the document keeps each distinct format once, and "Style : n" on the status bar
// numbers the format in force among the document's distinct character formats.
class TfrmEditor : public TForm {
    Q_OBJECT

public:
    explicit TfrmEditor(QWidget *parent = nullptr);
    ~TfrmEditor() override;

    QString FILEARQUIVO;
    QString FontName;
    int FontSize = 10;
    bool IgnoreChanges = false;

    QTextEdit *rve = nullptr;
    QWidget *Panel1 = nullptr;
    QToolButton *btnBold = nullptr, *btnItalic = nullptr, *btnUnderline = nullptr, *btnFont = nullptr;
    QToolButton *btnLeft = nullptr, *btnCenter = nullptr, *btnRight = nullptr, *btnJustify = nullptr;
    QToolButton *btnSave = nullptr, *btnIdentInc = nullptr, *btnIdentDec = nullptr;
    QToolButton *btnFontColor = nullptr, *btnFontBackColor = nullptr, *SpeedButton1 = nullptr;
    QComboBox *cmbFont = nullptr, *cmbFontSize = nullptr;
    QGroupBox *grupoInserir = nullptr;
    QComboBox *cboInserte = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitImprimir2 = nullptr, *BitLayout2 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *AlterarLayout1 = nullptr, *RestaurarLayoutPadro1 = nullptr;
    QAction *mitSave = nullptr, *mitUndo = nullptr, *mitRedo = nullptr, *mitCut = nullptr, *mitCopy = nullptr,
            *mitPaste = nullptr, *mitDelete = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel0 = nullptr, *StatusPanel1 = nullptr; // "Modified"; "Style : n"

    // Replaces the document with the file's RTF, not modified, and refreshes the toolbar; the file
    // becomes `FILEARQUIVO`. A file that cannot be read raises.
    void Carrega(const QString &arquivo);
    // The document as RTF into `FILEARQUIVO`, complete or not at all; not modified afterwards.
    void Salva();
    // Saves when the document was changed.
    void SalvaSeModificado();

    void FontStyleButtonClick(QToolButton *botao);
    void mitFontClick();
    void cmbFontClick();
    void cmbFontSizeClick();
    void btnFontColorClick();
    void btnFontBackColorClick();
    void btnApplyParaClick();
    void btnIdentIncClick();
    void btnIdentDecClick();
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitImprimir2Click();
    void BitLayout2Click();
    void AlterarLayout1Click();
    void RestaurarLayoutPadro1Click();
    void rveChange();
    void rveCurTextStyleChanged();
    void rveCurParaStyleChanged();

    // The number "Style : n" shows: the format's place among the document's distinct character formats.
    int EstiloAtual() const;
    // The report the term prints in (header, `ppRichView1`).
    TDmDemonstrativo &Relatorio() { return *m_relatorio; }

    void done(int resultado) override;

private:
    QToolButton *botao(const QString &nome, const QString &texto, const QString &dica, bool marcavel = false);
    void aplicaTexto(const QTextCharFormat &formato);
    void aplicaParagrafo(const std::function<void(QTextBlockFormat &)> &altera);
    // Asks "transparent?": Yes answers an invalid colour, No the colour chosen, nothing on Cancel.
    std::optional<QColor> pedeFundo(const QString &pergunta, const QColor &atual);

    std::unique_ptr<TDmDemonstrativo> m_relatorio;
    QButtonGroup *m_alinhamento = nullptr;
};
