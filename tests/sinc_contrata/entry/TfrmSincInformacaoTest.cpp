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
        janela.reset();
        inst.reset();
        InstalacaoShell::Opcoes o;
        o.anoIni = ano;
        o.exercicio = QString::number(ano);
        o.seed = QStringLiteral(
            "INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', "
            "'12.345.678/0001-95');"
            "INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 20, 'MUNICIPIO VIZINHO', "
            "'06.111.222/0001-33');");
        inst = std::make_unique<InstalacaoShell>(o);
        inst->auxiliar(pe::FileVersion{8, 0, 0, 387});
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        RegistraSincContrata();
        janela = std::make_unique<TFrmPrincipalMA>(comMarcador());
        FrmPrincipalMA = janela.get();
        janela->FormCreate();
        janela->FormShow();
    }
    void TearDown() override {
        janela.reset();
        inst.reset();
    }

    // Clicks "Digitar Informações" and runs `acao` on the modal window it opens, which it then closes.
    QString digita(const std::function<void(TfrmSincInformacao &)> &acao) {
        QString classe;
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<TfrmSincInformacao *>(QApplication::activeModalWidget());
            if (!form)
                return;
            classe = QString::fromLatin1(form->metaObject()->className());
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

    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    std::unique_ptr<TFrmPrincipalMA> janela;
};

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
        EXPECT_FALSE(f.btnAddO->isEnabled());
        // The bound boxes: typed text reaches the procedure when the box is left.
        const auto digita = [&f](const char *coluna, const char *texto) {
            auto *e = qobject_cast<QLineEdit *>(f.caixa(QLatin1String(coluna)));
            ASSERT_NE(e, nullptr) << coluna;
            e->setText(QString::fromUtf8(texto));
            e->setModified(true);
            QFocusEvent saida(QEvent::FocusOut);
            QApplication::sendEvent(e, &saida);
        };
        const auto escolhe = [&f](const char *coluna, int indice) {
            auto *cb = qobject_cast<QComboBox *>(f.caixa(QLatin1String(coluna)));
            ASSERT_NE(cb, nullptr) << coluna;
            cb->setCurrentIndex(indice);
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
    });
    EXPECT_EQ(outra, QStringLiteral("TfrmSincInformacao2024"));
    EXPECT_EQ(
        inst->valor(QStringLiteral("select ID || '|' || VRINICIAL || '|' || VRFINAL || '|' || DTPUBL || '|' "
                                   "|| SIGILOSO from VESKO_PROCEDIMENTOS")),
        QStringLiteral("PE122025|1500.00|1250.50|2025-02-03|N"));
    EXPECT_EQ(inst->valor(QStringLiteral("select CODIF || PERFIL from VESKO_ORGAOS")), QStringLiteral("20G"));
    EXPECT_EQ(inst->valor(QStringLiteral("select CODIF || VENCEDOR || CLASSIFICA from VESKO_LICITANTES")),
              QStringLiteral("10S1"));
    EXPECT_EQ(inst->valor(QStringLiteral("select CODIF || '|' || TIPO || ESFERA from VESKO_SANCOES")),
              QStringLiteral("10|1M"));
}

TEST_F(DigitarInformacoes, Before2024TheOlderWindowOpens) {
    inicia(2022);
    const QString classe = digita([](TfrmSincInformacao &f) {
        EXPECT_EQ(f.caixa(QStringLiteral("ID_PNCP")), nullptr);
        EXPECT_EQ(f.caixa(QStringLiteral("SIGILOSO")), nullptr);
        EXPECT_FALSE(f.edOrdem->isVisibleTo(&f));
        EXPECT_EQ(qobject_cast<QComboBox *>(f.caixa(QStringLiteral("CODPROC")))->count(), 16);
    });
    EXPECT_EQ(classe, QStringLiteral("TfrmSincInformacao"));
}

} // namespace
