/*
 * Checks how typed tables are loaded, edited, saved as XML and written out as statement files,
 * first through the data module and then through the forms. DataModuleCreate opens the member's
 * table in the data folder, creating an empty one when there is none; Gravar stores it and
 * Imprimir writes the statement. The temporary data folder comes first, and arquivoDo is called
 * before a file is written. The form tests switch between a unit and the consolidated table and
 * look at the files on disk to see which table received the rows.
 */
#include "support/Caminhos.h"
#include "reports_in46_in52/in52/typed/MembrosIN52.h"
#include "reports_in46_in52/in52/typed/TDM_IN52Digitado.h"
#include "reports_in46_in52/in52/typed/TFrmIN52Digitado.h"

#include "core/modules/PrincipalMA.h"
#include "platform/data/DataPacketXml.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TField.h"
#include "platform/sys/IniFile.h"
#include "reports_in09/typed/TTabelaDigitada.h"
#include "reports_in46_in52/in52/PastaDadosIN52.h"
#include "support/FakeDialogService.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "reports_in09/common/GrupoOpcoes.h"

#include <gtest/gtest.h>

namespace {

using in52test::grava;
using in52test::le;
using vesko::test::FakeDialogService;
using vesko::ui::Button;

// Ends with a slash because folder and file names are appended to it directly.
const QString kGolden = vesko::test::testsDir("/reports_in46_in52/in52/golden/");

// Looks up a member that the test takes for granted. It throws on an unknown code because gtest's
// ASSERT macros cannot be used in a function that returns a value.
const in52::MembroIN52 &membro(const char *codigo) {
    const in52::MembroIN52 *m = in52::MembroDoCodigo(QString::fromLatin1(codigo));
    if (!m)
        throw std::runtime_error(codigo);
    return *m;
}

QString sucesso(const QString &caminho) {
    return QStringLiteral("Arquivo Gerado Com Sucesso: ") + caminho;
}

// One folder per member: its typed table as the user left it and the statement file the court must
// receive, worked out by hand from the member's record order, marks and the file rules.
TEST(ItensDigitadosGolden, EachMembersFileFollowsItsRecordRules) {
    // Together with the last loop this checks both directions: a folder whose name is no member's
    // code stops the test, and a member without a folder is reported by its code.
    QStringList vistos;
    for (const QString &codigo : QDir(kGolden).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        SCOPED_TRACE(codigo.toStdString());
        const in52::MembroIN52 *m = in52::MembroDoCodigo(codigo);
        ASSERT_NE(m, nullptr);
        vistos << codigo;
        in52test::PastaDadosIN52 pasta;
        FakeDialogService dialogos;
        const QString caso = kGolden + codigo + u'/';
        // The tables must be in place before DataModuleCreate, which would otherwise start an
        // empty one. QFile::copy does not overwrite, so it also fails if the fresh folder already
        // holds that name.
        for (const QString &xml : QDir(caso).entryList({QStringLiteral("*.XML")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(caso + xml, pasta.dados + xml));
        const QString esperado = caso + codigo + QStringLiteral(".csv");
        ASSERT_TRUE(QFileInfo::exists(esperado));

        TDM_IN52Digitado dm(*m);
        dm.DataModuleCreate();
        const QString arquivo = pasta.arquivoDo(codigo);
        dm.Imprimir();
        EXPECT_EQ(le(arquivo), le(esperado));
        EXPECT_EQ(dialogos.texts(), QStringList{sucesso(arquivo)});
    }
    for (const in52::MembroIN52 &m : in52::MembrosIN52())
        EXPECT_TRUE(vistos.contains(m.codigo)) << "no golden case for " << m.codigo.toStdString();
}

TEST(ItensDigitadosGolden, CAM11WritesTwentyEightFieldsBlockByBlock) {
    // trimmed takes off the line end so that the last field is clean. Splitting also shows that
    // the file holds a single record: two records of 28 fields would give 55 parts, because the
    // line break between them is no separator.
    const QList<QByteArray> campos = le(kGolden + QStringLiteral("CAM11/CAM11.csv")).trimmed().split('|');
    ASSERT_EQ(campos.size(), 28);
    EXPECT_EQ(campos[15], QByteArray("1700,5")); // VALOREFETIVO_1
    EXPECT_EQ(membro("CAM11").registro[15].nome, QStringLiteral("VALOREFETIVO_1"));
}

// The first opening creates the empty table file before anything is typed; its statement file is
// then the member's literal alone, without a line end.
TEST(ItensDigitados, AnEmptyTableWritesOnlyThePlaceholder) {
    // These texts are spelled out here and not taken from the members' placeholder, so a change
    // there shows up. The size check below makes a new member fail until its text is added.
    const QList<QPair<const char *, const char *>> literais = {
        {"CAM04", "0|0|0"},
        {"CAM05", "0|0|0|0|0|0|0"},
        {"CAM07", "0|0|02/01/2020|0,00|0,00"},
        {"CAM08", "0|0|0|0|0|0|0|0|0|0"},
        {"CAM09", "0|0|02/01/2020|0|0|0"},
        {"CAM10", "0|0|0|0|0|0|0|0"},
        {"CAM11", "0|0,00|0|0,00|0|0,00|0,00|0|0,00|0|0,00|0|0,00|0,00|0|0,00|0|0,00|0|0,00|0,00|0|0,00|0|0,00|0|"
                  "0,00|0,00"},
        {"CAM13", "0|0|02/01/2020|0|02/01/2020|0"},
        {"CAM14", "0|0|0|0|02/01/2020|0,00|0,00"},
        {"CAM15", "0|0|0|0,00|0,00"},
        {"CAM16", "0|02/01/2020|0|02/01/2020|0|0,00|0|0|0|0|0|0|0|0"},
        {"CAM17", "0000000-00.0000.0.00.0000|02/01/2020|0|0|02/01/2020|0,00"},
        {"CAM18", "0,00|0,00"},
        {"CAM19", "0|0|0,00|0,00|0,00"},
        {"CAM20", "0|0,00|0|0|0,00|02/01/2020"},
        {"CAM21", "0|0|0|0|0|0"},
        {"CAM22", "0|0|0|0,00|0|02/01/2020"},
        {"CAM23", "0|0|0,00|0"},
        {"CAM24", "01/2020|0|0|0,00|0,00|0|0"},
        {"BO05", "0,00|0,00|0,00|0,00"},
        {"D016", "0|0|02/01/2017|0|0,00|0,00|0,00|0,00|0|0,00"},
    };
    EXPECT_EQ(literais.size(), in52::MembrosIN52().size());
    for (const auto &[codigo, literal] : literais) {
        SCOPED_TRACE(codigo);
        in52test::PastaDadosIN52 pasta;
        FakeDialogService dialogos;
        const in52::MembroIN52 &m = membro(codigo);
        TDM_IN52Digitado dm(m);
        dm.DataModuleCreate();
        // The table's name comes from the member's arquivo, which can differ from the code: CAM07
        // keeps its rows in VESKOARO.XML. The file must exist before anything is saved, with one
        // column for each entry in campos.
        const QString tabela = pasta.dados + m.arquivo;
        ASSERT_TRUE(QFileInfo::exists(tabela));
        const vesko::data::DataPacket pacote = vesko::data::DataPacketXml::readFile(tabela);
        EXPECT_EQ(pacote.fields.Count(), m.campos.size());
        const QString arquivo = pasta.arquivoDo(QString::fromLatin1(codigo));
        dm.Imprimir();
        EXPECT_EQ(le(arquivo), QByteArray(literal));
    }
}

// Members are destroyed in reverse order and after the test body's locals, so the data folder and
// the dialog service outlive the forms and data modules that use them.
class ItemDigitado : public ::testing::Test {
protected:
    in52test::PastaDadosIN52 pasta;
    FakeDialogService dialogos;
};

// "Gerar Arquivo" writes the grid as it stands, a row still being typed included, and saves nothing;
// "&Ok" saves with its message and leaves the screen open.
TEST_F(ItemDigitado, TheFileTakesTheGridAsItStandsAndOkSavesWithoutClosing) {
    TFrmCAM04 form;
    form.show();
    auto &cds = form.dm().cdsDados();
    cds.Append();
    cds.FieldByName(u"POVOADO")->setValue(QStringLiteral("Vila Nova"));
    cds.FieldByName(u"DISTANCIA")->setValue(qint64(7));
    const QString arquivo = pasta.arquivoDo(QStringLiteral("CAM04"));
    // Takes the bytes of the saved table while the new row is still open, so the comparison after
    // the click shows that writing the statement did not touch it.
    const QByteArray vazia = le(pasta.dados + QStringLiteral("CAM04.XML"));
    form.BtnImprimir->click();
    // The row was never posted, yet it is written. The third field was not typed and leaves an
    // empty place after the last separator.
    EXPECT_EQ(le(arquivo), QByteArray("VILA NOVA|7|\r\n"));
    EXPECT_EQ(le(pasta.dados + QStringLiteral("CAM04.XML")), vazia); // not saved

    cds.Append();
    cds.FieldByName(u"POVOADO")->setValue(QStringLiteral("Outro"));
    form.btnOK->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogos.texts(), QStringList({sucesso(arquivo), QStringLiteral("Dados Salvos !")}));
    EXPECT_EQ(dialogos.shown.last().message.icon, vesko::ui::Icon::Warning);
    // A second data module reads the table from disk, so the count of 2 shows what &Ok stored,
    // including the row that was still open when it was clicked.
    TDM_IN52Digitado outra(membro("CAM04"));
    outra.DataModuleCreate();
    EXPECT_EQ(outra.cdsDados().RecordCount(), 2);
}

// A vehicle's RENAVAM has eleven digits today: typed into the grid it is taken and written whole,
// also into a table saved while the field held 32 bits (the court's largest, 99999999999, too).
TEST_F(ItemDigitado, CAM05TakesAnElevenDigitRenavamWholeInANewOrAnOldTable) {
    const QString tabela = pasta.dados + QStringLiteral("CAM05.XML");
    for (const bool antiga : {false, true}) {
        SCOPED_TRACE(antiga ? "old table" : "new table");
        // Both rounds use the same folder. Without this the second round would load the first
        // one's rows and the old table would never be built.
        QFile::remove(tabela);
        // An old table is made from a new one by changing the type of RENAVAM from i8 to i4. A
        // signed 32-bit field ends at 2147483647, below 12345678901, so loading must widen the
        // field or the value could not be held.
        if (antiga) {
            TDM_IN52Digitado nova(membro("CAM05"));
            nova.DataModuleCreate();
            QByteArray xml = le(tabela);
            const QByteArray campo = QByteArrayLiteral("attrname=\"RENAVAM\" fieldtype=\"i8\"");
            // replace does nothing when the text is not found, and the round would then pass
            // without having tested an old table.
            ASSERT_TRUE(xml.contains(campo)) << xml.toStdString();
            xml.replace(campo, QByteArrayLiteral("attrname=\"RENAVAM\" fieldtype=\"i4\""));
            // Opening with WriteOnly empties the file first. The QFile closes at the end of this
            // block, so the data is on disk before the next data module loads it.
            QFile f(tabela);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(xml);
        }
        TDM_IN52Digitado dm(membro("CAM05"));
        dm.DataModuleCreate();
        auto &cds = dm.cdsDados();
        for (const char *renavam : {"12345678901", "99999999999"}) {
            cds.Append();
            cds.FieldByName(u"UG")->setTyped(QStringLiteral("1"));
            EXPECT_NO_THROW(cds.FieldByName(u"RENAVAM")->setTyped(QString::fromLatin1(renavam)));
            cds.Post();
        }
        dm.Gravar();
        const QString arquivo = pasta.arquivoDo(QStringLiteral("CAM05"));
        // A fresh data module reads the table back, so the numbers have gone through the saved XML
        // before they reach the statement.
        TDM_IN52Digitado lida(membro("CAM05"));
        lida.DataModuleCreate();
        lida.Imprimir();
        EXPECT_EQ(le(arquivo), QByteArray("1||||||12345678901\r\n1||||||99999999999\r\n"));
    }
}

// D016 leaves the settings record and saves its table before writing; CAM04 leaves no record.
TEST_F(ItemDigitado, D016SavesItsTableAndTheSettingsRecordCAM04LeavesThemAlone) {
    // ULTIMO stands for settings written by something else. It must still be 9 after D016 adds its
    // own keys to the same section.
    grava(pasta.ini(), "[VESKO]\r\nULTIMO=9\r\n");
    TDM_IN52Digitado d016(membro("D016"));
    d016.DataModuleCreate();
    d016.cdsDados().Append();
    d016.cdsDados().FieldByName(u"TITULO")->setValue(QStringLiteral("Título"));
    const QString arquivo = pasta.arquivoDo(QStringLiteral("D016"));
    d016.Imprimir();
    // D016 keeps the case and the accent, with í as the single Latin-1 byte ED, where CAM04 turns
    // Vila Nova into VILA NOVA. The nine separators make ten fields.
    EXPECT_EQ(le(arquivo), QByteArray("T\xedtulo|||||||||\r\n"));
    // Gravar was not called and the row was still open, so finding it on disk shows that Imprimir
    // itself saved the table.
    TDM_IN52Digitado relida(membro("D016"));
    relida.DataModuleCreate();
    EXPECT_EQ(relida.cdsDados().RecordCount(), 1);

    TDM_IN52Digitado cam04(membro("CAM04"));
    cam04.DataModuleCreate();
    // The returned path is not needed here; the call is made for its effect on where Imprimir
    // writes. CAMINHO must still name the D016 file afterwards, which shows that CAM04 wrote no
    // record.
    pasta.arquivoDo(QStringLiteral("CAM04"));
    cam04.Imprimir();
    const vesko::IniFile ini(pasta.ini());
    EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), {}), arquivo);
    EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("REFERENCIA"), {}), QStringLiteral("ANUAL"));
    EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("ULTIMO"), {}), QStringLiteral("9"));
}

// A damaged table is reported and then neither saved over nor written as if it were empty.
TEST_F(ItemDigitado, ADamagedTableRefusesOkAndTheFile) {
    // The XML breaks off inside METADATA, so it cannot be read as a table.
    const QByteArray danificado = "<DATAPACKET Version=\"2.0\"><METADATA>";
    grava(pasta.dados + QStringLiteral("VESKOARO.XML"), danificado);
    TDM_IN52Digitado dm(membro("CAM07"));
    EXPECT_THROW(dm.DataModuleCreate(), vesko::data::DataPacketFileError);
    const QString arquivo = pasta.arquivoDo(QStringLiteral("CAM07"));
    // The failed load has to be remembered. If the data module went on with an empty table, Gravar
    // would replace the damaged file and Imprimir would write the placeholder as though nothing
    // had been typed.
    EXPECT_THROW(dm.Gravar(), vesko::data::DataPacketFileError);
    EXPECT_THROW(dm.Imprimir(), vesko::data::DataPacketFileError);
    EXPECT_EQ(le(pasta.dados + QStringLiteral("VESKOARO.XML")), danificado);
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(dialogos.texts().isEmpty());
}

// --- per entity ---------------------------------------------------------------------------------------

vesko::forms::FormResult unidade(const char *codlo, const char *nome, const char *codaudesp) {
    // Builds the answer of the unit chooser without opening it. CODLO goes into the table's file
    // name, while CODAUDESP is the number that CAM21 shows on the form.
    vesko::forms::FormResult r;
    r.modalResult = 1;
    r.values = {{"CODLO", QString::fromLatin1(codlo)}, {"NOME", QString::fromUtf8(nome)},
                {"CODAUDESP", QString::fromLatin1(codaudesp)}};
    return r;
}

// Adds a posted row that is not yet on disk, so the form counts it as an unsaved change until &Ok
// is clicked.
void linha(TFrmIN52Digitado &form, const char *campo, const QString &valor) {
    auto &cds = form.dm().cdsDados();
    cds.Append();
    cds.FieldByName(QString::fromLatin1(campo))->setValue(valor);
    cds.Post();
}

// Counts the rows in the saved file, whatever the open form shows.
int linhasNoArquivo(const QString &caminho) {
    return int(vesko::data::DataPacketXml::readFile(caminho).rows.size());
}

TEST_F(ItemDigitado, CAM21KeepsOneTablePerUnitAndTheConsolidatedOne) {
    TFrmCAM21 form;
    form.show();
    EXPECT_FALSE(form.GroupBox6->isVisible());
    EXPECT_TRUE(QFileInfo::exists(pasta.dados + QStringLiteral("CAM21.XML")));
    form.REntidade->item(0)->click();
    EXPECT_TRUE(form.GroupBox6->isVisible());
    // The blanks around the code are trimmed, so the unit's table becomes CAM21 + 0201 =
    // CAM210201.XML.
    form.AplicaEntidade(unidade(" 0201 ", "SECRETARIA DE SAÚDE", "1234"));
    EXPECT_EQ(form.dm().CODENT, QStringLiteral("0201"));
    EXPECT_EQ(form.edEntidade->text(), QStringLiteral("1234"));
    EXPECT_EQ(form.lblEntidade->text(), QStringLiteral("SECRETARIA DE SAÚDE"));
    linha(form, "DELIBERACAO", QStringLiteral("D1"));
    form.btnOK->click();
    EXPECT_EQ(linhasNoArquivo(pasta.dados + QStringLiteral("CAM210201.XML")), 1);
    const QByteArray daUnidade = le(pasta.dados + QStringLiteral("CAM210201.XML"));

    // Given a value beforehand so that its clearing by the consolidated option can be seen.
    CodEmpresa = QStringLiteral("7");
    form.REntidade->item(1)->click();
    EXPECT_TRUE(CodEmpresa.isEmpty());
    EXPECT_TRUE(form.dm().CODENT.isEmpty());
    EXPECT_EQ(form.dm().cdsDados().RecordCount(), 0);
    linha(form, "DELIBERACAO", QStringLiteral("C1"));
    linha(form, "DELIBERACAO", QStringLiteral("C2"));
    form.btnOK->click();
    EXPECT_EQ(linhasNoArquivo(pasta.dados + QStringLiteral("CAM21.XML")), 2);
    EXPECT_EQ(le(pasta.dados + QStringLiteral("CAM210201.XML")), daUnidade);
}

// Once a unit was chosen, "Consolidado" shows and saves the consolidated table, never the unit's rows
// under the municipality's name.
TEST_F(ItemDigitado, CAM22AndCAM24ConsolidatedAfterAUnitLoadsTheConsolidatedTable) {
    for (const char *codigo : {"CAM22", "CAM24"}) {
        SCOPED_TRACE(codigo);
        TFrmIN52Digitado form(membro(codigo));
        form.show();
        form.REntidade->item(0)->click();
        form.AplicaEntidade(unidade("0301", "EDUCAÇÃO", "55"));
        // The code is wrapped in a QByteArray to compare its characters; == on two char pointers
        // would compare addresses.
        const char *campo = QByteArray(codigo) == "CAM22" ? "IDENTIFICACAO" : "FOLHA";
        linha(form, campo, QStringLiteral("da unidade"));
        form.btnOK->click();
        form.REntidade->item(1)->click();
        EXPECT_EQ(form.dm().cdsDados().RecordCount(), 0);
        const QString arquivo = pasta.arquivoDo(QString::fromLatin1(codigo));
        form.BtnImprimir->click();
        // The consolidated table has no rows yet, so the placeholder comes out. The unit's row in
        // this file would mean that the switch had kept the old table.
        EXPECT_EQ(le(arquivo), membro(codigo).placeholder.toLatin1());
        linha(form, campo, QStringLiteral("consolidado"));
        form.btnOK->click();
        EXPECT_EQ(linhasNoArquivo(pasta.dados + QString::fromLatin1(codigo) + QStringLiteral(".XML")), 1);
        EXPECT_EQ(linhasNoArquivo(pasta.dados + QString::fromLatin1(codigo) + QStringLiteral("0301.XML")), 1);
    }
}

// Loading another table with unsaved rows asks first: Yes saves them where they belong, No drops
// them, Cancel keeps the table and the choice.
TEST_F(ItemDigitado, UnsavedRowsAreSavedDroppedOrKeptBeforeAnotherTableLoads) {
    const QString unidade0201 = pasta.dados + QStringLiteral("CAM210201.XML");
    TFrmCAM21 form;
    form.show();
    form.REntidade->item(0)->click();
    EXPECT_TRUE(dialogos.shown.isEmpty()); // nothing changed: no question

    form.AplicaEntidade(unidade("0201", "SAÚDE", "1"));
    linha(form, "DELIBERACAO", QStringLiteral("pendente"));
    // The reply is set before the click because the question is asked and answered inside it.
    // Cancel must undo the option already clicked, so the index returns to 0 and the row stays.
    dialogos.answer(Button::Cancel);
    form.REntidade->item(1)->click();
    EXPECT_EQ(form.REntidade->ItemIndex(), 0);
    EXPECT_TRUE(form.GroupBox6->isVisible());
    EXPECT_EQ(form.dm().CODENT, QStringLiteral("0201"));
    EXPECT_EQ(form.dm().cdsDados().RecordCount(), 1);

    dialogos.answer(Button::No);
    form.REntidade->item(1)->click();
    EXPECT_EQ(form.REntidade->ItemIndex(), 1);
    // The unit's file exists from the moment the unit was chosen; 0 rows means that the dropped
    // row was never saved.
    EXPECT_EQ(linhasNoArquivo(unidade0201), 0);

    form.REntidade->item(0)->click();
    form.AplicaEntidade(unidade("0201", "SAÚDE", "1"));
    linha(form, "DELIBERACAO", QStringLiteral("salva"));
    dialogos.answer(Button::Yes);
    // The row belongs to 0201, so Yes has to save it before CODENT changes to 0202; otherwise it
    // would end up in the wrong unit's table.
    form.AplicaEntidade(unidade("0202", "OBRAS", "2"));
    EXPECT_EQ(linhasNoArquivo(unidade0201), 1);
    EXPECT_EQ(form.dm().CODENT, QStringLiteral("0202"));
    int perguntas = 0;
    // Counts the dialogs that offer Cancel, which tells the question from other messages. Three of
    // them match the three replies, so switching without changes asked nothing.
    for (const auto &s : dialogos.shown)
        perguntas += s.message.buttons.contains(Button::Cancel) ? 1 : 0;
    EXPECT_EQ(perguntas, 3);
}

// A code from the database becomes part of a file name: one that could leave the data folder is
// refused, and the current table stays.
TEST_F(ItemDigitado, AUnitCodeThatCouldLeaveTheDataFolderIsRefused) {
    // Besides the slash and the backslash, two dots in a row are refused even inside a name, as in
    // x..y.
    for (const char *codigo : {"02/01", "..", "0\\2", "x..y"}) {
        SCOPED_TRACE(codigo);
        dialogos.shown.clear();
        TFrmCAM24 form;
        form.show();
        form.REntidade->item(0)->click();
        form.AplicaEntidade(unidade(codigo, "X", "1"));
        ASSERT_EQ(dialogos.texts().size(), 1);
        EXPECT_EQ(dialogos.shown[0].message.icon, vesko::ui::Icon::Warning);
        EXPECT_TRUE(form.dm().CODENT.isEmpty());
        EXPECT_TRUE(form.edEntidade->text().isEmpty());
    }
    // After the four tries the folder holds just the consolidated table that the form creates on
    // opening, and no file has turned up in base either.
    EXPECT_EQ(QDir(pasta.dados).entryList(QDir::Files), QStringList{QStringLiteral("CAM24.XML")});
    EXPECT_EQ(QDir(pasta.tmp.path() + QStringLiteral("/base")).entryList(QDir::Files), QStringList());
}

TEST_F(ItemDigitado, EntityModeWithoutACodeWritesNothing) {
    for (const char *codigo : {"CAM21", "BO05"}) {
        SCOPED_TRACE(codigo);
        dialogos.shown.clear();
        TFrmIN52Digitado form(membro(codigo));
        form.show();
        form.REntidade->item(0)->click();
        // Blanks count as no code, so the check cannot be passed by typing spaces.
        form.edEntidade->setText(QStringLiteral("   "));
        const QString arquivo = pasta.arquivoDo(QString::fromLatin1(codigo));
        form.BtnImprimir->click();
        EXPECT_FALSE(QFileInfo::exists(arquivo));
        EXPECT_EQ(dialogos.texts(),
                  QStringList{QByteArray(codigo) == "BO05"
                                  ? QStringLiteral("Escolhendo filtrar por entidade, é obrigatório informar o número da mesma!")
                                  : QStringLiteral("Escolhendo a opção por entidade, é obrigatório informar o número da mesma!")});
        // The same target is written once the consolidated option is chosen, so the refusal came
        // from the entity option and not from the path.
        form.REntidade->item(1)->click();
        form.BtnImprimir->click();
        EXPECT_TRUE(QFileInfo::exists(arquivo));
    }
}

// BO05 takes the entity only from "&Confirmar" (Tag 2) of the chooser.
TEST_F(ItemDigitado, BO05ChangesEntityOnlyWhenTheChooserConfirms) {
    TFrmBO05 form;
    form.show();
    EXPECT_TRUE(QFileInfo::exists(pasta.dados + QStringLiteral("BO05.XML")));
    form.REntidade->item(0)->click();
    vesko::forms::FormResult r;
    r.values = {{"EMPRESA", QStringLiteral("2")}, {"NOME", QStringLiteral("CÂMARA")}};
    // With any of these tags the values are ignored although EMPRESA and NOME are filled in, and
    // no BO052.XML appears. Tag 2 then applies the same result.
    for (int tag : {3, 4, 0}) {
        r.tag = tag;
        form.AplicaEntidade(r);
        EXPECT_TRUE(form.dm().CODENT.isEmpty()) << tag;
        EXPECT_TRUE(form.edEntidade->text().isEmpty()) << tag;
    }
    EXPECT_FALSE(QFileInfo::exists(pasta.dados + QStringLiteral("BO052.XML")));
    r.tag = 2;
    form.AplicaEntidade(r);
    EXPECT_EQ(form.dm().CODENT, QStringLiteral("2"));
    EXPECT_EQ(form.edEntidade->text(), QStringLiteral("2"));
    EXPECT_EQ(form.lblEntidade->text(), QStringLiteral("CÂMARA    "));
    EXPECT_TRUE(QFileInfo::exists(pasta.dados + QStringLiteral("BO052.XML")));
}

// CAM23 keeps one table: a unit only names the entity the import reads (the global entity).
TEST_F(ItemDigitado, CAM23ShowsTheSameTableForEveryUnitAndSetsTheGlobalEntity) {
    TFrmCAM23 form;
    form.show();
    form.REntidade->item(0)->click();
    linha(form, "IDENTIFICACAO", QStringLiteral("Papel"));
    form.btnOK->click();
    for (const char *codlo : {"0201", "0305"}) {
        // The row was saved before, so changing units asks nothing. Unlike CAM21, the form shows
        // CODLO, not CODAUDESP, and CODENT stays empty, which keeps the file name CAM23.XML.
        form.AplicaEntidade(unidade(codlo, "UNIDADE", "9"));
        EXPECT_EQ(form.dm().cdsDados().RecordCount(), 1);
        EXPECT_EQ(CodEmpresa, QString::fromLatin1(codlo));
        EXPECT_EQ(NomeEmpresa, QStringLiteral("UNIDADE"));
        EXPECT_EQ(form.edEntidade->text(), QString::fromLatin1(codlo));
        EXPECT_TRUE(form.dm().CODENT.isEmpty());
    }
    EXPECT_EQ(QDir(pasta.dados).entryList({QStringLiteral("CAM23*")}, QDir::Files),
              QStringList{QStringLiteral("CAM23.XML")});
    // These globals outlive the fixture, and a later test would otherwise start with unit 0305
    // chosen.
    CodEmpresa.clear();
    NomeEmpresa.clear();
}

} // namespace
