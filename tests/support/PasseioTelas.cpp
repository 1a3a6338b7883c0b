#include "support/PasseioTelas.h"

#include "platform/ui/DataSetGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace vesko::test {

namespace {

const std::string *g_relato = nullptr; // the walk in progress, for the crash handler

// The classes of the windows a walk is waiting for or walking in: the answerer leaves them alone.
QList<QByteArray> &classesEmPasseio() {
    static QList<QByteArray> classes;
    return classes;
}

extern "C" void contaQueda(int sinal) {
    if (g_relato) {
        static const char cabeca[] = "\n*** the program died during the walk: ";
        [[maybe_unused]] ssize_t n = ::write(2, cabeca, sizeof cabeca - 1);
        n = ::write(2, g_relato->data(), g_relato->size());
        n = ::write(2, "\n", 1);
    }
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

// The window being worked in has the keyboard, as it has again under a window manager once a box
// over it closes.
void ativa(QWidget &w) {
    if (!w.window()->isActiveWindow())
        QApplication::setActiveWindow(w.window());
}

QString semE(QString texto) {
    return texto.remove(u'&');
}

} // namespace

static bool emPasseio(const QWidget &janela) {
    // The dimmed backdrop behind a form is the form's.
    if (janela.inherits("TFrmFundo"))
        return true;
    for (const QByteArray &c : classesEmPasseio())
        if (janela.inherits(c.constData()))
            return true;
    return false;
}

RespondeMensagens::RespondeMensagens() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { olha(); });
    m_timer.start();
}

RespondeMensagens::~RespondeMensagens() = default;

void RespondeMensagens::olha() {
    // A window manager gives the keyboard back to the window left once a box closes; the offscreen
    // platform does not.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && !QApplication::activeWindow())
        QApplication::setActiveWindow(modal);
    if (!modal || !modal->isVisible())
        return;
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box) {
        outraJanela(*modal);
        return;
    }
    if (box->property("vesko_respondida").toBool())
        return;
    box->setProperty("vesko_respondida", true);
    textos << box->text();
    botoes << int(box->buttons().size());
    titulos << box->windowTitle();
    if (m_resposta.compare(QLatin1String("Esc"), Qt::CaseInsensitive) == 0) {
        // A box Escape does not close is then answered by its default button, so that the walk
        // goes on; the escape is counted as not taken.
        QPointer<QMessageBox> alvo = box;
        QTimer::singleShot(0, box, [this, alvo] {
            if (alvo)
                QTest::keyClick(alvo.data(), Qt::Key_Escape);
            if (!alvo || !alvo->isVisible())
                return;
            ++escapesRecusados;
            if (QAbstractButton *b = alvo->defaultButton() ? alvo->defaultButton() : alvo->buttons().value(0))
                b->click();
        });
        return;
    }
    QAbstractButton *escolhido = nullptr;
    for (QAbstractButton *b : box->buttons())
        if (!m_resposta.isEmpty() && semE(b->text()).compare(m_resposta, Qt::CaseInsensitive) == 0)
            escolhido = b;
    if (!escolhido)
        escolhido = box->defaultButton();
    if (!escolhido && !box->buttons().isEmpty())
        escolhido = box->buttons().constFirst();
    // Clicked from the box's own run, once this timer's call is over.
    QPointer<QAbstractButton> alvo = escolhido;
    QTimer::singleShot(0, box, [alvo] {
        if (alvo)
            alvo->click();
    });
}

// A modal window of the program's own making: its texts are recorded once, then the button of the
// answer given is clicked as soon as it can be (the "Atenção" box enables its buttons once its
// countdown ends), else the window gets Escape, as a user who does not want it does.
void RespondeMensagens::outraJanela(QWidget &janela) {
    if (emPasseio(janela))
        return;
    const int vez = janela.property("vesko_vezes").toInt();
    janela.setProperty("vesko_vezes", vez + 1);
    if (vez == 0) {
        QStringList partes;
        for (QLabel *l : janela.findChildren<QLabel *>())
            if (l->isVisibleTo(&janela) && !l->text().trimmed().isEmpty())
                partes << l->text();
        textos << (partes.isEmpty() ? janela.windowTitle() : partes.join(u'\n'));
        int n = 0;
        for (QAbstractButton *b : janela.findChildren<QAbstractButton *>())
            n += b->isVisibleTo(&janela) ? 1 : 0;
        botoes << n;
    }
    QPointer<QWidget> alvo = &janela;
    if (!m_resposta.isEmpty()) {
        for (QAbstractButton *b : janela.findChildren<QAbstractButton *>()) {
            QString texto = semE(b->text()).trimmed();
            // "Sim (3)" while the countdown runs
            texto = texto.left(texto.indexOf(QLatin1String(" (")) < 0 ? texto.size() : texto.indexOf(QLatin1String(" (")));
            if (!b->isVisibleTo(&janela) || texto.compare(m_resposta, Qt::CaseInsensitive) != 0)
                continue;
            if (!b->isEnabled())
                return; // tried again at the next tick
            QPointer<QAbstractButton> botao = b;
            QTimer::singleShot(0, &janela, [botao] {
                if (botao)
                    botao->click();
            });
            return;
        }
    }
    // Escape first; a window that stays up after many ticks is rejected as its close box does.
    QTimer::singleShot(0, &janela, [alvo, vez] {
        if (!alvo)
            return;
        if (vez < 20)
            QTest::keyClick(alvo.data(), Qt::Key_Escape);
        else if (auto *d = qobject_cast<QDialog *>(alvo.data()))
            d->reject();
        else
            alvo->close();
    });
}

Passeio::Passeio(const QString &tela, quint32 semente) : m_tela(tela), m_semente(semente), m_rng(semente) {
    m_relatoC = relato().toStdString();
    g_relato = &m_relatoC;
    static const bool instalado = [] {
        for (int s : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE})
            std::signal(s, contaQueda);
        return true;
    }();
    (void)instalado;
}

Passeio::~Passeio() {
    if (g_relato == &m_relatoC)
        g_relato = nullptr;
}

void Passeio::anota(const QString &passo) {
    m_passos << passo;
    m_relatoC = relato().toStdString();
}

QString Passeio::relato() const {
    return QStringLiteral("%1, semente %2: %3").arg(m_tela).arg(m_semente).arg(m_passos.join(QStringLiteral("; ")));
}

int sementes(int padrao) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VESKO_PASSEIOS", &ok);
    return ok && n > 0 ? n : padrao;
}

void clica(QAbstractButton &botao) {
    if (!botao.isEnabled() || !botao.isVisibleTo(botao.window()))
        return;
    ativa(botao);
    // A press moves the focus as a mouse does: the box being typed in is left first.
    botao.setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(&botao, Qt::LeftButton);
}

void clicaLinha(ui::DataSetGrid &grade, int linha, int coluna) {
    data::DataSetModel *m = grade.dataSetModel();
    if (!m || linha < 0 || linha >= m->rowCount())
        return;
    if (coluna < 0 || grade.isColumnHidden(coluna))
        coluna = grade.horizontalHeader()->logicalIndex(0);
    for (int v = 0; grade.isColumnHidden(coluna) && v < grade.horizontalHeader()->count(); ++v)
        coluna = grade.horizontalHeader()->logicalIndex(v);
    const QModelIndex i = m->index(linha, coluna);
    ativa(grade);
    grade.scrollTo(i);
    const QRect r = grade.visualRect(i);
    if (r.isEmpty())
        return;
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

void ordena(ui::DataSetGrid &grade, int coluna) {
    QHeaderView *h = grade.horizontalHeader();
    if (coluna < 0 || coluna >= h->count() || grade.isColumnHidden(coluna))
        return;
    const int x = h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2;
    if (x < 0 || x >= h->viewport()->width())
        return;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, h->height() / 2));
}

void digita(QWidget &editor, const QString &texto) {
    ativa(editor);
    editor.setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(&editor)) {
        e->selectAll();
        e->del();
    }
    // Accented letters come as the text of a key the keyboard layout gives, as a real keyboard sends.
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(&editor, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void cola(QWidget &editor, const QString &texto) {
    ativa(editor);
    editor.setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(&editor)) {
        e->selectAll();
        e->del();
    }
    QApplication::clipboard()->setText(texto);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
}

void colaEm(QWidget &editor, const QString &texto, int posicao) {
    ativa(editor);
    editor.setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(&editor)) {
        e->deselect();
        e->setCursorPosition(posicao);
    }
    QApplication::clipboard()->setText(texto);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
}

void tecla(QWidget &alvo, int t, Qt::KeyboardModifiers mods) {
    ativa(alvo);
    QTest::keyClick(&alvo, Qt::Key(t), mods);
}

QWidget *abreCelula(ui::DataSetGrid &grade, int linha, int coluna) {
    data::DataSetModel *m = grade.dataSetModel();
    if (!m || linha < 0 || linha >= m->rowCount() || grade.isColumnHidden(coluna))
        return nullptr;
    const QModelIndex i = m->index(linha, coluna);
    // A cell whose editor is still open (a refused text waiting to be corrected) is covered by it:
    // the user's click lands in the editor, never on the list beneath.
    if (QWidget *aberto = grade.indexWidget(i)) {
        ativa(*aberto);
        QTest::mouseClick(aberto, Qt::LeftButton, Qt::NoModifier, aberto->rect().center());
        return aberto;
    }
    clicaLinha(grade, linha, coluna);
    if (grade.currentIndex() != i)
        return nullptr;
    // A double click, as users open a cell; F2 where that opens nothing (some grids give F2 to a
    // look-up instead, which the answerer then dismisses).
    const QRect r = grade.visualRect(i);
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    if (QWidget *e = grade.indexWidget(grade.currentIndex()))
        return e;
    if (grade.currentIndex() != i)
        return nullptr;
    QTest::keyClick(grade.viewport(), Qt::Key_F2);
    return grade.indexWidget(grade.currentIndex());
}

void naJanela(const char *classe, const std::function<void(QWidget &)> &passeio, const std::function<void()> &abre) {
    auto ativo = std::make_shared<bool>(true);
    auto poll = std::make_shared<std::function<void()>>();
    const QByteArray nome(classe);
    classesEmPasseio() << nome;
    *poll = [poll, ativo, nome, passeio] {
        if (!*ativo) {
            QTimer::singleShot(0, [poll] { *poll = nullptr; });
            return;
        }
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->inherits(nome.constData()) && w->isVisible()) {
            *ativo = false;
            QPointer<QWidget> janela = w;
            // The window the user works in has the keyboard: focus moves, boxes are left.
            (void)QTest::qWaitForWindowExposed(w, 500);
            w->activateWindow();
            QApplication::setActiveWindow(w); // the offscreen platform activates nothing by itself
            (void)QTest::qWaitForWindowActive(w, 500);
            passeio(*w);
            // The walk may have left it open (a question answered Cancel): closed now without saving.
            for (int tentativa = 0; janela && janela->isVisible() && tentativa < 3; ++tentativa) {
                if (auto *d = qobject_cast<QDialog *>(janela.data()))
                    d->reject();
                else
                    janela->close();
            }
            QTimer::singleShot(0, [poll] { *poll = nullptr; });
            return;
        }
        QTimer::singleShot(5, [poll] { (*poll)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
    struct Fim {
        std::shared_ptr<bool> ativo;
        QByteArray nome;
        ~Fim() {
            *ativo = false;
            classesEmPasseio().removeOne(nome);
        }
    } fim{ativo, nome};
    abre();
}

} // namespace vesko::test
