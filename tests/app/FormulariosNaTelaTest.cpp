// The screen check. Every form the program opens, the way it opens it, on the demonstration data of
// 2025 with the main window maximised (on the test programs' screen of 1024 x 768, and, through CTest,
// on what a window manager leaves a maximised window of 1024 x 768 and 1366 x 768): on every page of
// its tabs each button, box and list the form shows is in sight without scrolling, no two of them
// overlap, a caption, a button's text and a column's title are painted whole, a value is cut only at
// the widest a column grows, every column starts in sight where the columns can stand side by side,
// a list shows at least six rows, a window has a title, a dialog lies on the screen, a box has no
// empty label beside it, a "..." lookup stands after its box, and a box for a code, a number or a date
// is wide enough for the longest value it takes. The windows are also examined as the user changes
// them: a page opened by a button of its own, a new row started, each row of a master list picked, a
// generator after a run with its error list. VESKO_TELAS_PNG names a folder where each window and tab
// examined is painted, to be looked at.
#include "app/RegistraPrograma.h"
#include "core/modules/InstalacaoDemo.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportDocument.h"
#include "platform/sys/PeVersion.h"
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/EditWidth.h"
#include "platform/ui/MdiChildren.h"
#include "platform/ui/ScreenFit.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/RegrasPrincipal.h"
#include "shell/main/TFrmAnexos.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "support/Caminhos.h"
#include "support/EncaixeRelatorio.h"
#include "platform/report/ReportPreview.h"
#include "support/FakeDialogService.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vesko;

namespace {

// Keeps what every printing laid out: its overflows and what the fit check finds on its pages (and,
// when asked, in its PDF's text).
class PreviewMudo final : public report::PreviewService {
public:
    PreviewMudo() { report::setPreviewService(this); }
    ~PreviewMudo() override { report::setPreviewService(nullptr); }
    void showPreview(const report::ReportDocument &doc, const report::OutputSettings &settings) override {
        nomes << doc.name;
        excessos += doc.overflowReport();
        const QString quem = item.isEmpty() ? doc.name : item + u' ' + doc.name;
        // Saved from the preview, a report is named for what it is: a folder of "Relatorio.pdf" files
        // tells the user nothing.
        if (report::proposedFileName(doc, settings).compare(QLatin1String("relatorio"), Qt::CaseInsensitive) == 0)
            encaixe << quem + QStringLiteral(": \"Salvar como\" propõe \"Relatorio\"");
        encaixe += test::confereEncaixe(doc, quem);
        encaixe += test::confereNomes(doc, nomesInteiros, quem);
        if (conferePdf)
            encaixe += test::confereValoresNoPdf(doc, m_pasta.filePath(QStringLiteral("%1.pdf").arg(nomes.size())), quem);
        // VESKO_RELATORIOS_PDF names a folder where each printing is kept as a PDF, to be looked at.
        if (const QString pasta = qEnvironmentVariable("VESKO_RELATORIOS_PDF"); !pasta.isEmpty())
            report::writePdfFile(
                doc, QDir(pasta).filePath(QStringLiteral("%1 %2.pdf").arg(nomes.size()).arg(doc.name)), {});
    }
    bool choosePrinter(QPrinter &, int) override { return false; }
    QStringList nomes;
    QStringList excessos;
    QStringList encaixe;
    QString item; // the hub's item being printed
    bool conferePdf = false;
    QStringList nomesInteiros; // of entities, units and creditors, which no printing may cut

private:
    QTemporaryDir m_pasta;
};

QRect global(const QWidget *w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

template <typename T> bool dentroDe(const QWidget *w, const QWidget *topo) {
    for (const QWidget *a = w->parentWidget(); a && a != topo; a = a->parentWidget())
        if (qobject_cast<const T *>(a))
            return true;
    return false;
}

// A control the user works with, as opposed to the inner parts of a composite one (a spin box's text,
// a tab bar's arrows, a grid's cell editor).
bool ehControle(const QWidget *w, const QWidget *topo) {
    if (!qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QLineEdit *>(w) &&
        !qobject_cast<const QAbstractSpinBox *>(w) && !qobject_cast<const QComboBox *>(w))
        return false;
    const QWidget *pai = w->parentWidget();
    if (qobject_cast<const QAbstractSpinBox *>(pai) || qobject_cast<const QComboBox *>(pai))
        return false;
    return !dentroDe<QAbstractItemView>(w, topo) && !dentroDe<QTabBar>(w, topo) && !dentroDe<QScrollBar>(w, topo);
}

// Where a widget shows on the screen: its rectangle cut by every widget it lies in, up to `topo`,
// and by `visivel`. What a scroll area holds shows only where its viewport shows it now: a control
// the user must scroll to is not in sight.
QRect emVista(const QWidget *w, const QWidget *topo, const QRect &visivel) {
    QRect r = global(w) & visivel;
    for (const QWidget *a = w->parentWidget(); a && a != topo->parentWidget(); a = a->parentWidget())
        r &= global(a);
    return r;
}

// What a grid or list is asked to show at the least, where the Part fixes no height.
constexpr int kLinhasMinimas = 6;

// A box, a list or a text the user reads: the controls, the item views, progress bars and labels with
// something in them.
bool ehPeca(const QWidget *w, const QWidget *topo) {
    if (qobject_cast<const QAbstractItemView *>(w))
        return !dentroDe<QAbstractItemView>(w, topo) && !qobject_cast<const QAbstractItemView *>(w->parentWidget());
    if (qobject_cast<const QProgressBar *>(w))
        return true;
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty() && l->pixmap().isNull())
            return false;
        return !dentroDe<QAbstractItemView>(w, topo) && !dentroDe<QTabBar>(w, topo) &&
               !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    }
    return ehControle(w, topo);
}

// A label's text as it is painted: one line, or several where it breaks lines itself.
int larguraDoTexto(const QFontMetrics &fm, const QString &texto) {
    int largura = 0;
    for (const QString &linha : texto.split(u'\n'))
        largura = std::max(largura, fm.horizontalAdvance(linha));
    return largura;
}

class Varredura {
public:
    QStringList falhas;
    int examinados = 0;
    // Where every window is painted (one PNG a window and tab), when the run is asked for them.
    QString pastaDasImagens = qEnvironmentVariable("VESKO_TELAS_PNG");
    // Item views whose height their Part fixes (object names), with fewer rows than the rest.
    QSet<QString> alturaFixa;

    // `topo`: the widget the form is shown in (the dialog itself, or its child window's content);
    // `visivel`: the part of the screen it may use; `janela`: what is painted for the record.
    void examina(const QString &nome, QWidget *form, QWidget *topo, const QRect &visivel, QWidget *janela = nullptr) {
        const QString chave = QString::fromLatin1(form->metaObject()->className()) + u' ' + nome;
        if (m_vistos.contains(chave))
            return;
        m_vistos.insert(chave);
        ++examinados;
        const QList<QTabWidget *> abas = form->findChildren<QTabWidget *>();
        confere(nome, topo, visivel, janela ? janela : topo);
        for (QTabWidget *t : abas) {
            const int atual = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabEnabled(i) || !t->isVisible() || !t->isTabVisible(i) || i == atual)
                    continue;
                t->setCurrentIndex(i);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                confere(nome + QStringLiteral(" [") + t->tabText(i) + u']', topo, visivel, janela ? janela : topo);
            }
            t->setCurrentIndex(atual);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }

private:
    void confere(const QString &nome, QWidget *topo, const QRect &visivel, QWidget *janela) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!pastaDasImagens.isEmpty()) {
            QString arquivo = nome;
            arquivo.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
            janela->grab().save(pastaDasImagens + u'/' + arquivo + QStringLiteral(".png"));
        }
        QList<QWidget *> pecas;
        for (QWidget *c : topo->findChildren<QWidget *>()) {
            if (!c->isVisible() || !ehPeca(c, topo))
                continue;
            pecas << c;
            const QString quem = descreve(nome, c);
            const QRect vista = emVista(c, topo, visivel);
            const QRect r = global(c).adjusted(1, 1, -1, -1);
            if (ehControle(c, topo) && !vista.contains(r))
                falhas << quem + QStringLiteral(": cut off (at %1,%2 %3x%4, in sight %5,%6 %7x%8)")
                                     .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                     .arg(vista.x()).arg(vista.y()).arg(vista.width()).arg(vista.height());
            if (auto *e = qobject_cast<QLineEdit *>(c); e && e->maxLength() <= ui::kCodeLength &&
                                                        e->echoMode() == QLineEdit::Normal &&
                                                        e->width() < ui::widthForCharacters(e, e->maxLength()))
                falhas << quem + QStringLiteral(": %1 px wide, %2 characters need %3")
                                     .arg(e->width()).arg(e->maxLength()).arg(ui::widthForCharacters(e, e->maxLength()));
            confereTexto(quem, c);
            if (auto *v = qobject_cast<QAbstractItemView *>(c))
                confereLista(quem, v);
        }
        confereSobreposicao(nome, topo, visivel, pecas);
        confereRotulos(nome, topo);
    }

    static QString descreve(const QString &nome, const QWidget *c) {
        QString texto = c->objectName();
        if (texto.isEmpty())
            texto = u'"' + c->property("text").toString().left(40) + u'"';
        return nome + u' ' + QString::fromLatin1(c->metaObject()->className()) + u' ' + texto;
    }

    // A caption, a button's text or a label's value painted whole.
    void confereTexto(const QString &quem, QWidget *c) {
        if (auto *l = qobject_cast<QLabel *>(c)) {
            if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText ||
                (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
                return;
            const int precisa = larguraDoTexto(l->fontMetrics(), l->text());
            if (precisa > l->contentsRect().width() + 1)
                falhas << quem + QStringLiteral(": text \"%1\" needs %2 px, has %3")
                                     .arg(l->text().left(60)).arg(precisa).arg(l->contentsRect().width());
        } else if (auto *b = qobject_cast<QAbstractButton *>(c); b && !b->text().isEmpty()) {
            if (b->width() + 1 < b->minimumSizeHint().width())
                falhas << quem + QStringLiteral(": text \"%1\" needs %2 px, has %3")
                                     .arg(b->text()).arg(b->minimumSizeHint().width()).arg(b->width());
        }
    }

    // The titles whole, every value whole up to the widest a column may grow, the rows asked for.
    void confereLista(const QString &quem, QAbstractItemView *v) {
        QAbstractItemModel *m = v->model();
        if (!m)
            return;
        const QHeaderView *h = nullptr;
        if (auto *t = qobject_cast<QTableView *>(v); t && !t->horizontalHeader()->isHidden())
            h = t->horizontalHeader();
        else if (auto *t = qobject_cast<QTreeView *>(v); t && !t->header()->isHidden())
            h = t->header();
        QTableView *tabela = qobject_cast<QTableView *>(v);
        QTreeView *arvore = qobject_cast<QTreeView *>(v);
        if ((tabela || arvore) && h)
            confereColunasEmVista(quem, v, h);
        if (tabela || arvore) {
            const int margem = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int col = 0; col < m->columnCount(); ++col) {
                if (tabela ? tabela->isColumnHidden(col) : arvore->isColumnHidden(col))
                    continue;
                const int largura = tabela ? tabela->columnWidth(col) : arvore->columnWidth(col);
                const QString titulo = m->headerData(col, Qt::Horizontal).toString();
                if (h && !titulo.isEmpty() && h->fontMetrics().horizontalAdvance(titulo) + margem > largura)
                    falhas << quem + QStringLiteral(": title \"%1\" needs %2 px, column has %3")
                                         .arg(titulo)
                                         .arg(h->fontMetrics().horizontalAdvance(titulo) + margem)
                                         .arg(largura);
                if (largura >= ui::kMaxColumnWidth)
                    continue;
                const int linhas = std::min(m->rowCount(), 200);
                for (int row = 0; row < linhas; ++row) {
                    const QString valor = m->index(row, col).data().toString();
                    const int precisa = v->fontMetrics().horizontalAdvance(valor) + ui::kCellPadding;
                    // A list that wraps its values onto taller rows shows them whole all the same.
                    bool quebrado = false;
                    if (tabela && tabela->wordWrap() && precisa > largura) {
                        // The cell's text keeps the style's focus margin on each side.
                        const int texto = largura - 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
                        const QRect r = v->fontMetrics().boundingRect(QRect(0, 0, texto, 1 << 20), Qt::TextWordWrap, valor);
                        quebrado = r.width() <= texto && r.height() <= tabela->rowHeight(row);
                    }
                    if (!valor.isEmpty() && precisa > largura && !quebrado) {
                        falhas << quem + QStringLiteral(": value \"%1\" of \"%2\" needs %3 px, column has %4")
                                             .arg(valor.left(40), titulo).arg(precisa).arg(largura);
                        break;
                    }
                }
            }
        }
        if (alturaFixa.contains(v->objectName()))
            return;
        int altura = v->fontMetrics().height() + 6;
        if (tabela)
            altura = tabela->verticalHeader()->defaultSectionSize();
        else if (m->rowCount() > 0)
            altura = std::max(v->visualRect(m->index(0, 0)).height(), 1);
        const int cabem = v->viewport()->height() / altura;
        if (cabem < kLinhasMinimas)
            falhas << quem + QStringLiteral(": shows %1 rows, at least %2 asked").arg(cabem).arg(kLinhasMinimas);
    }

    // Where all the columns fit side by side, each as wide as its title and the longest word of its
    // values (in the list, or in the window grown to the screen), every column starts in sight: a user
    // does not scroll sideways to find the error and its solution.
    void confereColunasEmVista(const QString &quem, QAbstractItemView *v, const QHeaderView *h) {
        const int margem = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const int vista = v->viewport()->width();
        QWidget *janela = v->window();
        const int cresce = janela->isWindow() && !(janela->windowState() & Qt::WindowMaximized) && janela->screen()
                               ? std::max(0, janela->screen()->availableGeometry().width() - janela->frameGeometry().width())
                               : 0;
        int minimo = 0;
        for (int col = 0; col < h->count(); ++col) {
            if (h->isSectionHidden(col))
                continue;
            int largura = h->fontMetrics().horizontalAdvance(v->model()->headerData(col, Qt::Horizontal).toString()) + margem;
            for (int row = 0; row < std::min(v->model()->rowCount(), 200); ++row)
                for (const QString &palavra : v->model()->index(row, col).data().toString().split(u' ', Qt::SkipEmptyParts))
                    largura = std::max(largura, v->fontMetrics().horizontalAdvance(palavra) + ui::kCellPadding);
            minimo += largura;
        }
        if (minimo > vista + cresce)
            return;
        for (int col = 0; col < h->count(); ++col) {
            if (h->isSectionHidden(col))
                continue;
            const QString titulo = v->model()->headerData(col, Qt::Horizontal).toString();
            const int precisa = h->fontMetrics().horizontalAdvance(titulo) + margem;
            if (h->sectionPosition(col) + std::min(precisa, h->sectionSize(col)) > vista) {
                falhas << quem + QStringLiteral(": column \"%1\" starts at %2 px, beyond the %3 px in sight")
                                     .arg(titulo).arg(h->sectionPosition(col)).arg(vista);
                break;
            }
        }
    }

    // A box whose label cell stands empty beside it says nothing of what it holds (the year after a
    // law's number); and a "..." lookup stands after the box it fills (the name it finds may show
    // between them), not after another field.
    void confereRotulos(const QString &nome, QWidget *topo) {
        QList<QWidget *> vizinhos;
        for (QWidget *c : topo->findChildren<QWidget *>())
            if (c->isVisible() && (ehControle(c, topo) || (qobject_cast<QLabel *>(c) && !dentroDe<QAbstractItemView>(c, topo) &&
                                                           !dentroDe<QTabBar>(c, topo))))
                vizinhos << c;
        const auto rotulado = [](const QWidget *w) {
            auto *l = qobject_cast<const QLabel *>(w);
            return l && (!l->text().trimmed().isEmpty() || !l->pixmap().isNull());
        };
        // The nearest on the left, on the line through the middle of `w`, no further than `folga` px.
        const auto aEsquerda = [&](QWidget *w, int folga, bool rotulos) -> QWidget * {
            const QRect r = global(w);
            QWidget *achado = nullptr;
            for (QWidget *o : std::as_const(vizinhos)) {
                const QRect q = global(o);
                if (o == w || (!rotulos && qobject_cast<QLabel *>(o)) || q.right() > r.left() + 2 ||
                    r.left() - q.right() > folga || q.top() > r.center().y() || q.bottom() < r.center().y())
                    continue;
                if (!achado || q.right() > global(achado).right())
                    achado = o;
            }
            return achado;
        };
        for (QWidget *c : std::as_const(vizinhos)) {
            if (auto *b = qobject_cast<QAbstractButton *>(c); b && b->text() == QLatin1String("...")) {
                QWidget *caixa = aEsquerda(b, 1 << 20, false);
                if (!qobject_cast<QLineEdit *>(caixa))
                    falhas << descreve(nome, b) + QStringLiteral(": the lookup stands after %1, not after its box")
                                                      .arg(caixa ? descreve(QString(), caixa).trimmed() : QStringLiteral("nothing"));
            }
            if (!qobject_cast<QLineEdit *>(c) && !qobject_cast<QComboBox *>(c) && !qobject_cast<QAbstractSpinBox *>(c))
                continue;
            QWidget *antes = aEsquerda(c, 40, true);
            if (!qobject_cast<QLabel *>(antes) || rotulado(antes))
                continue;
            const QRect r = global(c);
            const bool acima = std::any_of(vizinhos.cbegin(), vizinhos.cend(), [&](const QWidget *o) {
                const QRect q = global(o);
                return rotulado(o) && q.bottom() <= r.top() + 2 && r.top() - q.bottom() <= 30 && q.right() >= r.left() &&
                       q.left() <= r.right();
            });
            if (!acima)
                falhas << descreve(nome, c) + QStringLiteral(": the label beside the box is empty");
        }
    }

    // No two pieces of the window painted over each other.
    void confereSobreposicao(const QString &nome, QWidget *topo, const QRect &visivel, const QList<QWidget *> &pecas) {
        QList<QRect> vistas;
        for (QWidget *p : pecas)
            vistas << emVista(p, topo, visivel).adjusted(1, 1, -1, -1);
        for (int i = 0; i < pecas.size(); ++i)
            for (int j = i + 1; j < pecas.size(); ++j) {
                if (pecas[i]->isAncestorOf(pecas[j]) || pecas[j]->isAncestorOf(pecas[i]))
                    continue;
                if (vistas[i].isEmpty() || vistas[j].isEmpty() || !vistas[i].intersects(vistas[j]))
                    continue;
                falhas << descreve(nome, pecas[i]) + QStringLiteral(" overlaps ") +
                              QString::fromLatin1(pecas[j]->metaObject()->className()) + u' ' +
                              (pecas[j]->objectName().isEmpty() ? pecas[j]->property("text").toString().left(40)
                                                                : pecas[j]->objectName());
            }
    }

    QSet<QString> m_vistos;
};

class FormulariosNaTela : public ::testing::Test {
protected:
    // Script text run after the demonstration's own.
    virtual QString maisSql() const { return {}; }

    void SetUp() override {
        demo = std::make_unique<test::InstalacaoDemo>(2025, maisSql());
        ASSERT_TRUE(demo->erros.isEmpty()) << demo->erros.join('\n').toStdString();
        // The auxiliary-tables tool of the installation beside the executable: without it the main
        // window asks to close at once, and nothing shown in it would be on the screen.
        {
            QFile ferramenta(demo->inst.tmp.filePath(QStringLiteral("bin/dorna8.exe")));
            ASSERT_TRUE(ferramenta.open(QIODevice::WriteOnly));
            ferramenta.write(pe::imageWithVersion({8, 0, 0, 387}));
        }
        RegistraPrograma();
        if (!DM->qrCliente.Active())
            DM->qrCliente.Open();
        janela = std::make_unique<TFrmPrincipalMA>(QStringList{QStringLiteral("vesko"), QStringLiteral("/QUVA"), QStringLiteral("demo"), QStringLiteral("Usuário de Demonstração")});
        FrmPrincipalMA = janela.get();
        janela->FormCreate();
        janela->showMaximized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(janela->isVisible()) << dialogs.texts().join(u'\n').toStdString();
        // Whatever modal form comes up is examined on the screen, then closed as Escape would.
        QObject::connect(&m_vigia, &QTimer::timeout, [this] { vigia(); });
        m_vigia.start(20);
    }
    void TearDown() override {
        m_vigia.stop();
        if (!janela) {
            demo.reset();
            return;
        }
        while (QMdiSubWindow *c = ui::activeChild(*janela->mdiArea())) {
            ui::closeActiveChild(*janela->mdiArea(), ui::ReplaceRule::EvenHidden);
            Q_UNUSED(c)
        }
        FrmPrincipalMA = nullptr;
        janela.reset();
        demo.reset();
    }

    QRect tela() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // A form counts as up once the window system shows it. While it is still in its show event (a form
    // that loads its rows there paints a wait window, which lets this timer run) it is visible to Qt
    // but its modal run has not started: closing it then would leave that run waiting on a hidden form.
    static bool naTela(const QDialog *f) { return f->windowHandle() && f->windowHandle()->isVisible(); }

    void vigia() {
        QDialog *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || d == janela.get() || d->inherits("TFrmFundo")) {
            // A form shown over a dimmed background is not the modal widget itself.
            d = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<QDialog *>(w); f && f->isVisible() && f->isModal() && naTela(f) &&
                                                          f != janela.get() && !f->inherits("TFrmFundo") &&
                                                          !m_emMaos.contains(f))
                    d = f;
        }
        if (!d || m_emMaos.contains(d) || !naTela(d))
            return;
        // One examined already and still up did not take its Cancel: it is closed all the same.
        for (const QPointer<QDialog> &t : std::as_const(m_tratados))
            if (t == d) {
                d->done(0);
                return;
            }
        m_tratados.append(d);
        // A print may bring up a modal window of its own: this runs again inside it, for that one.
        QPointer<QDialog> guarda(d);
        m_emMaos.insert(d);
        if (imprimir)
            imprime(*d);
        else
            examinaJanela(*d);
        if (guarda && guarda->isVisible())
            guarda->reject();
        m_emMaos.remove(d);
    }

    // The dialog's print or preview button, clicked once.
    void imprime(QDialog &d) {
        for (QAbstractButton *b : d.findChildren<QAbstractButton *>()) {
            const QString n = b->objectName().toLower();
            if ((n.contains(QLatin1String("imprimir")) || n.contains(QLatin1String("visualizar"))) &&
                b->isEnabled() && b->isVisible()) {
                b->click();
                return;
            }
        }
    }

    void examinaJanela(QDialog &d) {
        const QString nome = QString::fromLatin1(d.metaObject()->className());
        if (!tela().contains(d.frameGeometry()))
            varredura.falhas << nome + QStringLiteral(": the window is off the screen");
        if (d.windowTitle().trimmed().isEmpty() && !d.inherits("Tfrmaguarde"))
            varredura.falhas << nome + QStringLiteral(": the window has no title");
        varredura.examina(nome, &d, &d, tela() & global(&d));
        revela(nome, d, &d, tela() & global(&d));
    }

    // What a window shows only on a button of its own ("Selecionar Arquivos" of the SINC-Contrata
    // generator, a new procedure started in the contract entry, its grids emptied and taken back),
    // examined as the user reaches it, then left by the button that goes back.
    void revela(const QString &nome, QWidget &form, QWidget *topo, const QRect &visivel) {
        static const struct {
            const char *classe, *botao, *volta;
        } paginas[] = {
            {"TfrmGeraArquivoJSON_2024", "btnselecionaarq", "BtnFecharSelecao"},
            {"TfrmSincInformacao", "btnInserir", "btnCancelar"},
        };
        for (const auto &pg : paginas) {
            if (!form.inherits(pg.classe))
                continue;
            auto *b = form.findChild<QAbstractButton *>(QString::fromLatin1(pg.botao));
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            b->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            varredura.examina(nome + QStringLiteral(" after \"") + b->text() + u'"', &form, topo, visivel);
            if (auto *volta = form.findChild<QAbstractButton *>(QString::fromLatin1(pg.volta)); volta && volta->isVisible())
                volta->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        // The windows whose tabs show the rows of the row picked in a list of theirs (the bidders and
        // sanctions of each procedure): each row clicked, and its tabs examined with what it brings.
        static const struct {
            const char *classe, *lista;
        } mestres[] = {
            {"TfrmSincInformacao", "DBGrid1"},
        };
        for (const auto &me : mestres) {
            if (!form.inherits(me.classe))
                continue;
            auto *lista = form.findChild<QAbstractItemView *>(QString::fromLatin1(me.lista));
            if (!lista || !lista->model() || !lista->isVisible())
                continue;
            for (int linha = 1; linha < lista->model()->rowCount(); ++linha) {
                const QRect r = lista->visualRect(lista->model()->index(linha, 0));
                if (!r.isValid())
                    continue;
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
                QCoreApplication::processEvents();
                varredura.examina(nome + QStringLiteral(" on row %1 of ").arg(linha + 1) + lista->objectName(), &form,
                                  topo, visivel);
            }
        }
    }

    void examinaFilho(const QString &nome) {
        QMdiSubWindow *filho = ui::activeChild(*janela->mdiArea());
        ASSERT_NE(filho, nullptr) << nome.toStdString();
        QCoreApplication::processEvents();
        QWidget *form = ui::formOf(filho);
        ASSERT_NE(form, nullptr) << nome.toStdString();
        if (filho->windowTitle().trimmed().isEmpty())
            varredura.falhas << nome + QStringLiteral(": the window has no title");
        varredura.examina(nome, form, filho->widget(), global(janela->mdiArea()->viewport()));
        revela(nome, *form, filho->widget(), global(janela->mdiArea()->viewport()));
    }

    void abreFilho(const QString &nome, const QVariantMap &campos = {}) {
        ui::replaceActiveChild(
            *janela->mdiArea(), [&] { return forms::createChildForm(nome, campos); },
            ui::ReplaceRule::EvenHidden);
        examinaFilho(nome);
    }

    // Prints every report of the hub's lists, and the small reports of the navigation bar's forms
    // (payments, creditors, the correlations' checks), for March of 2025 (with the hub's filters `f`).
    void imprimeTudo();
    void imprimeTudo(const RegrasAnexos::Filtros &f);
    bool comAnexosDaLei = false; // the IN 52 page's printed items too

    std::unique_ptr<test::InstalacaoDemo> demo;
    test::FakeDialogService dialogs;
    PreviewMudo preview;
    std::unique_ptr<TFrmPrincipalMA> janela;
    Varredura varredura;
    QTimer m_vigia;
    QSet<QDialog *> m_emMaos;
    QList<QPointer<QDialog>> m_tratados; // a freed one no longer matches a new one at its address
    bool imprimir = false; // print what comes up instead of examining it
};

RegrasAnexos::Filtros marco() {
    RegrasAnexos::Filtros f;
    const QString mes = QStringLiteral("03 - Março");
    const auto p = RegrasAnexos::PeriodoDoMes(mes, 2025);
    f.dtIni = p.dtIni;
    f.DtFim = p.DtFim;
    f.mes = mes;
    f.indiceMes = 2;
    f.anoInstalacao = QStringLiteral("2025");
    return f;
}

} // namespace

TEST_F(FormulariosNaTela, EveryFormOfTheNavigationBarFitsTheScreen) {
    using namespace RegrasPrincipal;
    QList<Botao> botoes{BotaoImportarXLS()};
    for (const Grupo &g : GruposNavegacao())
        botoes += g.botoes;
    for (const Botao &b : botoes) {
        switch (b.acao) {
        case Acao::GeradorSinc:
            abreFilho(FormGeradorSinc(2025));
            break;
        case Acao::GeradorContrata:
            abreFilho(FormGeradorContrata(2025));
            break;
        case Acao::DigitarContrata:
            forms::openForm(FormDigitarContrata(2025), b.campos);
            break;
        case Acao::Modal: {
            // The form of each year the button opens (a year before 2022 has its own creditors'
            // window, one before 2025 its own payroll references').
            QStringList alvos;
            for (int ano = 2018; ano <= 2025; ++ano)
                if (const QString alvo = FormDoBotao(b, QString::number(ano)); !alvos.contains(alvo))
                    alvos << alvo;
            for (const QString &alvo : alvos)
                if (forms::isRegistered(alvo)) {
                    forms::openForm(alvo, b.campos);
                    forms::openResultForm(alvo, b.campos);
                }
            break;
        }
        case Acao::Anexos:
            janela->AbreAnexos(b.pagina);
            examinaFilho(QStringLiteral("TFrmAnexos"));
            break;
        default:
            break;
        }
    }
    // The record files of 2018 to 2020, the SINC screens of the years before, and SINC-Contrata's
    // generator and entry window of the years before 2024.
    for (int ano : {2019, 2021, 2022, 2023})
        abreFilho(FormGeradorSinc(ano));
    abreFilho(FormGeradorContrata(2022));
    forms::openForm(FormDigitarContrata(2023));
    // The generators once a run of the demonstration has filled their status and error lists (its
    // planted problems among them).
    QTemporaryDir saida;
    for (const QString &gerador : {FormGeradorSinc(2025), FormGeradorContrata(2025)}) {
        abreFilho(gerador);
        QWidget *form = ui::formOf(ui::activeChild(*janela->mdiArea()));
        ASSERT_NE(form, nullptr);
        auto *caminho = form->findChild<QLineEdit *>(QStringLiteral("edCaminho"));
        auto *grupo = form->findChild<QLineEdit *>(QStringLiteral("edEmpresa"));
        auto *gerar = form->findChild<QAbstractButton *>(QStringLiteral("btnGeraArq"));
        ASSERT_TRUE(caminho && grupo && gerar) << gerador.toStdString();
        caminho->setText(saida.path());
        grupo->setText(QStringLiteral("1"));
        if (auto *consolidado = form->findChild<QAbstractButton *>(QStringLiteral("chConsolidado")))
            consolidado->setChecked(false);
        if (auto *bimestre = form->findChild<QComboBox *>(QStringLiteral("cboMesSAGRES"))) {
            bimestre->setCurrentIndex(0);
            emit bimestre->activated(0);
        }
        gerar->click();
        auto *erros = form->findChild<QAbstractItemView *>(QStringLiteral("DBGridLog"));
        ASSERT_TRUE(erros && erros->model() && erros->model()->rowCount() > 0)
            << gerador.toStdString() << ": " << dialogs.texts().join(u'/').toStdString();
        examinaFilho(gerador + QStringLiteral(" after a run"));
    }
    for (const char *nome : {"TFrmEntidade", "TFSINCOrgao", "TFSAEEntidade", "TFrmPesquisaEmpresa",
                             "TFLocalizaEmpGrupo", "TfrmOpenDiretorio", "TFrmPesquisaVinculo", "TFrmPesquisaFon"}) {
        forms::openForm(QString::fromLatin1(nome));
        forms::openResultForm(QString::fromLatin1(nome));
    }
    EXPECT_GE(varredura.examinados, 30); // the forms were reached, not skipped
    EXPECT_TRUE(varredura.falhas.isEmpty()) << varredura.falhas.join(u'\n').toStdString();
}

TEST_F(FormulariosNaTela, EveryFormOfTheReportHubFitsTheScreen) {
    using namespace RegrasAnexos;
    // The main window itself, maximised, with each page of the hub in it: the navigation, the hub's
    // buttons and lists and the status bar's panels.
    EXPECT_TRUE(janela->isMaximized());
    for (int pagina = 1; pagina <= 5; ++pagina) {
        janela->AbreAnexos(pagina);
        QCoreApplication::processEvents();
        varredura.examina(QStringLiteral("TFrmPrincipalMA page %1").arg(pagina), janela.get(), janela.get(),
                          tela() & global(janela.get()));
    }
    const Filtros f = marco();
    for (const QList<Item> *itens : {&ItensMensais(), &ItensAnuais(), &ItensDemonstrativos(), &ItensIN46()})
        for (const Item &i : *itens)
            if (i.tipo == Tipo::Formulario && !i.arquivo && !i.pasta)
                forms::openForm(i.alvo, CamposPara(i, f));
    EXPECT_GE(varredura.examinados, 30); // the forms were reached, not skipped
    EXPECT_TRUE(varredura.falhas.isEmpty()) << varredura.falhas.join(u'\n').toStdString();
}

// Every layout the hub prints, on the demonstration data: no text runs over its box or is cut at its
// edge, no number or code is broken between two lines; and the fit check finds nothing on its pages.
void FormulariosNaTela::imprimeTudo() {
    imprimeTudo(marco());
}

void FormulariosNaTela::imprimeTudo(const RegrasAnexos::Filtros &f) {
    using namespace RegrasAnexos;
    imprimir = true;
    QList<const QList<Item> *> listas{&ItensMensais(), &ItensAnuais(), &ItensDemonstrativos(), &ItensIN46(),
                                      &ItensCalendario()};
    if (comAnexosDaLei)
        listas << &ItensIN52(); // its printed items: the court's budget-law annexes
    for (const QList<Item> *itens : listas)
        for (const Item &i : *itens)
            if (i.tipo == Tipo::Formulario && !i.arquivo && !i.pasta) {
                preview.item = i.coluna1 + u' ' + i.alvo;
                try {
                    forms::openForm(i.alvo, CamposPara(i, f));
                } catch (const std::exception &e) {
                    preview.encaixe << preview.item + QStringLiteral(": não imprimiu: ") + QString::fromUtf8(e.what());
                }
            }
    QList<RegrasPrincipal::Botao> botoes;
    for (const RegrasPrincipal::Grupo &g : RegrasPrincipal::GruposNavegacao())
        botoes += g.botoes;
    for (const RegrasPrincipal::Botao &b : botoes)
        if (b.acao == RegrasPrincipal::Acao::Modal)
            if (const QString alvo = RegrasPrincipal::FormDoBotao(b, QStringLiteral("2025")); forms::isRegistered(alvo)) {
                preview.item = alvo;
                try {
                    forms::openForm(alvo, b.campos);
                } catch (const std::exception &e) {
                    preview.encaixe << alvo + QStringLiteral(": não imprimiu: ") + QString::fromUtf8(e.what());
                }
            }
    preview.item.clear();
}

TEST_F(FormulariosNaTela, EveryLayoutOfTheHubPrintsWithoutOverflow) {
    imprimeTudo();
    EXPECT_GE(preview.nomes.size(), 20) << preview.nomes.join(u' ').toStdString();
    EXPECT_TRUE(preview.excessos.isEmpty()) << preview.excessos.join(u'\n').toStdString();
    EXPECT_TRUE(preview.encaixe.isEmpty()) << preview.encaixe.join(u'\n').toStdString();
}

namespace {

// The demonstration with the largest values: twelve-digit totals, names as long as their columns.
class ValoresGrandes : public FormulariosNaTela {
protected:
    QString maisSql() const override {
        QFile f(test::testsDir("/app/data/valores_grandes.sql"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("invalid;");
    }
};

} // namespace

// Every report of the hub on the largest values: every amount printed whole on the pages and in the
// PDF's text, no two texts over each other, no heading run into its neighbour, every page with its
// header and page number. (Free text may be cut, with its mark; a name as long as its column wraps.)
TEST_F(ValoresGrandes, EveryReportOfTheHubPrintsEveryDigit) {
    preview.conferePdf = true;
    imprimeTudo();
    EXPECT_GE(preview.nomes.size(), 20) << preview.nomes.join(u' ').toStdString();
    EXPECT_TRUE(preview.encaixe.isEmpty()) << preview.encaixe.join(u'\n').toStdString();
}

// The names of the largest values (the entity's as long as its 100 characters, the powers', organs',
// units' and creditors' as long as their columns) print whole in every report of the hub and the
// court's budget-law annexes, with no entity chosen (the installation's name heads the reports) and
// with the town hall chosen (its name does): set smaller, grown or wrapped, never cut.
TEST_F(ValoresGrandes, EveryReportOfTheHubPrintsTheNamesWhole) {
    for (const char *sql :
         {"SELECT NOME FROM TABEMPRESA", "SELECT CLNT1 FROM CADCLI", "SELECT DESCRICAO FROM TABEMPGRUPO",
          "SELECT NOME FROM TABPODER", "SELECT NOME FROM TABORGAO", "SELECT NOME FROM TABUNIDADE",
          "SELECT NOME FROM DESFOR"})
        for (const QString &n : demo->contabil->rows(QString::fromLatin1(sql)))
            if (n.trimmed().size() >= 20)
                preview.nomesInteiros << n.simplified();
    ASSERT_GE(preview.nomesInteiros.size(), 6);
    comAnexosDaLei = true;
    imprimeTudo();
    RegrasAnexos::Filtros f = marco();
    f.codEmpresa = QStringLiteral("1");
    f.nomeEmpresa =
        demo->contabil->rows(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1")).value(0);
    ASSERT_EQ(f.nomeEmpresa.size(), 100);
    CodEmpresa = f.codEmpresa;
    NomeEmpresa = f.nomeEmpresa;
    imprimeTudo(f);
    EXPECT_GE(preview.nomes.size(), 40) << preview.nomes.join(u' ').toStdString();
    EXPECT_TRUE(preview.encaixe.isEmpty()) << preview.encaixe.join(u'\n').toStdString();
}
