/*
 * Provides a small rich text editor tied to one RTF file, with a report that prints that file.
 * Loading converts the RTF into the document; the toolbar merges character formats or rewrites
 * paragraph formats, and cursor and format signals bring the toolbar back in line with the text.
 * The IgnoreChanges flag keeps that refresh from being taken for a user's choice. Printing and
 * closing first save a modified document, and printing then reads the text back from the file, so
 * Carrega has to run before either is of use.
 */
#include "reports_in09/demonstratives/TfrmEditor.h"

#include "core/modules/funcoes.h"
#include "platform/report/Rtf.h"
#include "platform/sys/Errors.h"
#include "platform/sys/FileErrors.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogService.h"
#include "reports_in09/common/TFrmAnexoMensal.h"
#include "reports_in09/demonstratives/TDmDemonstrativo.h"
#include "reports_in09/demonstratives/TDm_DMT4.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Ten steps of indentation lead from the margin to the limit.
constexpr int kPassoRecuo = 20;
constexpr int kRecuoMaximo = 200;

const QString kFundo = QStringLiteral("Text Background");

} // namespace

// Builds the window in code, then wires the signals, then prepares the report. The order matters:
// the buttons need Panel1 with its layout, and the connections need the widgets and actions they
// name.
TfrmEditor::TfrmEditor(QWidget *parent) : TForm(parent) {
    setWindowTitle(QStringLiteral("Unnamed - RDemo"));
    resize(900, 640);
    auto *raiz = new QVBoxLayout(this);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(Panel1);

    // botao() appends to the bar at once, so the order of these calls is the order on screen.
    btnBold = botao(QStringLiteral("btnBold"), QStringLiteral("N"), QStringLiteral("Bold"), true);
    btnItalic = botao(QStringLiteral("btnItalic"), QStringLiteral("I"), QStringLiteral("Italic"), true);
    btnUnderline = botao(QStringLiteral("btnUnderline"), QStringLiteral("S"), QStringLiteral("Underline"), true);
    // FontStyleButtonClick picks the property to change by this number, so the two must be kept in
    // step.
    btnBold->setProperty("Tag", 1);
    btnItalic->setProperty("Tag", 2);
    btnUnderline->setProperty("Tag", 3);
    btnFont = botao(QStringLiteral("btnFont"), QStringLiteral("Fonte..."), QStringLiteral("Apply Font"));

    cmbFont = new QComboBox(Panel1);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    cmbFont->setToolTip(QStringLiteral("Font:"));
    cmbFont->addItems(QFontDatabase::families());
    barra->addWidget(cmbFont);
    cmbFontSize = new QComboBox(Panel1);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontSize->setToolTip(QStringLiteral("Font Size:"));
    cmbFontSize->setEditable(true);
    // A typed size is applied to the text but not added to the list.
    cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cmbFontSize->addItem(QString::number(t));
    barra->addWidget(cmbFontSize);

    btnLeft = botao(QStringLiteral("btnLeft"), QStringLiteral("Esq"), QStringLiteral("Left"), true);
    btnCenter = botao(QStringLiteral("btnCenter"), QStringLiteral("Cen"), QStringLiteral("Center"), true);
    btnRight = botao(QStringLiteral("btnRight"), QStringLiteral("Dir"), QStringLiteral("Right"), true);
    btnJustify = botao(QStringLiteral("btnJustify"), QStringLiteral("Just"), QStringLiteral("Justify"), true);
    m_alinhamento = new QButtonGroup(this);
    // With one button of the four down at a time, btnApplyParaClick can read the alignment from
    // their states.
    m_alinhamento->setExclusive(true);
    for (QToolButton *b : {btnLeft, btnCenter, btnRight, btnJustify})
        m_alinhamento->addButton(b);
    btnIdentDec = botao(QStringLiteral("btnIdentDec"), QStringLiteral("<<"), QString());
    btnIdentInc = botao(QStringLiteral("btnIdentInc"), QStringLiteral(">>"), QString());
    btnFontColor = botao(QStringLiteral("btnFontColor"), QStringLiteral("Cor"), QStringLiteral("Text Color"));
    btnFontBackColor = botao(QStringLiteral("btnFontBackColor"), QStringLiteral("Fundo"),
                             QStringLiteral("Text Background Color"));
    SpeedButton1 = botao(QStringLiteral("SpeedButton1"), QStringLiteral("Fundo ¶"),
                         QStringLiteral("Paragraph Background Color"));
    btnSave = botao(QStringLiteral("btnSave"), QStringLiteral("Salvar"), QStringLiteral("Save"));

    grupoInserir = new QGroupBox(QStringLiteral(" Inserir Campo de Dados "), Panel1);
    grupoInserir->setObjectName(QStringLiteral("grupoInserir"));
    auto *inserir = new QHBoxLayout(grupoInserir);
    cboInserte = new QComboBox(grupoInserir);
    cboInserte->setObjectName(QStringLiteral("cboInserte"));
    cboInserte->setMinimumWidth(160);
    BitBtn1 = new QPushButton(QStringLiteral("Inserir"), grupoInserir);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // In a dialog an auto-default button could be pressed by Enter, which here also confirms a
    // typed font size.
    BitBtn1->setAutoDefault(false);
    inserir->addWidget(cboInserte);
    inserir->addWidget(BitBtn1);
    barra->addWidget(grupoInserir);

    BitImprimir2 = new QPushButton(QStringLiteral("&Imprimir"), Panel1);
    BitImprimir2->setObjectName(QStringLiteral("BitImprimir2"));
    BitLayout2 = new QPushButton(QStringLiteral("&Layout"), Panel1);
    BitLayout2->setObjectName(QStringLiteral("BitLayout2"));
    for (QPushButton *b : {BitImprimir2, BitLayout2}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();
    // Fills in the two action pointers as well, so it has to run before they are connected below.
    PopupMenu1 = MenuLayout(this, AlterarLayout1, RestaurarLayoutPadro1);

    rve = new QTextEdit(this);
    rve->setObjectName(QStringLiteral("rve"));
    rve->setAcceptRichText(true);
    raiz->addWidget(rve, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setMinimumWidth(120);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1, 1);
    raiz->addWidget(StatusBar1);

    // The editing commands with their usual keys; New, Open and Save As are not offered: the term
    // always belongs to the one file it was opened on.
    const auto acao = [this](const QString &nome, const QString &texto, QKeySequence tecla, auto metodo) {
        auto *a = new QAction(texto, this);
        a->setObjectName(nome);
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        // The action appears in no menu; adding it to the window is what makes its shortcut work.
        addAction(a);
        connect(a, &QAction::triggered, this, metodo);
        return a;
    };
    mitSave = acao(QStringLiteral("mitSave"), QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                   [this] { Salva(); });
    mitUndo = acao(QStringLiteral("mitUndo"), QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                   [this] { rve->undo(); });
    mitRedo = acao(QStringLiteral("mitRedo"), QStringLiteral("Redo"),
                   QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z), [this] { rve->redo(); });
    mitCut = acao(QStringLiteral("mitCut"), QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X),
                  [this] { rve->cut(); });
    mitCopy = acao(QStringLiteral("mitCopy"), QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                   [this] { rve->copy(); });
    mitPaste = acao(QStringLiteral("mitPaste"), QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                    [this] { rve->paste(); });
    mitDelete = acao(QStringLiteral("mitDelete"), QStringLiteral("Delete"), QKeySequence(),
                     [this] { rve->textCursor().removeSelectedText(); });

    connect(btnSave, &QToolButton::clicked, this, [this] { Salva(); });
    for (QToolButton *b : {btnBold, btnItalic, btnUnderline})
        connect(b, &QToolButton::clicked, this, [this, b] { FontStyleButtonClick(b); });
    connect(btnFont, &QToolButton::clicked, this, [this] { mitFontClick(); });
    // `activated` comes from a user's choice and not from setCurrentIndex, so refreshing the box
    // does not start this handler.
    connect(cmbFont, &QComboBox::activated, this, [this] { cmbFontClick(); });
    connect(cmbFontSize, &QComboBox::activated, this, [this] { cmbFontSizeClick(); });
    // Enter in the size box and leaving it apply the typed size too.
    connect(cmbFontSize->lineEdit(), &QLineEdit::editingFinished, this, [this] { cmbFontSizeClick(); });
    connect(btnFontColor, &QToolButton::clicked, this, [this] { btnFontColorClick(); });
    connect(btnFontBackColor, &QToolButton::clicked, this, [this] { btnFontBackColorClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    for (QToolButton *b : {btnLeft, btnCenter, btnRight, btnJustify})
        connect(b, &QToolButton::clicked, this, [this] { btnApplyParaClick(); });
    connect(btnIdentInc, &QToolButton::clicked, this, [this] { btnIdentIncClick(); });
    connect(btnIdentDec, &QToolButton::clicked, this, [this] { btnIdentDecClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitImprimir2, &QPushButton::clicked, this, [this] { BitImprimir2Click(); });
    connect(BitLayout2, &QPushButton::clicked, this, [this] { BitLayout2Click(); });
    connect(AlterarLayout1, &QAction::triggered, this, [this] { AlterarLayout1Click(); });
    connect(RestaurarLayoutPadro1, &QAction::triggered, this, [this] { RestaurarLayoutPadro1Click(); });
    // textChanged also fires when text is loaded, hence the test of the modified flag before the
    // status is changed.
    connect(rve, &QTextEdit::textChanged, this, [this] {
        if (rve->document()->isModified())
            rveChange();
    });
    connect(rve, &QTextEdit::currentCharFormatChanged, this, [this] { rveCurTextStyleChanged(); });
    // Moving the cursor can change the paragraph without changing the character format, so both
    // halves of the toolbar are refreshed here.
    connect(rve, &QTextEdit::cursorPositionChanged, this, [this] {
        rveCurTextStyleChanged();
        rveCurParaStyleChanged();
    });

    // The editor has a report of its own. Its detail band holds one rich text item, ppRichView1,
    // which stays empty until BitImprimir2Click fills it by that name.
    m_relatorio = std::make_unique<TDmDemonstrativo>(MembroTermoBancos());
    vesko::report::ReportLayout &l = m_relatorio->relatorio.layout;
    l = LayoutDemonstrativo(QStringLiteral("TQ4"), AnexoI());
    l.detail.height = 200;
    l.detail.add(RichTextDemonstrativo(QStringLiteral("ppRichView1"), l.page.printableWidth(), 200, QString(), false));

    // No signal has arrived yet, so the toolbar is set by hand to match the empty document.
    rveCurTextStyleChanged();
    rveCurParaStyleChanged();
}

// Defined here, where the report class is a complete type, as unique_ptr needs in order to delete
// it.
TfrmEditor::~TfrmEditor() = default;

// Creates a button and places it at the end of the bar. The object name is set for lookup, and a
// checkable button keeps its pressed state between clicks.
QToolButton *TfrmEditor::botao(const QString &nome, const QString &texto, const QString &dica, bool marcavel) {
    auto *b = new QToolButton(Panel1);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setCheckable(marcavel);
    Panel1->layout()->addWidget(b);
    return b;
}

// Replaces the document with the contents of `arquivo` and makes that file the target of later
// saves. The file is opened and read before the document is cleared, so one that can't be opened
// throws and leaves the present text and target as they were.
void TfrmEditor::Carrega(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw vesko::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    const QByteArray rtf = f.readAll();
    QTextDocument *doc = rve->document();
    doc->clear();
    vesko::report::rtfToDocument(rtf, *doc);
    doc->setModified(false);
    // Without this, Undo could take back the loading itself and leave an empty term, which closing
    // would then save.
    doc->clearUndoRedoStacks();
    FILEARQUIVO = arquivo;
    // Loading may have set "Modified" through textChanged, so the panel is emptied after the flag
    // has been reset.
    StatusPanel0->clear();
    rve->moveCursor(QTextCursor::Start);
    // The cursor may already have been at the start, in which case no signal comes, so the toolbar
    // is refreshed directly.
    rveCurTextStyleChanged();
    rveCurParaStyleChanged();
}

void TfrmEditor::Salva() {
    // The flag is cleared after the write. If the write throws, the document still counts as
    // modified and the next save, print or close tries again.
    vesko::files::saveWhole(FILEARQUIVO, vesko::report::documentToRtf(*rve->document()));
    rve->document()->setModified(false);
    StatusPanel0->clear();
}

void TfrmEditor::SalvaSeModificado() {
    if (rve->document()->isModified())
        Salva();
}

// Saves pending edits without asking before the dialog ends, whatever `resultado` is. Leaving the
// editor is therefore no way to discard changes: opened from the layout command of TFDMT04, it
// writes them to the template itself.
void TfrmEditor::done(int resultado) {
    try {
        SalvaSeModificado();
    } catch (...) {
        // Closing is never refused: the user is told the term was not written, and the window goes.
        vesko::ui::handleException(this, std::current_exception());
    }
    TForm::done(resultado);
}

// Merges just the properties set in `formato`; a format that holds bold alone leaves family, size
// and colour as they are, even across a selection of mixed styles.
void TfrmEditor::aplicaTexto(const QTextCharFormat &formato) {
    // With a selection the document changes (and is modified); without one only the text typed next.
    rve->mergeCurrentCharFormat(formato);
    rveCurTextStyleChanged();
}

// Runs `altera` on the format of each paragraph touched by the selection, or on the cursor's
// paragraph when nothing is selected. It works on a copy of the whole block format, so properties
// that `altera` leaves alone survive.
void TfrmEditor::aplicaParagrafo(const std::function<void(QTextBlockFormat &)> &altera) {
    QTextCursor c = rve->textCursor();
    // A selection made backwards has its anchor after its position: anchor 30 and position 12 give
    // the range 12 to 30.
    const int inicio = std::min(c.anchor(), c.position());
    const int fim = std::max(c.anchor(), c.position());
    QTextBlock b = rve->document()->findBlock(inicio);
    const QTextBlock ultimo = rve->document()->findBlock(fim);
    // Groups the changes, so a single Undo reverts all the paragraphs together.
    c.beginEditBlock();
    while (b.isValid()) {
        QTextBlockFormat f = b.blockFormat();
        altera(f);
        QTextCursor bloco(b);
        bloco.setBlockFormat(f);
        // Tested after the change, so the last paragraph is included and a selection within one
        // paragraph still gets its single pass.
        if (b == ultimo)
            break;
        b = b.next();
    }
    c.endEditBlock();
    rveCurParaStyleChanged();
}

// Qt toggles a checkable button before it emits `clicked`, so isChecked() already gives the wanted
// state. The format holds one property, which keeps bold, italic and underline independent of each
// other.
void TfrmEditor::FontStyleButtonClick(QToolButton *botao) {
    QTextCharFormat f;
    switch (botao->property("Tag").toInt()) {
    case 1: f.setFontWeight(btnBold->isChecked() ? QFont::Bold : QFont::Normal); break;
    case 2: f.setFontItalic(btnItalic->isChecked()); break;
    case 3: f.setFontUnderline(btnUnderline->isChecked()); break;
    default: return;
    }
    aplicaTexto(f);
}

void TfrmEditor::mitFontClick() {
    const std::optional<QFont> fonte = vesko::ui::dialogs().fontChoice(rve->currentCharFormat().font());
    if (!fonte)
        return;
    QTextCharFormat f;
    // setFont puts the whole font into the format, so family, size, weight and the rest all
    // replace what the selection had, unlike the single-property buttons.
    f.setFont(*fonte);
    aplicaTexto(f);
}

void TfrmEditor::cmbFontClick() {
    // Index -1 means that the text's font isn't in the list, so there is nothing to apply.
    if (cmbFont->currentIndex() >= 0 && !IgnoreChanges) {
        FontName = cmbFont->currentText();
        QTextCharFormat f;
        f.setFontFamilies({FontName});
        aplicaTexto(f);
    }
    // The keyboard goes back to the text so that typing can continue there; a hidden window
    // doesn't ask for the focus.
    if (isVisible())
        rve->setFocus();
}

// Runs when a size is picked from the list, on Enter and when the box loses the focus. An empty
// box changes nothing.
void TfrmEditor::cmbFontSizeClick() {
    const QString texto = cmbFontSize->currentText().trimmed();
    if (!texto.isEmpty() && !IgnoreChanges) {
        bool ok = false;
        const int tamanho = texto.toInt(&ok);
        // Whole positive numbers are accepted and anything else becomes 10: "14" gives 14, while
        // "0", "abc" and "12.5" give 10.
        FontSize = ok && tamanho > 0 ? tamanho : 10;
        QTextCharFormat f;
        f.setFontPointSize(FontSize);
        aplicaTexto(f);
    }
    if (isVisible())
        rve->setFocus();
}

void TfrmEditor::btnFontColorClick() {
    const QBrush atual = rve->currentCharFormat().foreground();
    // Text without a colour of its own has no brush, so the picker starts from black.
    const std::optional<QColor> cor =
        vesko::ui::dialogs().colorChoice(atual.style() == Qt::NoBrush ? QColor(Qt::black) : atual.color());
    if (!cor)
        return;
    QTextCharFormat f;
    f.setForeground(*cor);
    aplicaTexto(f);
}

// The result has three meanings: no value leaves the text alone, an invalid colour asks for
// transparency, and a valid one is the new background. Callers must therefore test the optional
// itself before looking at the colour. Giving up in the colour picker also returns no value.
std::optional<QColor> TfrmEditor::pedeFundo(const QString &pergunta, const QColor &atual) {
    vesko::ui::Message m;
    m.kind = vesko::ui::MessageKind::MessageBox;
    m.caption = kFundo;
    m.text = pergunta + QStringLiteral("\r(YES - make transparent; NO - choose color)");
    m.icon = vesko::ui::Icon::Question;
    m.buttons = {vesko::ui::Button::Yes, vesko::ui::Button::No, vesko::ui::Button::Cancel};
    switch (vesko::ui::dialogs().show(m)) {
    case vesko::ui::Button::Yes: return QColor();
    case vesko::ui::Button::No: return vesko::ui::dialogs().colorChoice(atual.isValid() ? atual : QColor(Qt::white));
    default: return std::nullopt;
    }
}

namespace {

// A brush that paints nothing stands for "no background": the RTF writer writes no colour for it.
QBrush fundo(const QColor &cor) {
    return cor.isValid() ? QBrush(cor) : QBrush(Qt::NoBrush);
}

// Reverses fundo(): a brush that paints nothing becomes an invalid colour, for which pedeFundo
// starts the picker at white.
QColor corDoFundo(const QBrush &b) {
    return b.style() == Qt::NoBrush ? QColor() : b.color();
}

} // namespace

void TfrmEditor::btnFontBackColorClick() {
    const std::optional<QColor> cor = pedeFundo(QStringLiteral("Make the selected text background transparent?"),
                                                corDoFundo(rve->currentCharFormat().background()));
    if (!cor)
        return;
    QTextCharFormat f;
    // An explicit empty brush is merged in, because a format without the property would leave the
    // old background in place.
    f.setBackground(fundo(*cor));
    aplicaTexto(f);
}

void TfrmEditor::SpeedButton1Click() {
    const std::optional<QColor> cor = pedeFundo(QStringLiteral("Make the selected paragraph background transparent?"),
                                                corDoFundo(rve->textCursor().blockFormat().background()));
    if (!cor)
        return;
    // The background belongs to the block format, so it covers whole paragraphs even when a few
    // words are selected.
    aplicaParagrafo([&](QTextBlockFormat &f) { f.setBackground(fundo(*cor)); });
}

void TfrmEditor::btnApplyParaClick() {
    // Justify is what remains when none of the other three buttons is down.
    const Qt::Alignment a = btnLeft->isChecked()     ? Qt::AlignLeft
                            : btnRight->isChecked()  ? Qt::AlignRight
                            : btnCenter->isChecked() ? Qt::AlignHCenter
                                                     : Qt::AlignJustify;
    aplicaParagrafo([a](QTextBlockFormat &f) { f.setAlignment(a); });
}

void TfrmEditor::btnIdentIncClick() {
    aplicaParagrafo([](QTextBlockFormat &f) {
        // The margin stops at the limit: 180 becomes 200, and another click leaves it at 200.
        f.setLeftMargin(std::min<qreal>(f.leftMargin() + kPassoRecuo, kRecuoMaximo));
    });
}

void TfrmEditor::btnIdentDecClick() {
    // The margin stops at zero: from 10 one step back gives 0, not -10.
    aplicaParagrafo([](QTextBlockFormat &f) { f.setLeftMargin(std::max<qreal>(f.leftMargin() - kPassoRecuo, 0)); });
}

void TfrmEditor::BitBtn1Click() {
    const QString texto = cboInserte->currentText();
    // The list's separators ("=== ... ===") are no fields.
    if (texto.isEmpty() || texto.left(3) == QLatin1String("==="))
        return;
    // A selection is replaced by the field name, which takes on the character format at the
    // cursor.
    rve->textCursor().insertText(texto);
}

// Prints the term through the report, taking the text from the file and not from the document in
// memory.
void TfrmEditor::BitImprimir2Click() {
    m_relatorio->Logo();
    m_relatorio->Entidade(QString());
    m_relatorio->Titulos(QStringLiteral("Termo de Verificação de Saldos Bancários"),
                         QStringLiteral("Demonstrativo Nº 04"));
    // Has to precede the reading below, or the print would miss the latest edits. If saving
    // throws, nothing is printed.
    SalvaSeModificado();
    QFile f(FILEARQUIVO);
    if (!f.open(QIODevice::ReadOnly))
        throw vesko::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(FILEARQUIVO, f.errorString()));
    // RTF is 7-bit text: its other characters travel as escapes.
    m_relatorio->DefineTexto(QStringLiteral("ppRichView1"), QString::fromLatin1(f.readAll()));
    m_relatorio->ImprimeAnual();
}

void TfrmEditor::BitLayout2Click() {
    // Opens the menu at the lower left corner of the button, converted to the screen coordinates
    // that popup() expects.
    PopupMenu1->popup(BitLayout2->mapToGlobal(QPoint(0, BitLayout2->height())));
}

void TfrmEditor::AlterarLayout1Click() {
    m_relatorio->AlterarLayout();
}

void TfrmEditor::RestaurarLayoutPadro1Click() {
    // The report's layout is built in the constructor, so a restored one needs a new editor. When
    // there was nothing to restore, the window stays open.
    if (m_relatorio->RestaurarLayout())
        close();
}

void TfrmEditor::rveChange() {
    StatusPanel0->setText(QStringLiteral("Modified"));
}

// Gives the position of the current character format among the document's character formats,
// skipping the others. With the formats block, A, block, B, the format B is number 1, and one not
// found gets 2.
int TfrmEditor::EstiloAtual() const {
    const QTextCharFormat atual = rve->currentCharFormat();
    int n = 0;
    for (const QTextFormat &f : rve->document()->allFormats()) {
        if (!f.isCharFormat())
            continue;
        if (f == atual)
            return n;
        ++n;
    }
    return n; // a format not in the document yet: the next one it will get
}

void TfrmEditor::rveCurTextStyleChanged() {
    // Set while the controls are rewritten from the text. The font and size handlers test it, so
    // showing a style can't apply it to the text again.
    IgnoreChanges = true;
    const QTextCharFormat f = rve->currentCharFormat();
    StatusPanel1->setText(QStringLiteral("Style : ") + QString::number(EstiloAtual()));
    // A format may carry no family list; the family its font resolves to is shown instead.
    const QStringList familias = f.fontFamilies().toStringList();
    const QString familia = familias.isEmpty() ? f.font().family() : familias.first();
    // The match ignores case. A font that isn't installed clears the box, so it doesn't go on
    // showing the previous one.
    const int i = cmbFont->findText(familia, Qt::MatchFixedString);
    if (i >= 0)
        cmbFont->setCurrentIndex(i);
    else
        cmbFont->setCurrentIndex(-1);
    // fontPointSize() is 0 when the format sets no size, and the font's own size is used then. The
    // box shows whole points, so 10.5 appears as 11.
    const double tamanho = f.fontPointSize() > 0 ? f.fontPointSize() : f.font().pointSizeF();
    cmbFontSize->setEditText(QString::number(qRound(tamanho)));
    // Weights heavier than bold also show the button pressed.
    btnBold->setChecked(f.fontWeight() >= QFont::Bold);
    btnItalic->setChecked(f.fontItalic());
    btnUnderline->setChecked(f.fontUnderline());
    IgnoreChanges = false;
}

void TfrmEditor::rveCurParaStyleChanged() {
    // The mask drops the vertical flags. A paragraph that matches none of the three tests below,
    // one with no alignment set included, shows as left.
    const Qt::Alignment a = rve->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    QToolButton *b = btnLeft;
    if (a & Qt::AlignHCenter)
        b = btnCenter;
    else if (a & Qt::AlignRight)
        b = btnRight;
    else if (a & Qt::AlignJustify)
        b = btnJustify;
    // setChecked doesn't emit `clicked`, so showing the alignment doesn't apply it; the exclusive
    // group releases the button that was down before.
    b->setChecked(true);
}
