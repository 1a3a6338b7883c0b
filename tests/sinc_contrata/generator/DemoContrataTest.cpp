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

// The files with a planted problem are kept back, each problem named with its record: the
// procurement without kind (neither its identifier nor whether it must be published can be told),
// the amendment without inscription date (its term has no year), the agreement whose account is not
// registered and the state's transfer of the IN 46 demonstratives, an agreement typed without its
// account, numbers, object, signing date and counterpart.
TEST_F(DemoContrata, The2025RunWritesFourteenFilesAndKeepsBackTheThreeWithPlantedProblems) {
    const vesko::test::SincRunResult r = roda(2025);
    EXPECT_EQ(r.erroInesperado, QString());
    EXPECT_EQ(r.mensagens.value(r.mensagens.size() - 1),
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
    EXPECT_EQ(r.status.size(), 17);
    EXPECT_EQ(arquivos(), QStringList({QStringLiteral("alteracao_convenio.json"), QStringLiteral("ata_registro.json"),
                                       QStringLiteral("classificacao_ata.json"), QStringLiteral("contrato.json"),
                                       QStringLiteral("entidade_ata.json"), QStringLiteral("licitante.json"),
                                       QStringLiteral("obra_fim.json"), QStringLiteral("obra_inicio.json"),
                                       QStringLiteral("procedimento_adesao.json"),
                                       QStringLiteral("procedimento_contratacao.json"), QStringLiteral("resultado.json"),
                                       QStringLiteral("sancao_contratado.json"), QStringLiteral("sancao_licitante.json"),
                                       QStringLiteral("substitutivo_contrato.json")}));
    EXPECT_EQ(erros(r),
              QStringList({
                  QStringLiteral("1 PROCEDIMENTO LICITATORIO | 40/2025 | TIPO DE PROCEDIMENTO INVALIDO"),
                  QStringLiteral("1 PROCEDIMENTO LICITATORIO | LICITACAO 7605 / id_procedimento | INFORMACAO NAO "
                                 "INFORMADA EM ID_PROCEDIMENTO"),
                  QStringLiteral("1 PROCEDIMENTO LICITATORIO | LICITACAO 7605 / data_publicacao | DATA NAO INFORMADA EM "
                                 "DATA_PUBLICACAO"),
                  QStringLiteral("11 ALTERACAO CONTRATUAL | CT-2025-0007 / 02 / ano_termo | VALOR NUMERICO NAO "
                                 "INFORMADO EM ANO_TERMO"),
                  QStringLiteral("14 CONVENIO | 7602 | CONTA NÃO RELACIONADA AO CONVENIO"),
                  QStringLiteral("14 CONVENIO | 7602 / codigo_banco | INFORMACAO NAO INFORMADA EM CODIGO_BANCO"),
                  QStringLiteral("14 CONVENIO | 7602 / numero_agencia | INFORMACAO NAO INFORMADA EM NUMERO_AGENCIA"),
                  QStringLiteral("14 CONVENIO | 9301 | CONTA NÃO RELACIONADA AO CONVENIO"),
                  QStringLiteral("14 CONVENIO | 9301 / tipo_convenio | VALOR NUMERICO NAO INFORMADO EM TIPO_CONVENIO"),
                  QStringLiteral("14 CONVENIO | 9301 / numero_convenio | VALOR NUMERICO NAO INFORMADO EM NUMERO_CONVENIO"),
                  QStringLiteral("14 CONVENIO | 9301 / numero_processo | VALOR NUMERICO NAO INFORMADO EM NUMERO_PROCESSO"),
                  QStringLiteral("14 CONVENIO | 9301 / codigo_banco | INFORMACAO NAO INFORMADA EM CODIGO_BANCO"),
                  QStringLiteral("14 CONVENIO | 9301 / numero_agencia | INFORMACAO NAO INFORMADA EM NUMERO_AGENCIA"),
                  QStringLiteral("14 CONVENIO | 9301 / objeto | INFORMACAO NAO INFORMADA EM OBJETO"),
                  QStringLiteral("14 CONVENIO | 9301 / data_assinatura | DATA NAO INFORMADA EM DATA_ASSINATURA"),
                  QStringLiteral("14 CONVENIO | 9301 / contrapartida | VALOR NUMERICO NAO INFORMADO EM CONTRAPARTIDA"),
              }));
    // The whole folder, written by hand from the court's key tables over the demo's rows.
    vesko::test::comparaComGolden(outDir, contratatest::goldenDir() + QStringLiteral("demo_2025"));
}

// Beside the body without CNPJ, the year's demo holds the contract its commitment names (77), typed
// with its code alone: without signing date it belongs to every run, and keeps back the contract
// file and the bidders' file (its supplier is a bidder of no procurement it names).
TEST_F(DemoContrata, The2022RunWritesFourFilesAndKeepsBackThoseOfTheBodyWithoutCnpjAndTheBareContract) {
    const vesko::test::SincRunResult r = roda(2022);
    EXPECT_EQ(r.erroInesperado, QString());
    EXPECT_EQ(r.status.size(), 7);
    QStringList nomes;
    for (const QString &f : QDir(outDir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        nomes << f;
    EXPECT_EQ(nomes, QStringList({QStringLiteral("2022_0101_06346178000175_ata_registro.json"),
                                  QStringLiteral("2022_0101_06346178000175_procedimento.json"),
                                  QStringLiteral("2022_0101_06346178000175_resultado.json"),
                                  QStringLiteral("2022_0101_06346178000175_sancao.json")}));
    EXPECT_EQ(erros(r),
              QStringList({
                  QStringLiteral("4 ORGAOS | 9/2021 | CNPJ DO ORGAO INVALIDO"),
                  QStringLiteral("4 LICITANTES | 77 / | PROCESSO DO CONTRATO NAO ENCONTRADO"),
                  QStringLiteral("4 LICITANTES | / | CPF/CNPJ DO LICITANTE INVALIDO"),
                  QStringLiteral("4 LICITANTES | 77 /  / id_contratacao | INFORMACAO NAO INFORMADA EM ID_CONTRATACAO"),
                  QStringLiteral("4 CONTRATOS | 77 | DATA DE ASSINATURA DO CONTRATO NAO INFORMADA"),
                  QStringLiteral("4 CONTRATOS | C-01/2022 | NUMERO DO CONTRATO INVALIDO"),
                  QStringLiteral("4 CONTRATOS | 77 / cnpj_ug | INFORMACAO NAO INFORMADA EM CNPJ_UG"),
                  QStringLiteral("4 CONTRATOS | 77 / numero_processo | INFORMACAO NAO INFORMADA EM NUMERO_PROCESSO"),
                  QStringLiteral("4 CONTRATOS | 77 / ano_processo | VALOR NUMERICO NAO INFORMADO EM ANO_PROCESSO"),
                  QStringLiteral("4 CONTRATOS | 77 / ano_contrato | VALOR NUMERICO NAO INFORMADO EM ANO_CONTRATO"),
                  QStringLiteral("4 CONTRATOS | 77 / cpf_cnpj | INFORMACAO NAO INFORMADA EM CPF_CNPJ"),
                  QStringLiteral("4 CONTRATOS | 77 / objeto | INFORMACAO NAO INFORMADA EM OBJETO"),
                  QStringLiteral("4 CONTRATOS | 77 / data_inicio | DATA NAO INFORMADA EM DATA_INICIO"),
                  QStringLiteral("4 CONTRATOS | 77 / data_fim | DATA NAO INFORMADA EM DATA_FIM"),
                  QStringLiteral("4 CONTRATOS | 77 / valor | VALOR NUMERICO NAO INFORMADO EM VALOR"),
              }));
    // The whole folder, written by hand from the court's key tables over the demo's rows.
    vesko::test::comparaComGolden(outDir, contratatest::goldenDir() + QStringLiteral("demo_2022"));
}

} // namespace
