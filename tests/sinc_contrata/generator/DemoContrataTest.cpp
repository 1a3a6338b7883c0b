// The demonstration data through whole runs, as ./run.sh --gerar-contrata makes them: every file of
// the year written, parsing as strict JSON, with the problems planted in the data and nothing else;
// both runs byte for byte.
#include "sinc_contrata/ContrataTestSupport.h"
#include "support/ContrataHeadlessRun.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

// The demo scripts of a year as the demo tool applies them: the 2025 movements, or the installation
// and entities with the year's own movements.
QString demo(int ano) {
    const QString raiz = vesko::test::dbScriptsDir() + QStringLiteral("/demo/");
    auto arquivos = [](const QString &pasta) {
        QStringList f = QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (QString &n : f)
            n = pasta + u'/' + n;
        return f;
    };
    QStringList scripts;
    for (const QString &f : arquivos(raiz + QStringLiteral("accounting")))
        if (ano == 2025 || QFileInfo(f).fileName().left(2).toInt() < 50)
            scripts << f;
    if (ano != 2025) {
        scripts << arquivos(raiz + QStringLiteral("accounting_%1").arg(ano));
        for (const QString &f : arquivos(raiz + QStringLiteral("accounting")))
            if (QFileInfo(f).fileName().left(2).toInt() >= 99)
                scripts << f;
    }
    QString sql;
    for (const QString &f : scripts)
        sql += QString::fromUtf8(sinctest::readAll(f)) + u'\n';
    return sql + QStringLiteral("UPDATE CADCLI SET MEXER = '%1';").arg(ano);
}

class DemoContrata : public sinctest::Installation {
public:
    vesko::test::SincRunResult roda(int ano) {
        db = std::make_unique<vesko::test::TestDatabase>(vesko::test::TestDatabase::Accounting, demo(ano));
        conexao.Params() = db->settings();
        vesko::test::ContrataRunRequest pedido;
        pedido.ano = ano;
        pedido.pasta = outDir;
        pedido.hoje = QDate(ano, 12, 31);
        return vesko::test::executaContrata(pedido, conexao);
    }
    QStringList arquivos() const {
        QStringList nomes;
        for (const QString &f : QDir(outDir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QJsonParseError erro;
            QJsonDocument::fromJson(sinctest::readAll(outDir + u'/' + f), &erro);
            EXPECT_EQ(erro.error, QJsonParseError::NoError) << f.toStdString();
            nomes << f.mid(QStringLiteral("2025_0101_06346178000175_").size());
        }
        return nomes;
    }
    static QStringList erros(const vesko::test::SincRunResult &r) {
        QStringList out;
        for (const SincErrorRow &e : r.erros)
            out << QStringLiteral("%1 %2 | %3 | %4").arg(e.SEQ).arg(e.TIPO.trimmed(), e.ID.trimmed(), e.ERRO.trimmed());
        return out;
    }

    std::unique_ptr<vesko::test::TestDatabase> db;
    vesko::data::TFDConnection conexao{QStringLiteral("Conexao")};
};

TEST_F(DemoContrata, The2025RunWritesSixteenFilesAndRejectsTheProcedureWithoutKind) {
    const vesko::test::SincRunResult r = roda(2025);
    EXPECT_EQ(r.erroInesperado.toStdString(), std::string());
    std::fprintf(stderr, "DEBUGERROS\n%s\n", qPrintable(erros(r).join(u'\n')));
    EXPECT_EQ(r.mensagens.value(r.mensagens.size() - 1),
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
    EXPECT_EQ(r.status.size(), 17);
    EXPECT_EQ(arquivos(), QStringList({QStringLiteral("alteracao_contratual.json"), QStringLiteral("alteracao_convenio.json"),
                                       QStringLiteral("ata_registro.json"), QStringLiteral("classificacao_ata.json"),
                                       QStringLiteral("contrato.json"), QStringLiteral("convenio.json"),
                                       QStringLiteral("entidade_ata.json"), QStringLiteral("licitante.json"),
                                       QStringLiteral("obra_fim.json"), QStringLiteral("obra_inicio.json"),
                                       QStringLiteral("procedimento_adesao.json"),
                                       QStringLiteral("procedimento_contratacao.json"), QStringLiteral("resultado.json"),
                                       QStringLiteral("sancao_contratado.json"), QStringLiteral("sancao_licitante.json"),
                                       QStringLiteral("substitutivo_contrato.json")}));
    EXPECT_EQ(erros(r), QStringList({QStringLiteral("1 PROCEDIMENTO LICITATORIO | 40/2025 | TIPO DE PROCEDIMENTO INVALIDO"),
                                     // The second amendment has no inscription date, so its term no year:
                                     // sent as 0 and named, never a bare 0.
                                     QStringLiteral("11 ALTERACAO CONTRATUAL | CT-2025-0007 / ano_termo | VALOR NUMERICO NAO "
                                                    "INFORMADO EM ANO_TERMO"),
                                     QStringLiteral("14 CONVENIO | 7602 | CONTA NÃO RELACIONADA AO CONVENIO"),
                                     // The state's transfer of the IN 46 demonstratives has no account either.
                                     QStringLiteral("14 CONVENIO | 9301 | CONTA NÃO RELACIONADA AO CONVENIO")}));
    // The whole folder, written by hand from the court's key tables over the demo's rows.
    vesko::test::comparaComGolden(outDir, contratatest::goldenDir() + QStringLiteral("demo_2025"));
}

TEST_F(DemoContrata, The2022RunWritesSixFilesAndRejectsTheBodyWithoutCnpj) {
    const vesko::test::SincRunResult r = roda(2022);
    std::fprintf(stderr, "DEBUGERROS\n%s\n", qPrintable(erros(r).join(u'\n')));
    EXPECT_EQ(r.erroInesperado.toStdString(), std::string());
    EXPECT_EQ(r.status.size(), 7);
    QStringList nomes;
    for (const QString &f : QDir(outDir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        nomes << f;
    EXPECT_EQ(nomes, QStringList({QStringLiteral("2022_0101_06346178000175_ata_registro.json"),
                                  QStringLiteral("2022_0101_06346178000175_cadastro_licitante.json"),
                                  QStringLiteral("2022_0101_06346178000175_contrato.json"),
                                  QStringLiteral("2022_0101_06346178000175_procedimento.json"),
                                  QStringLiteral("2022_0101_06346178000175_resultado.json"),
                                  QStringLiteral("2022_0101_06346178000175_sancao.json")}));
    EXPECT_EQ(erros(r), QStringList({QStringLiteral("4 ORGAOS | 9/2021 | CNPJ DO ORGAO INVALIDO")}));
    // The whole folder, written by hand from the court's key tables over the demo's rows.
    vesko::test::comparaComGolden(outDir, contratatest::goldenDir() + QStringLiteral("demo_2022"));
}

} // namespace
