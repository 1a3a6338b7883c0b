/*
 * Drives the window for typing procurement procedures through the real main window, as a user
 * would. The fixture builds an installation for a chosen year, registers the module and shows the
 * main window. `digita` then clicks the menu button and runs a test's steps inside the modal
 * window before closing it. The tests simulate typing, choosing and clicking there, and check both
 * the state of the widgets and the rows read back with SQL. The year decides which window class
 * opens, and a recording dialog service shows whether a message appeared.
 */
#include "shell/InstalacaoShell.h"

#include "shell/main/TFrmPrincipalMA.h"
#include "sinc_contrata/RegistraSincContrata.h"
#include "sinc_contrata/entry/TfrmSincInformacao.h"

#include "platform/ui/DataSetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

QStringList comMarcador() {
    return {QStringLiteral("vesko"), QStringLiteral("/QUVA"), QStringLiteral("joao"),
            QStringLiteral("João Silva")};
}

// The main window of an installation of the year, with the program's own SINC-Contrata registration.
class DigitarInformacoes : public ::testing::Test {
protected:
    void inicia(int ano) {
        // The old window goes before the installation it ran on; the same order is kept in
        // `TearDown`.
        janela.reset();
        inst.reset();
        InstalacaoShell::Opcoes o;
        o.anoIni = ano;
        o.exercicio = QString::number(ano);
        // Two suppliers for the detail rows: the first test enters code 20 as the participating
        // body and code 10 as both bidder and sanctioned party.
        o.seed = QStringLiteral(
            "INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', "
            "'12.345.678/0001-95');"
            "INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 20, 'MUNICIPIO VIZINHO', "
            "'06.111.222/0001-33');");
        inst = std::make_unique<InstalacaoShell>(o);
        inst->auxiliar(pe::FileVersion{8, 0, 0, 387});
        // An empty result counts as success; registration and the main window come only after it.
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        RegistraSincContrata();
        janela = std::make_unique<TFrmPrincipalMA>(comMarcador());
        // The global only points at the window; `janela` keeps the ownership.
        FrmPrincipalMA = janela.get();
        janela->FormCreate();
        janela->FormShow();
    }
    // Explicit resets destroy the window and then the installation while `fake` still exists.
    void TearDown() override {
        janela.reset();
        inst.reset();
    }

    // Clicks "Digitar Informações" and runs `acao` on the modal window it opens, which it then closes.
    QString digita(const std::function<void(TfrmSincInformacao &)> &acao) {
        // Stays empty when the active modal window is not a `TfrmSincInformacao`, so a test
        // comparing the class name fails instead of passing without having run its steps.
        QString classe;
        // Queued before the click because a modal window holds `click()` until it closes; the zero
        // timer fires inside that window's own event loop.
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<TfrmSincInformacao *>(QApplication::activeModalWidget());
            if (!form)
                return;
            // The meta-object gives the class actually created, so a derived window is told apart
            // although the cast is to the base class.
            classe = QString::fromLatin1(form->metaObject()->className());
            // An exception must not travel through Qt's event loop. Turning it into a test failure
            // also lets execution reach the exit button, without which the modal loop would keep
            // the test waiting.
            try {
                acao(*form);
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
            form->btnSair->click();
        });
        janela->botao(QStringLiteral("sbContrataDigitar"))->click();
        return classe;
    }

    // Records the messages shown, so tests can count and read them without a real dialog blocking
    // the run. Declared first, it is destroyed last.
    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    std::unique_ptr<TFrmPrincipalMA> janela;
};

// Works in two stages: the procedure is inserted and saved first, then reopened for change to add
// its detail rows. A second window then proves that the data came from the database and not from
// the first window's state.
TEST_F(DigitarInformacoes, From2024TypesAProcedureWithItsBodyBidderAndSanction) {
    inicia(2025);
    const QString classe = digita([](TfrmSincInformacao &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("SINC - CONTRATA"));
        EXPECT_EQ(f.pTitulo->text(), QStringLiteral("   Informações - SINC - CONTRATA"));
        EXPECT_FALSE(f.btnConfirmar->isEnabled());
        int visiveis = 0;
        for (const ui::GridColumn &c : f.DBGrid1->columns())
            visiveis += c.visible ? 1 : 0;
        EXPECT_EQ(visiveis, 23);
        f.btnInserir->click();
        EXPECT_TRUE(f.caixa(QStringLiteral("EMPRESA"))->isEnabled());
        // Detail rows cannot be added while the procedure is still being inserted; the same button
        // is enabled further down, once the saved procedure is being changed.
        EXPECT_FALSE(f.btnAddO->isEnabled());
        // The bound boxes: typed text reaches the procedure when the box is left.
        const auto digita = [&f](const char *coluna, const char *texto) {
            auto *e = qobject_cast<QLineEdit *>(f.caixa(QLatin1String(coluna)));
            ASSERT_NE(e, nullptr) << coluna;
            e->setText(QString::fromUtf8(texto));
            // `setText` clears the modified flag, which real typing would set, so it is raised by
            // hand before the box is left.
            e->setModified(true);
            // The event is sent directly, without depending on real keyboard focus, and
            // `sendEvent` is synchronous, so the box has handled it when the helper returns.
            QFocusEvent saida(QEvent::FocusOut);
            QApplication::sendEvent(e, &saida);
        };
        const auto escolhe = [&f](const char *coluna, int indice) {
            auto *cb = qobject_cast<QComboBox *>(f.caixa(QLatin1String(coluna)));
            ASSERT_NE(cb, nullptr) << coluna;
            cb->setCurrentIndex(indice);
            // `setCurrentIndex` does not emit `activated`, which Qt reserves for a user's choice,
            // so the signal is emitted here.
            emit cb->activated(indice);
        };
        digita("EMPRESA", "1");
        escolhe("CODPROC", 9); // PE
        digita("NUMEDITAL", "12");
        digita("ANOEDITAL", "2025");
        digita("DTPUBL", "03/02/2025");
        digita("ID", "PE122025");
        digita("NUMPROC", "88");
        digita("ANOPROC", "2025");
        escolhe("CRITERIO", 0);
        digita("DTSESSAO", "10/02/2025");
        digita("VRINICIAL", "1.500,00");
        digita("PREGAO", "COMPRASNET");
        digita("NUMATA", "3");
        digita("ANOATA", "2025");
        escolhe("RESULT", 0);
        digita("DTRES", "20/02/2025");
        digita("VRFINAL", "1.250,50");
        f.btnConfirmar->click();
        EXPECT_FALSE(f.btnConfirmar->isEnabled()) << "saved, back to browse mode";

        f.btnAlterar->click();
        ASSERT_TRUE(f.btnAddO->isEnabled());
        f.edOrgao->setText(QStringLiteral("20"));
        f.cbPerfil->setCurrentIndex(0);
        f.btnAddO->click();
        f.edLicitante->setText(QStringLiteral("10"));
        f.edOrdem->setText(QStringLiteral("1"));
        f.chVencedor->setChecked(true);
        f.btnAddL->click();
        f.edSancionado->setText(QStringLiteral("10"));
        f.cbTipoSancao->setCurrentIndex(0);
        f.cbEsfera->setCurrentIndex(0);
        f.edLeiSancao->setText(QStringLiteral("14133"));
        f.edAnoLeiSancao->setText(QStringLiteral("2021"));
        f.edNotificacao->setText(QStringLiteral("01/03/2025"));
        f.btnAddS->click();
        // Cancelling the change does not take back the three detail rows: the second window still
        // finds one of each.
        f.btnCancelar->click();
    });
    EXPECT_EQ(classe, QStringLiteral("TfrmSincInformacao2024"));
    EXPECT_EQ(fake.texts(), QStringList{});

    // A new window finds them.
    const QString outra = digita([](TfrmSincInformacao &f) {
        EXPECT_EQ(f.logica().cdsProcedimentos.RecordCount(), 1);
        EXPECT_EQ(f.DBGridOrgaos->model()->rowCount(), 1);
        EXPECT_EQ(f.DBGridLicitantes->model()->rowCount(), 1);
        EXPECT_EQ(f.DBGridSancoes->model()->rowCount(), 1);
        // Amounts read as money while browsing, and as the plain number to type over while changing.
        auto *valor = qobject_cast<QLineEdit *>(f.caixa(QStringLiteral("VRINICIAL")));
        EXPECT_EQ(valor->text(), QStringLiteral("1.500,00"));
        f.btnAlterar->click();
        EXPECT_EQ(valor->text(), QStringLiteral("1500,00"));
        f.btnCancelar->click();
        EXPECT_EQ(valor->text(), QStringLiteral("1.500,00"));
        EXPECT_EQ(valor->cursorPosition(), 0); // a long text shows from its start
    });
    EXPECT_EQ(outra, QStringLiteral("TfrmSincInformacao2024"));
    // Follows the typed text into the table: 1.500,00 becomes 1500.00, and 03/02/2025 is read day
    // first as 2025-02-03. SIGILOSO was never touched and is stored as N.
    EXPECT_EQ(
        inst->valor(QStringLiteral("select ID || '|' || VRINICIAL || '|' || VRFINAL || '|' || DTPUBL || '|' "
                                   "|| SIGILOSO from VESKO_PROCEDIMENTOS")),
        QStringLiteral("PE122025|1500.00|1250.50|2025-02-03|N"));
    // The first profile in the list is stored as G.
    EXPECT_EQ(inst->valor(QStringLiteral("select CODIF || PERFIL from VESKO_ORGAOS")), QStringLiteral("20G"));
    // The ticked winner box is stored as S, followed by the typed order 1.
    EXPECT_EQ(inst->valor(QStringLiteral("select CODIF || VENCEDOR || CLASSIFICA from VESKO_LICITANTES")),
              QStringLiteral("10S1"));
    // Index 0 in the two sanction lists is stored as type 1 and sphere M.
    EXPECT_EQ(inst->valor(QStringLiteral("select CODIF || '|' || TIPO || ESFERA from VESKO_SANCOES")),
              QStringLiteral("10|1M"));
}

TEST_F(DigitarInformacoes, Before2024TheOlderWindowOpens) {
    inicia(2022);
    const QString classe = digita([](TfrmSincInformacao &f) {
        // `caixa` answers null for a column that has no box in this window.
        EXPECT_EQ(f.caixa(QStringLiteral("ID_PNCP")), nullptr);
        EXPECT_EQ(f.caixa(QStringLiteral("SIGILOSO")), nullptr);
        // `isVisibleTo` asks whether the box itself is hidden within the form, whatever the form's
        // own visibility.
        EXPECT_FALSE(f.edOrdem->isVisibleTo(&f));
        EXPECT_EQ(qobject_cast<QComboBox *>(f.caixa(QStringLiteral("CODPROC")))->count(), 16);
    });
    EXPECT_EQ(classe, QStringLiteral("TfrmSincInformacao"));
}

// What the user types in the procedure's boxes is read the Brazilian way or refused with a message;
// nothing is cut or changed on its way to the table: amounts with thousands groups, boxes no longer
// than their columns, characters the WIN1252 database cannot hold refused at the box.
TEST_F(DigitarInformacoes, TypedBoxesStoreWhatWasMeantOrRefuseItWithAMessage) {
    inicia(2025);
    digita([this](TfrmSincInformacao &f) {
        f.btnInserir->click();
        // Uses `EXPECT_NE` because the fatal `ASSERT_` macros need a function returning void, and
        // this one returns the box.
        const auto caixa = [&f](const char *coluna) {
            auto *e = qobject_cast<QLineEdit *>(f.caixa(QLatin1String(coluna)));
            EXPECT_NE(e, nullptr) << coluna;
            return e;
        };
        const auto digita = [&](const char *coluna, const QString &texto) {
            QLineEdit *e = caixa(coluna);
            e->setText(texto);
            e->setModified(true);
            QFocusEvent saida(QEvent::FocusOut);
            QApplication::sendEvent(e, &saida);
        };
        // Reads the dataset's field directly, so the effect of leaving a box can be checked before
        // anything is saved.
        const auto campo = [&f](const char *coluna) {
            return f.logica().cdsProcedimentos.FieldByName(QString::fromLatin1(coluna));
        };
        // A text longer than its column is refused with a message when the box is left, never cut.
        const std::pair<const char *, int> limites[] = {
            {"NUMATA", 10}, {"ID", 20}, {"NUMPROC", 20}, {"PREGAO", 100}, {"OBJETO", 400}};
        for (const auto &[coluna, tamanho] : limites) {
            const qsizetype antes = fake.shown.size();
            // One character over the limit: NUMATA holds 10, so eleven are typed.
            digita(coluna, QString(tamanho + 1, u'7'));
            EXPECT_EQ(caixa(coluna)->text().size(), tamanho + 1) << coluna;
            EXPECT_EQ(fake.shown.size(), antes + 1) << coluna;
            EXPECT_TRUE(campo(coluna)->IsNull()) << coluna;
            caixa(coluna)->clear();
        }
        // Drops the expected length messages, so the later counts start from zero.
        fake.shown.clear();

        const auto escolhe = [&f](const char *coluna, int indice) {
            auto *cb = qobject_cast<QComboBox *>(f.caixa(QLatin1String(coluna)));
            ASSERT_NE(cb, nullptr) << coluna;
            cb->setCurrentIndex(indice);
            emit cb->activated(indice);
        };
        digita("EMPRESA", QStringLiteral("1"));
        escolhe("CODPROC", 9); // PE
        digita("NUMEDITAL", QStringLiteral("12"));
        digita("ANOEDITAL", QStringLiteral("2025"));
        digita("DTPUBL", QStringLiteral("03/02/2025"));
        digita("ID", QStringLiteral("PE122025"));
        digita("NUMPROC", QStringLiteral("88"));
        digita("ANOPROC", QStringLiteral("2025"));
        escolhe("CRITERIO", 0);
        digita("DTSESSAO", QStringLiteral("10/02/2025"));
        digita("PREGAO", QStringLiteral("COMPRASNET"));
        // Exactly ten characters, the longest NUMATA that is accepted.
        digita("NUMATA", QStringLiteral("1234567890"));
        digita("ANOATA", QStringLiteral("2025"));
        escolhe("RESULT", 0);
        digita("DTRES", QStringLiteral("20/02/2025"));
        // A dot followed by three digits groups thousands: this is 1500, not 1.5.
        digita("VRINICIAL", QStringLiteral("1.500"));
        EXPECT_EQ(campo("VRINICIAL")->AsCurrency(), Currency::fromInt(1500));
        digita("VRFINAL", QStringLiteral("1.250,5"));
        EXPECT_EQ(campo("VRFINAL")->AsCurrency(), *Currency::parse(u"1250.5"));
        EXPECT_EQ(fake.texts(), QStringList{});

        struct Recusa {
            const char *coluna;
            QString texto;
            const char *mensagem;
        };
        // Each entry pairs a text with a fragment of the message expected. For instance, 2.25
        // fails because its dot is not followed by a group of three digits, and 1.500,255 because
        // it has three decimals where the field keeps two.
        const Recusa recusas[] = {
            {"VRINICIAL", QStringLiteral("2.25"), "'2.25' não é um número válido"},
            {"VRINICIAL", QStringLiteral("1.500,255"), "tem mais casas decimais do que o campo guarda (2)"},
            {"VRFINAL", QStringLiteral("7x"), "'7x' não é um número válido"},
            {"ANOATA", QStringLiteral("2.025,5"), "'2.025,5' não é um número inteiro válido"},
            {"DTPUBL", QStringLiteral("31/02/2025"), "'31/02/2025' não é uma data válida"},
            {"OBJETO", QStringLiteral("Compra\u2028de papel"), "(U+2028), que o banco de dados não consegue guardar"},
            {"PREGAO", QStringLiteral("Sistema ") + QString::fromUcs4(U"\U0001F600"),
             "(U+1F600), que o banco de dados não consegue guardar"},
        };
        for (const Recusa &r : recusas) {
            SCOPED_TRACE(r.coluna);
            const vesko::data::Value antes = campo(r.coluna)->AsValue();
            const QString anterior = caixa(r.coluna)->text();
            const qsizetype mensagens = fake.texts().size();
            digita(r.coluna, r.texto);
            // Fatal, because the next check reads the last message in the list.
            ASSERT_EQ(fake.texts().size(), mensagens + 1);
            EXPECT_TRUE(fake.texts().last().contains(QString::fromUtf8(r.mensagem)))
                << fake.texts().last().toStdString();
            EXPECT_EQ(campo(r.coluna)->AsValue(), antes);
            EXPECT_EQ(caixa(r.coluna)->text(), r.texto); // the text stays for the user to correct
            // Retyping the earlier text puts the box back in agreement with its field, so the save
            // below is not disturbed by the refused entry.
            digita(r.coluna, anterior);
            EXPECT_EQ(campo(r.coluna)->AsValue(), antes);
        }
        // One message per refusal in total, which also proves that restoring the earlier texts
        // raised none.
        EXPECT_EQ(fake.texts().size(), std::size(recusas)) << fake.texts().join(u'\n').toStdString();
        f.btnConfirmar->click();
        EXPECT_FALSE(f.btnConfirmar->isEnabled()) << "saved, back to browse mode";
        // The browse grid shows the amounts in their display format.
        const QAbstractItemModel *m = f.DBGrid1->model();
        const int coluna = f.DBGrid1->dataSetModel()->columnOf(u"VRFINAL");
        ASSERT_GE(coluna, 0);
        EXPECT_EQ(m->index(0, coluna).data().toString(), QStringLiteral("1.250,50"));
    });
    // None of the refused texts reached the table. OBJETO is still null, and `coalesce` is needed
    // because concatenating a null would make the whole result null.
    EXPECT_EQ(inst->valor(QStringLiteral("select VRINICIAL || '|' || VRFINAL || '|' || NUMATA || '|' || PREGAO "
                                         "|| '|' || coalesce(OBJETO, '-') from VESKO_PROCEDIMENTOS")),
              QStringLiteral("1500.00|1250.50|1234567890|COMPRASNET|-"));
}

} // namespace
