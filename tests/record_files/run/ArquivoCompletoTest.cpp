// Whole runs through the program's own registration: every step of each year has its source, and
// a run for one entity, a group and all entities, with every option off and on, writes the file.
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/RecordFilesTestSupport.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "support/FakeDialogService.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ArquivoCompleto, EveryStepOfEachYearHasItsSource) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    for (int ano : {2018, 2019, 2020})
        for (const EtapaAno &e : AnoRegistros::find(ano)->etapas)
            for (const FonteAno &f : e.fontes) {
                const FonteRegistros *fonte = fonteRegistros(f.nome);
                ASSERT_NE(fonte, nullptr) << ano << " " << f.nome.toStdString();
                EXPECT_TRUE(fonte->abre) << f.nome.toStdString();
                if (!f.registro21DaExecucao)
                    EXPECT_TRUE(fonte->escreve) << f.nome.toStdString();
            }
}

struct Caso {
    int ano;
    QString entidade;
    int grupo;
    bool opcoes;
};

TEST(ArquivoCompleto, EmptyYearRunsInEveryModeAndOption) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    for (int ano : {2018, 2019, 2020}) {
        recordtest::Base base(QString::fromUtf8(recordtest::kEntidades));
        vesko::test::FakeDialogService dialogs;
        QTemporaryDir tmp;
        for (const Caso &c : {Caso{ano, "1", 0, false}, Caso{ano, "1", 1, true}, Caso{ano, "", 2, false},
                              Caso{ano, "", 2, true}}) {
            SCOPED_TRACE(testing::Message() << c.ano << " grupo " << c.grupo << " opcoes " << c.opcoes);
            auto dm = TGeracaoFactory::GetInstanciaDmGeracao(c.ano, base.conexao);
            auto &g = static_cast<TDmGeraArquivos &>(*dm);
            for (int i = 1; i <= 7; ++i)
                g.OpcoesForcadas[i] = c.opcoes;
            const QString saida = tmp.filePath(QStringLiteral("r.csv"));
            EXPECT_TRUE(dm->GeraCSVporEntidade(QDate(c.ano, 1, 1), QDate(c.ano, 12, 31), c.entidade, saida, c.grupo));
            EXPECT_EQ(recordtest::conteudo(saida), QByteArray());
        }
    }
}

} // namespace
