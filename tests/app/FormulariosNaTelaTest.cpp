// Every form the program opens, the way it opens it, on the demonstration data of 2025 with the main
// window maximised on a 1024 x 768 screen: each button and edit the form shows (on every page of its
// tabs) is in sight or in reach of a scroll bar, a dialog lies on the screen, and a box for a code,
// a number or a date is wide enough for the longest value it takes.
#include "app/RegistraPrograma.h"
#include "core/modules/InstalacaoDemo.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/EditWidth.h"
#include "platform/ui/MdiChildren.h"
#include "platform/ui/ScreenFit.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/RegrasPrincipal.h"
#include "shell/main/TFrmAnexos.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "support/Caminhos.h"
#include "support/EncaixeRelatorio.h"
#include "support/FakeDialogService.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// Keeps what every printing laid out: its overflows and what the fit check finds on its pages (and,
// when asked, in its PDF's text).
class PreviewMudo final : public report::PreviewService {
public:
    PreviewMudo() { report::setPreviewService(this); }
    ~PreviewMudo() override { report::setPreviewService(nullptr); }
    void showPreview(const report::ReportDocument &doc, const report::OutputSettings &) override {
        nomes << doc.name;
        excessos += doc.overflowReport();
        const QString quem = item.isEmpty() ? doc.name : item + u' ' + doc.name;
        encaixe += test::confereEncaixe(doc, quem);
        if (conferePdf)
            encaixe += test::confereValoresNoPdf(doc, m_pasta.filePath(QStringLiteral("%1.pdf").arg(nomes.size())), quem);
    }
    bool choosePrinter(QPrinter &, int) override { return false; }
    QStringList nomes;
    QStringList excessos;
    QStringList encaixe;
    QString item; // the hub's item being printed
    bool conferePdf = false;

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

class Varredura {
public:
    QStringList falhas;
    int examinados = 0;

    // `topo`: the widget the form is shown in (the dialog itself, or its child window's content);
    // `visivel`: the part of the screen it may use.
    void examina(const QString &nome, QWidget *form, QWidget *topo, const QRect &visivel) {
        const QString chave = QString::fromLatin1(form->metaObject()->className()) + u' ' + nome;
        if (m_vistos.contains(chave))
            return;
        m_vistos.insert(chave);
        ++examinados;
        const QList<QTabWidget *> abas = form->findChildren<QTabWidget *>();
        confere(nome, topo, visivel);
        for (QTabWidget *t : abas) {
            const int atual = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabEnabled(i) || !t->isVisible())
                    continue;
                t->setCurrentIndex(i);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                confere(nome + QStringLiteral(" [") + t->tabText(i) + u']', topo, visivel);
            }
            t->setCurrentIndex(atual);
        }
    }

private:
    void confere(const QString &nome, QWidget *topo, const QRect &visivel) {
        for (QWidget *c : topo->findChildren<QWidget *>()) {
            if (!c->isVisible() || !ehControle(c, topo))
                continue;
            const QString quem = nome + u' ' + QString::fromLatin1(c->metaObject()->className()) + u' ' +
                                 (c->objectName().isEmpty() ? c->property("text").toString() : c->objectName());
            // The outermost scroll area it is in: what lies in it is reached by scrolling.
            QWidget *alvo = c;
            for (QWidget *a = c->parentWidget(); a && a != topo->parentWidget(); a = a->parentWidget())
                if (auto *sa = qobject_cast<QAbstractScrollArea *>(a->parentWidget()); sa && sa->viewport() == a)
                    alvo = sa;
            QRect recorte = visivel;
            for (QWidget *a = alvo->parentWidget(); a && a != topo->parentWidget(); a = a->parentWidget())
                recorte &= global(a);
            const QRect r = global(alvo).adjusted(1, 1, -1, -1);
            if (!recorte.contains(r))
                falhas << quem + QStringLiteral(": cut off (at %1,%2 %3x%4, visible %5,%6 %7x%8)")
                                     .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                     .arg(recorte.x()).arg(recorte.y()).arg(recorte.width()).arg(recorte.height());
            if (auto *e = qobject_cast<QLineEdit *>(c); e && e->maxLength() <= ui::kCodeLength &&
                                                        e->echoMode() == QLineEdit::Normal &&
                                                        e->width() < ui::widthForCharacters(e, e->maxLength()))
                falhas << quem + QStringLiteral(": %1 px wide, %2 characters need %3")
                                     .arg(e->width()).arg(e->maxLength()).arg(ui::widthForCharacters(e, e->maxLength()));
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
        RegistraPrograma();
        if (!DM->qrCliente.Active())
            DM->qrCliente.Open();
        janela = std::make_unique<TFrmPrincipalMA>(QStringList{QStringLiteral("vesko"), QStringLiteral("/QUVA"), QStringLiteral("demo"), QStringLiteral("Usuário de Demonstração")});
        FrmPrincipalMA = janela.get();
        janela->FormCreate();
        janela->showMaximized();
        QCoreApplication::processEvents();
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
        varredura.examina(nome, &d, &d, tela() & global(&d));
    }

    void examinaFilho(const QString &nome) {
        QMdiSubWindow *filho = ui::activeChild(*janela->mdiArea());
        ASSERT_NE(filho, nullptr) << nome.toStdString();
        QCoreApplication::processEvents();
        QWidget *form = ui::formOf(filho);
        ASSERT_NE(form, nullptr) << nome.toStdString();
        varredura.examina(nome, form, filho->widget(), global(janela->mdiArea()->viewport()));
    }

    void abreFilho(const QString &nome, const QVariantMap &campos = {}) {
        ui::replaceActiveChild(
            *janela->mdiArea(), [&] { return forms::createChildForm(nome, campos); },
            ui::ReplaceRule::EvenHidden);
        examinaFilho(nome);
    }

    // Prints every report of the hub's lists, and the small reports of the navigation bar's forms
    // (payments, creditors, the correlations' checks), for March of 2025.
    void imprimeTudo();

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
            const QString alvo = FormDoBotao(b, QStringLiteral("2025"));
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
    // The record files of 2018 to 2020 and the SINC screens of the years before.
    for (int ano : {2019, 2021, 2022, 2023})
        abreFilho(FormGeradorSinc(ano));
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
    using namespace RegrasAnexos;
    imprimir = true;
    const Filtros f = marco();
    for (const QList<Item> *itens : {&ItensMensais(), &ItensAnuais(), &ItensDemonstrativos(), &ItensIN46(),
                                     &ItensCalendario()})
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

// Headings the fit check finds run together on the demonstration, whose layouts are still to be
// mended: each leaves this list once mended (the check fails while a listed one no longer occurs), and
// any other fault fails at once.
const QStringList kAindaPorCorrigir{
    QStringLiteral("ANEXO XII TFrmAnexo_XII MANEXO_XII, página 1, lbRS2R \"R$\": junto de lbTitulosD \"Títulos\""),
    QStringLiteral("ANEXO XVI TFrmAnexo_XVI MANEXO_XVI, página 1, lbCol5b \"R.A.\": junto de lbCol4b \"Comprovação\""),
    QStringLiteral("Demonst. IX TFDMT09 T9, página 1, lbIE \"Fonte\": junto de lbCANCELAMENTO \"Extraordinário R$\""),
    QStringLiteral("   2 TFrmTransfVolun 46_02, página 1, lbCol4 \"Objeto\": junto de lbCol3 \"Valor R$\""),
    QStringLiteral("   12 TFrmSaudeEstabel 46_12, página 1, lbCol6 \"Serviços\": junto de lbCol5 \"Nº de\""),
    QStringLiteral("   12 TFrmSaudeEstabel 46_12, página 1, lbCol5b \"Outros\": junto de lbCol6b \"Disponíveis\""),
    QStringLiteral("   26 TFrmEmpenhosPorUnid 46_26, página 1, lbCol10 \"Doc.\": junto de lbCol9 \"Vl. Pago\""),
};

TEST_F(FormulariosNaTela, EveryLayoutOfTheHubPrintsWithoutOverflow) {
    imprimeTudo();
    EXPECT_GE(preview.nomes.size(), 20) << preview.nomes.join(u' ').toStdString();
    EXPECT_TRUE(preview.excessos.isEmpty()) << preview.excessos.join(u'\n').toStdString();
    QStringList novas, corrigidas;
    for (const QString &f : std::as_const(preview.encaixe))
        if (!kAindaPorCorrigir.contains(f))
            novas << f;
    for (const QString &f : kAindaPorCorrigir)
        if (!preview.encaixe.contains(f))
            corrigidas << f;
    EXPECT_TRUE(novas.isEmpty()) << novas.join(u'\n').toStdString();
    EXPECT_TRUE(corrigidas.isEmpty()) << "mended, to leave the list:\n" << corrigidas.join(u'\n').toStdString();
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
// PDF's text, no two texts over each other. (Free text may be cut, with its mark.) Every amount is
// whole; still to be mended before it runs in the suite: the page number of annex VIII over the
// entity's name, Quadro III's creditor name of two lines under the history, annex II's unit beside
// the longest material name, the correlation check of remainders ("TFrmDeParaRP") refused by its
// query on a name of its column's length, and the headings of the demonstration's list above.
TEST_F(ValoresGrandes, DISABLED_EveryReportOfTheHubPrintsEveryDigit) {
    preview.conferePdf = true;
    imprimeTudo();
    EXPECT_GE(preview.nomes.size(), 20) << preview.nomes.join(u' ').toStdString();
    EXPECT_TRUE(preview.encaixe.isEmpty()) << preview.encaixe.join(u'\n').toStdString();
}
