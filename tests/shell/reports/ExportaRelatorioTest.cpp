/*
 * Checks the rules for exporting a dataset to a CSV file: the order of VerificaExportacao's
 * refusals, then the bytes ExportaRelatorio writes and its refusal to overwrite. Both functions
 * answer with a message, which the tests compare in full. The fixture gives each test a fresh
 * two-column dataset and its own temporary folder.
 */
#include "shell/reports/ExportaRelatorio.h"

#include "core/modules/TDM.h"
#include "platform/data/TClientDataSet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vesko;

namespace {

class ExportaRelatorioRegras : public ::testing::Test {
protected:
    ExportaRelatorioRegras() {
        lista.FieldDefs().Add(QStringLiteral("codigo_programa"), data::FieldType::String, 10);
        lista.FieldDefs().Add(QStringLiteral("descricao_programa"), data::FieldType::String, 60);
        lista.CreateDataSet();
    }
    // Returns an empty array when the file can't be opened, so a missing export shows up as a
    // content mismatch.
    QByteArray le(const QString &nome) {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir tmp;
    data::TClientDataSet lista{QStringLiteral("cdsLista")};
    TDM dm;
};

TEST_F(ExportaRelatorioRegras, ChecksComeInTheOrderTheUserMeetsThem) {
    const QString pasta = tmp.path();
    const QString faltando = tmp.filePath(QStringLiteral("nao-existe"));
    EXPECT_EQ(VerificaExportacao(QStringLiteral("  "), QStringLiteral("Ações e Metas"), 5),
              QStringLiteral("Pasta não encontrada.\rVerifique!"));
    // A missing folder together with zero records still reports the folder, which fixes the order
    // of the two checks.
    EXPECT_EQ(VerificaExportacao(faltando, QStringLiteral("Ações e Metas"), 0),
              QStringLiteral("Pasta não encontrada.\rVerifique!"));
    EXPECT_EQ(VerificaExportacao(pasta, QStringLiteral("Ações e Metas"), 0),
              QStringLiteral("Nenhuma informação encontrada.\rVerifique!"));
    EXPECT_EQ(VerificaExportacao(pasta, QStringLiteral("Ações e Metas"), 1), QString());
}

TEST_F(ExportaRelatorioRegras, SecondExportToTheSameFolderIsRefusedAndLeavesTheFile) {
    lista.AppendRecord({QStringLiteral("0001"), QStringLiteral("GESTÃO; ADMINISTRATIVA")});
    lista.AppendRecord({QStringLiteral("0002"), QStringLiteral("SAÚDE")});
    lista.Last();
    const QString doc = QStringLiteral("Programas e Indicadores");
    const QString arquivo = tmp.filePath(doc + QStringLiteral(".csv"));

    EXPECT_EQ(ExportaRelatorio(dm, tmp.path(), doc, lista, true),
              QStringLiteral("Registro(s) exportado(s) com sucesso!"));
    // The expected bytes are the UTF-8 byte order mark, CRLF line ends and a semicolon after the
    // last field too. The semicolon inside "GESTÃO; ADMINISTRATIVA" is dropped, as it would split
    // the column.
    const QByteArray esperado("\xEF\xBB\xBF"
                              "codigo_programa;descricao_programa;\r\n"
                              "0001;GESTÃO ADMINISTRATIVA;\r\n"
                              "0002;SAÚDE;\r\n");
    EXPECT_EQ(le(arquivo), esperado);
    EXPECT_EQ(lista.RecNo(), 1);

    // The data changes before the second export, so an overwritten file would differ from the
    // first one.
    lista.Edit();
    lista.FieldByName(u"descricao_programa")->setAsString(QStringLiteral("OUTRA"));
    lista.Post();
    lista.Last();
    EXPECT_EQ(ExportaRelatorio(dm, tmp.path() + QStringLiteral("/"), doc, lista, false),
              QStringLiteral("O arquivo já existe no caminho informado!"));
    EXPECT_EQ(le(arquivo), esperado);
    EXPECT_EQ(lista.RecNo(), 2); // refused before the list was touched
}

} // namespace
