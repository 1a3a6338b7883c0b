// Escape on every lookup the program opens, as the program opens it: the lookup closes choosing
// nothing, whether it has a cancel button or only its confirm button, and wherever the focus is.
#include "ProgramaInstalado.h"

#include "core/lookups/TfrmPsqFornecedor.h"
#include "core/modules/FormRegistry.h"
#include "platform/ui/TForm.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vesko;

namespace {

const char *kSeed = R"(
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'PREFEITURA');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (5, 1);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES (1, '02', '01', '001', '0201001', 'GABINETE');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'RECURSOS ORDINÁRIOS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'TESOURO');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('500', 'NÃO VINCULADOS');
)";

// What Escape did to the lookup `abre` shows.
struct Escape {
    bool subiu = false;  // the lookup came up
    bool fechou = false; // ... and Escape closed it
};

// Once the lookup is up (shown by the window system, its modal run started), Escape is pressed on
// the control that has the focus, as the user presses it; a lookup that stays up is closed all the
// same, so that the run ends.
Escape escapeEm(const std::function<void()> &abre) {
    auto e = std::make_shared<Escape>();
    auto procura = std::make_shared<QTimer>();
    procura->setInterval(10);
    QObject::connect(procura.get(), &QTimer::timeout, [e, procura] {
        auto *form = qobject_cast<TForm *>(QApplication::activeModalWidget());
        if (!form || form->inherits("TFrmFundo") || !form->windowHandle() || !form->windowHandle()->isVisible())
            return;
        procura->stop();
        e->subiu = true;
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && form->isAncestorOf(foco) ? foco : form, Qt::Key_Escape);
        QPointer<TForm> ficou = form;
        e->fechou = !ficou || !ficou->isVisible();
        if (!e->fechou)
            QTimer::singleShot(0, [ficou] {
                if (ficou)
                    ficou->reject();
            });
    });
    procura->start();
    abre();
    procura->stop();
    return *e;
}

} // namespace

TEST(EscNasPesquisas, EveryLookupClosesOnEscapeChoosingNothing) {
    test::ProgramaInstalado programa(kSeed);
    ASSERT_TRUE(programa.erros.isEmpty()) << programa.erros.join(u'\n').toStdString();
    const struct {
        const char *classe;
        QVariantMap campos;
    } pesquisas[] = {
        {"TFrmPesquisaEmpresa", {}}, // "Definir a Unidade do Tesouro": a confirm button only
        {"TFrmPsqEntidade", {}},     // the registrations' entity box: a confirm button only
        {"TFrmEntidade", {}},
        {"TFLocalizaEmpGrupo", {}},
        {"TFLocalizaOrdenador", {}},
        {"TFrmPesquisaVinculo", {}},
        {"TFrmPesquisaFon",
         {{QStringLiteral("TABELA"), QStringLiteral("FONCODIGO")},
          {QStringLiteral("CAMPO"), QStringLiteral("FONCODIGO")},
          {QStringLiteral("SQL"), QStringLiteral("select FONCODIGO, FONCODIGODESC from FONCODIGO")}}},
        {"TfrmOpenDiretorio", {}},
    };
    for (const auto &p : pesquisas) {
        SCOPED_TRACE(p.classe);
        const QString classe = QString::fromLatin1(p.classe);
        ASSERT_TRUE(forms::isRegistered(classe));
        forms::FormResult r;
        const Escape e = escapeEm([&] { r = forms::openResultForm(classe, p.campos); });
        ASSERT_TRUE(e.subiu);
        EXPECT_TRUE(e.fechou);
        EXPECT_EQ(r.modalResult, TForm::mrCancel);
    }
    // The creditor lookup of the SINC-Contrata entry window.
    int resultado = TForm::mrNone;
    const Escape e = escapeEm([&] {
        TfrmPsqFornecedor form(QApplication::activeWindow());
        resultado = form.exec();
    });
    ASSERT_TRUE(e.subiu);
    EXPECT_TRUE(e.fechou);
    EXPECT_EQ(resultado, TForm::mrCancel);
}
