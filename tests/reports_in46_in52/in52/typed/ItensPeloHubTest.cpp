/*
 * Walks the hub's item list against the table of typed members, so the two cannot drift apart
 * unnoticed. A modal handler armed before the click works the form that opens, and control returns
 * to the loop once that form is cancelled. The form's class, the path in the global ArquivoCSV,
 * the last dialog text and the bytes on disk are then checked together. The demo installation, the
 * registration and the copied tables come before the hub is built.
 */
#include "reports_in46_in52/in52/typed/MembrosIN52.h"
#include "reports_in46_in52/in52/typed/TFrmIN52Digitado.h"

#include "app/RegistraPrograma.h"
#include "core/errors/TrataErros.h"
#include "core/modules/InstalacaoDemo.h"
#include "core/modules/PrincipalMA.h"
#include "reports_in46_in52/in52/PastaDadosIN52.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/TFrmAnexos.h"
#include "support/FakeDialogService.h"
#include "support/ModalWatch.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The demonstration's typed tables, as the demo tool leaves them in the fiscal year's data folder.
void copiaTabelasDaDemo() {
    const QString origem = vesko::test::dbScriptsDir() + QStringLiteral("/demo/typed/");
    const QString dados = RetornaCaminho(QStringLiteral("D"));
    // QFile::copy does not overwrite, so a table already in the data folder keeps its content.
    for (const QString &xml : QDir(origem).entryList({QStringLiteral("*.XML")}, QDir::Files))
        QFile::copy(origem + xml, dados + xml);
}

// On the demonstration database of 2025, with the program's own registration: the hub on its IN 52
// page with a folder typed into edCaminho opens each typed item of its list through its own table,
// "Importar" fills the inventories from the patrimony and the stockroom (kept by sector), and
// "Gerar Arquivo" writes each item's file into the folder.
TEST(ItensPeloHub, EveryTypedItemOpensFromTheHubAndWritesItsFileOnTheDemo) {
    vesko::test::FakeDialogService dialogos;
    vesko::test::InstalacaoDemo demo;
    ASSERT_TRUE(demo.erros.isEmpty()) << demo.erros.join(u'\n').toStdString();
    RegistraPrograma();
    copiaTabelasDaDemo();
    auto hub = std::make_unique<TFrmAnexos>();
    FrmAnexos = hub.get();
    hub->setTag(RegrasAnexos::IN52);
    hub->FormShow();
    QTemporaryDir saida;
    // The closing slash belongs to the typed folder; the path expected below is folder, slash and
    // code.
    hub->edCaminho->setText(saida.path() + u'/');

    int abertos = 0;
    const QList<RegrasAnexos::Item> &itens = RegrasAnexos::ItensIN52();
    // The index serves both lists: row i of List52 has to be entry i of ItensIN52, or the wrong
    // form would open.
    for (int i = 0; i < itens.size(); ++i) {
        const in52::MembroIN52 *m = in52::MembroDoCodigo(itens[i].coluna1.trimmed());
        if (!m)
            continue;
        SCOPED_TRACE(m->codigo.toStdString());
        EXPECT_EQ(itens[i].alvo, m->classe);
        QString classe;
        // Armed before the click because btnImprimirClick does not return while the modal form is
        // open; cancelling at the end of the handler lets it go on.
        vesko::test::quandoModalAbrir<TFrmIN52Digitado>([&classe](TFrmIN52Digitado &form) {
            classe = QString::fromLatin1(form.metaObject()->className());
            if (form.btnImportar)
                form.btnImportar->click();
            form.BtnImprimir->click();
            form.btncancelar->click();
        });
        hub->List52->setCurrentItem(hub->List52->topLevelItem(i));
        hub->List52Click();
        hub->btnImprimirClick();
        EXPECT_EQ(classe, m->classe);
        const QString arquivo = saida.path() + u'/' + m->codigo + QStringLiteral(".csv");
        EXPECT_EQ(ArquivoCSV, arquivo);
        EXPECT_EQ(dialogos.texts().last(), QStringLiteral("Arquivo Gerado Com Sucesso: ") + arquivo);
        const QByteArray bytes = in52test::le(arquivo);
        if (m->codigo == u"CAM04") {
            EXPECT_EQ(bytes, QByteArray("SAO JOSE DOS BABACUS|12|ESTRADA VICINAL\r\nBOA VISTA|27|RIO  BARCO\r\n"
                                        "CENTRO NOVO|5|MA020, ASFALTO\r\n"));
        } else if (m->codigo == u"CAM22") {
            // The literal is split after \xed because a hex escape takes in the hex digits that
            // follow, and the c of "culo" is one.
            EXPECT_EQ(bytes, QByteArray("Microcomputador|DISCRIMINAR|DOMINICAL|0|INSERVIVEL|10/02/2015\r\n"
                                        "Ve\xed""culo utilit\xe1rio placa ABC1D23|DISCRIMINAR|USO ESPECIAL|100000|"
                                        "EM USO BOM ESTADO|01/08/2023\r\n"
                                        "Mesa de reuni\xe3""o em madeira, 8 lugares|DISCRIMINAR|USO ESPECIAL|2400|"
                                        "EM USO BOM ESTADO|15/03/2021\r\n"));
        } else if (m->codigo == u"CAM23") {
            // PAPEL A4 comes twice because sectors are not merged: 279 for 10 and 167,4 for 6 are
            // both 27,9 a unit.
            EXPECT_EQ(bytes, QByteArray("    CANETA ESFEROGR\xc3\x81""FICA|4|64,75|SECRETARIA DE EDUCACAO\r\n"
                                        "    PAPEL A4|10|279|SECRETARIA DE EDUCACAO\r\n"
                                        "    \xc3\x81GUA SANIT\xc3\x81RIA|2|10,5|SECRETARIA DE SAUDE\r\n"
                                        "    PAPEL A4|6|167,4|SECRETARIA DE SAUDE\r\n"));
        } else if (m->codigo == u"CAM11" || m->codigo == u"CAM21") {
            // A placeholder has no line end, so the closing CR LF shows that records were written.
            EXPECT_TRUE(bytes.endsWith("\r\n")); // the demo's rows
        } else {
            EXPECT_EQ(bytes, m->placeholder.toLatin1());
        }
        ++abertos;
    }
    // Catches a member that the hub's list lacks, which the loop would pass over in silence.
    EXPECT_EQ(abertos, in52::MembrosIN52().size());
    hub.reset();
    FrmAnexos = nullptr;
}

} // namespace
