// The statements written straight from the accounting database (D002A, D002B, D006, D011, CAM02,
// CAM03), opened through the hub's own table after the registrations main() runs. Each case of
// golden/computed/ is a folder: the seeds of its small database (seeds.txt names files of
// golden/computed_seeds/), the hub's state (hub.txt: CodEmpresa and the confirmed ving and vinc) and
// the expected file of each item it runs (<code>.csv), worked out by hand from the seeds.
#include "support/Caminhos.h"
#include "reports_in46_in52/IN46TestSupport.h"

#include "core/modules/TDM.h"
#include "platform/report/MemoryDataSource.h"
#include "platform/sys/IniFile.h"
#include "reports_in46_in52/in52/computed/MembrosCalculadosIN52.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString kCasos = vesko::test::testsDir("/reports_in46_in52/golden/computed/");
const QString kSementes = vesko::test::testsDir("/reports_in46_in52/golden/computed_seeds/");

QByteArray conteudo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What the user sees once each file is in place: the wording and the box are the items' own.
struct Sucesso {
    const char *codigo;
    const char *texto;
    vesko::ui::Icon icone;
};
const Sucesso kSucessos[] = {
    {"D002A", "Arquivos Gerados Com Sucesso: ", vesko::ui::Icon::Warning},
    {"D002B", "Arquivo Gerado Com Sucesso: ", vesko::ui::Icon::Information},
    {"D006", "Arquivo Gerado Com Sucesso: ", vesko::ui::Icon::Information},
    {"D011", "Arquivo Gerado Com Sucesso: ", vesko::ui::Icon::Information},
    {"CAM02", "Arquivo Gerados Com Sucesso: ", vesko::ui::Icon::Warning},
    {"CAM03", "Arquivo Gerado Com Sucesso: ", vesko::ui::Icon::Warning},
};

const Sucesso &sucessoDe(const QString &codigo) {
    for (const Sucesso &s : kSucessos)
        if (codigo == QLatin1String(s.codigo))
            return s;
    throw std::runtime_error("no item " + codigo.toStdString());
}

// "name=value" lines.
QHash<QString, QString> valores(const QString &arquivo) {
    QHash<QString, QString> out;
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly))
        for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
            out.insert(linha.section(u'=', 0, 0), linha.section(u'=', 1));
    return out;
}

QString sementes(const QString &pasta) {
    QString sql;
    const QString nomes = QString::fromUtf8(conteudo(pasta + QStringLiteral("seeds.txt")));
    for (const QString &nome : nomes.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        sql += QString::fromUtf8(conteudo(kSementes + nome + QStringLiteral(".sql")));
    return sql;
}

class CalculadosIN52 : public in46test::Instalacao {
protected:
    // Runs the hub's row of the code once its folder step has set ArquivoCSV.
    void executa(const QString &codigo) {
        ArquivoCSV = saida.filePath(codigo + QStringLiteral(".csv"));
        abre(item52(codigo));
    }
    QTemporaryDir saida;
};

} // namespace

TEST_F(CalculadosIN52, EachCaseWritesTheFilesWorkedOutByHand) {
    const QStringList casos = QDir(kCasos).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_GE(casos.size(), 8);
    for (const QString &caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        const QString pasta = kCasos + caso + u'/';
        const QStringList esperados =
            QDir(pasta).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(esperados.isEmpty());
        inicia(sementes(pasta));
        const QHash<QString, QString> hub = valores(pasta + QStringLiteral("hub.txt"));
        CodEmpresa = hub.value(QStringLiteral("CodEmpresa"));
        ving = hub.value(QStringLiteral("ving"));
        vinc = hub.value(QStringLiteral("vinc"));
        for (const QString &esperado : esperados) {
            const QString codigo = esperado.chopped(4);
            SCOPED_TRACE(codigo.toStdString());
            dialogs.shown.clear();
            executa(codigo);
            EXPECT_EQ(conteudo(ArquivoCSV).toStdString(), conteudo(pasta + esperado).toStdString());

            // What the case's rows leave out of the file by its rule (<code>.avisos.txt, one line
            // each) is named first.
            const QString avisos = pasta + codigo + QStringLiteral(".avisos.txt");
            const QStringList fora = QFile::exists(avisos)
                                         ? QString::fromUtf8(conteudo(avisos)).split(u'\n', Qt::SkipEmptyParts)
                                         : QStringList();
            const Sucesso &s = sucessoDe(codigo);
            ASSERT_EQ(dialogs.shown.size(), fora.isEmpty() ? 1 : 2) << dialogs.texts().join(u'\n').toStdString();
            if (!fora.isEmpty()) {
                EXPECT_EQ(dialogs.shown[0].message.text, in52::MensagemForaDoArquivo(codigo, fora));
                EXPECT_EQ(dialogs.shown[0].message.icon, vesko::ui::Icon::Warning);
            }
            EXPECT_EQ(dialogs.shown.back().message.text, QString::fromLatin1(s.texto) + ArquivoCSV);
            EXPECT_EQ(dialogs.shown.back().message.icon, s.icone);
            // The settings record points at the file just written.
            vesko::IniFile ini(in52::ArquivoConfiguracao());
            EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), {}), ArquivoCSV);
            EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("REFERENCIA"), {}),
                      QStringLiteral("ANUAL"));
        }
        inst.reset();
    }
}

// The lines a case names already (its <code>.avisos.txt, one line each).
QStringList avisosDoCaso(const QString &pasta, const QString &codigo) {
    const QString avisos = pasta + codigo + QStringLiteral(".avisos.txt");
    return QFile::exists(avisos) ? QString::fromUtf8(conteudo(avisos)).split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

// What a line reads from the registers and links of the suite's data: a register row stored twice
// under its code, or a code padded with blanks, changes no file (the case's golden file); a row whose
// register or link is missing has no line by the file's rule: the file is written without it, and
// the row is named first.
TEST_F(CalculadosIN52, RegistersStoredTwiceAreReadOnceAndARowWithoutItsLinkIsNamed) {
    struct Caso {
        const char *nome;
        const char *pasta;  // the case of golden/computed/ whose seeds and file it starts from
        const char *codigo; // the item
        const char *mudanca;
        const char *falta; // the line of the warning; empty: the file is the case's golden one
        const char *sem;   // then: the text of the golden line left out, or
        const char *arquivo = nullptr; // the whole file, where the lines after it change too
        bool confira = false;          // the line is one to look at, written by the file's rule
    };
    const char *const kFichaUm = "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                                 "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, CREDITO) SELECT 19, FICHA, "
                                 "EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, CATEGORIA, GRUPO, MODALIDADE, "
                                 "ELEMENTO, DESDOBRO, DOTAC, CREDITO FROM DESDIS WHERE PK_DESDIS = 1;";
    const Caso casos[] = {
        {"party stored twice", "convenios", "CAM02",
         "INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (101, 100, 'MUNICÍPIO', '12.345.678/0001-90');", nullptr,
         nullptr},
        {"agreement stored twice", "convenios", "CAM02",
         "INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, CODIF, CODIF_CONC, VALOR, NOME, DATA, DTVENC) "
         "SELECT 9, CONVENIO, EMPRESA, TIPO, CODIF, CODIF_CONC, VALOR, NOME, DATA, DTVENC FROM CADCONV WHERE PK_CADCONV = 1;",
         nullptr, nullptr},
        {"padded document", "convenios", "CAM02", "UPDATE DESFOR SET INSMF = INSMF || '  ' WHERE INSMF IS NOT NULL;", nullptr,
         nullptr},
        {"party not registered", "convenios", "CAM02", "UPDATE CADCONV SET CODIF = 999 WHERE PK_CADCONV = 2;",
         "Concedente ou convenente do convênio não cadastrado: convênio 11", "Reforma do posto"},
        {"granting party not registered", "convenios", "CAM02", "UPDATE CADCONV SET CODIF_CONC = NULL WHERE PK_CADCONV = 1;",
         "Concedente ou convenente do convênio não cadastrado: convênio 10", "Construção de escola"},
        {"entity not registered", "convenios", "CAM02", "UPDATE CADCONV SET EMPRESA = NULL WHERE PK_CADCONV = 1;",
         "Entidade do convênio não cadastrada: convênio 10", "Construção de escola"},
        // Revenue: a nature or an allocation stored twice; a nature, an allocation or a deduction's
        // nature the registers lack.
        {"nature stored twice", "receitas_e_deducoes", "D002A",
         "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE) VALUES (5, '1112.50.0.1.00', 'Imposto Predial e Territorial Urbano');",
         nullptr, nullptr},
        {"revenue allocation stored twice", "receitas_e_deducoes", "D002A",
         "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, CODRE) VALUES (6, 10, 1, '1112.50.0.1.00');", nullptr, nullptr},
        {"nature not registered", "receitas_e_deducoes", "D002A",
         "UPDATE RECDIS SET CODRE = '1.3.2.1.00.1.1.99' WHERE FICHA = 14;",
         "Natureza da receita não cadastrada: ficha 14 (1.3.2.1.00.1.1.99)", "|12,34"},
        {"receipt on no allocation", "receitas_e_deducoes", "D002A", "UPDATE RECEIT SET FICHA = 99 WHERE PK_RECEIT = 7;",
         "Lançamento de receita sem ficha de receita: lançamento 7", "|12,34"},
        {"deduction's nature not registered", "receitas_e_deducoes", "D002A",
         "UPDATE RECORC_DEDUCOES SET CODRE = '1.3.2.1.00.1.1.99' WHERE PK_RECORC_DEDUCOES = 4;",
         "Natureza da dedução não cadastrada: dedução 1.3.2.1.00.1.1.99", "|-2,34"},
        // Expense: a budget line stored twice is one line of each file.
        {"budget line stored twice", "despesas", "D002B", kFichaUm, nullptr, nullptr},
        // A unit's category is one line, its name from the budget lines that find one.
        {"budget line's part left blank", "despesas", "D002B", "UPDATE DESDIS SET ELEMENTO = NULL WHERE FICHA = 4;",
         nullptr, nullptr},
        // A budget line whose extra-budget mark was never given (NULL or blanks) is the budget's:
        // its commitments stay in its unit's category, and it is named to look at.
        {"budget line without its extra-budget mark", "despesas", "D002B", "UPDATE DESDIS SET EXTRA = '  ' WHERE FICHA = 3;",
         "Indicação de ficha extraorçamentária (EXTRA) não informada, lida como orçamentária: ficha 3", nullptr,
         "201|3.1.90.11.00|Vencimentos|4000,00\r\n201|3.3.90.30.00|Material de Consumo|1500,50\r\n"
         "201|3.3.90.39.00||70,00\r\n202|3.3.90.30.00|Material de Consumo|800,00\r\n",
         true},
        {"budget line stored twice", "despesas", "D006", kFichaUm, nullptr, nullptr},
        // An extra-budget line carrying an appropriation is in no unit's and project's line: named.
        {"extra-budget line with appropriation", "despesas", "D006", "UPDATE DESDIS SET DOTAC = 10 WHERE FICHA = 8;",
         "Unidade orçamentária ou projeto/atividade da ficha não cadastrado: ficha 8 (unidade 02.01, projeto/atividade "
         "não informado)",
         nullptr,
         "201|04|122|0002|2001|Manutenção do Gabinete|15000,00\r\n"
         "202|04|122|0002|2001|Manutenção do Gabinete|3400,00\r\n"
         "202|10|301|0010|1001|Construção de Posto|2500,00\r\n"},
        // A line classified under a programme is a line of the file even without appropriation: without
        // its project it is named, not lost.
        {"budget line of no appropriation without project", "despesas", "D006",
         "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, CREDITO) "
         "VALUES (9, 9, 2, '02.02', '10', '301', '0020', NULL, 0, 'OR');",
         "Unidade orçamentária ou projeto/atividade da ficha não cadastrado: ficha 9 (unidade 02.02, projeto/atividade "
         "não informado)",
         nullptr,
         "201|04|122|0002|2001|Manutenção do Gabinete|15000,00\r\n"
         "202|04|122|0002|2001|Manutenção do Gabinete|3400,00\r\n"
         "202|10|301|0010|1001|Construção de Posto|2500,00\r\n"},
        {"budget line stored twice", "despesas", "D011", kFichaUm, nullptr, nullptr},
        // A credit line whose kind was never given is in no supplementary column: it is named.
        {"credit without its kind", "despesas", "D011", "UPDATE DESDIS SET CREDITO = '  ' WHERE FICHA = 4;",
         "Tipo do crédito da ficha não informado (fora dos créditos suplementares): ficha 4", nullptr,
         "201|04|122|0002|2001|Manutenção do Gabinete|0,00|15000,00|5500,50\r\n"
         "202|04|122|0002|2001|Manutenção do Gabinete|0,00|3400,00|800,00\r\n"
         "202|10|301|0010|1001|Construção de Posto|0,00|2500,00|0,00\r\n",
         true},
        // Credits: an allocation stored twice, a decree padded with blanks; a credit on no
        // allocation and, for the entity, an allocation without entity.
        {"credited allocation stored twice", "creditos", "CAM03",
         "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, DOTAC, CREDITO, VINGRUPO, VINCODIGO) VALUES (5, 1, 1, 600, 'OR', "
         "'1', '001');",
         nullptr, nullptr},
        {"padded decrees", "creditos", "CAM03", "UPDATE DESALD SET DECRETO = DECRETO || '   ';", nullptr,
         nullptr},
        {"credit on no allocation", "creditos", "CAM03", "UPDATE DESALD SET FICHA = 99 WHERE PK_DESALD = 2;",
         "Crédito em ficha não cadastrada: ficha 99, decreto 11", nullptr,
         "Decreto|10|10/02/2025|Suplementar por excesso de arrecadacao|100,00|1000,00\r\n"
         "Decreto|14|01/05/2025|Extraordinario|25,00|1100,00\r\n"
         "Decreto|15|01/06/2025|suplementar por anulacao|15,00|1125,00\r\n"},
        {"allocation without entity", "creditos", "CAM03", "UPDATE DESDIS SET EMPRESA = NULL WHERE FICHA = 4;",
         "Ficha sem entidade (fora do arquivo de qualquer entidade): ficha 4", nullptr,
         "Decreto|10|10/02/2025|Suplementar por excesso de arrecadacao|100,00|1000,00\r\n"
         "Decreto|11|05/03/2025|Suplementar por superavit financeiro|50,00|1100,00\r\n"
         "Decreto|15|01/06/2025|suplementar por anulacao|15,00|1150,00\r\n"},
        {"extra-budget allocation without entity", "creditos", "CAM03", "UPDATE DESDIS SET EMPRESA = NULL, EXTRA = 'S' WHERE FICHA = 4;",
         "Ficha sem entidade (fora do arquivo de qualquer entidade): ficha 4", nullptr,
         "Decreto|10|10/02/2025|Suplementar por excesso de arrecadacao|100,00|1000,00\r\n"
         "Decreto|11|05/03/2025|Suplementar por superavit financeiro|50,00|1100,00\r\n"
         "Decreto|15|01/06/2025|suplementar por anulacao|15,00|1150,00\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.codigo);
        const QString pasta = kCasos + QString::fromLatin1(c.pasta) + u'/';
        inicia(sementes(pasta) + QString::fromUtf8(c.mudanca));
        const QHash<QString, QString> hub = valores(pasta + QStringLiteral("hub.txt"));
        CodEmpresa = hub.value(QStringLiteral("CodEmpresa"));
        ving = hub.value(QStringLiteral("ving"));
        vinc = hub.value(QStringLiteral("vinc"));
        const QString codigo = QString::fromLatin1(c.codigo);
        QFile::remove(saida.filePath(codigo + QStringLiteral(".csv")));
        dialogs.shown.clear();
        executa(codigo);
        const QString golden = QString::fromLatin1(conteudo(pasta + codigo + QStringLiteral(".csv")));
        QString esperado = golden;
        QStringList fora = avisosDoCaso(pasta, codigo), confira;
        if (c.falta) {
            (c.confira ? confira : fora) << QString::fromUtf8(c.falta);
            if (c.arquivo) {
                esperado = QString::fromUtf8(c.arquivo);
            } else {
                QStringList linhas = golden.split(QStringLiteral("\r\n"));
                linhas.removeIf([&](const QString &l) { return l.contains(QString::fromUtf8(c.sem)); });
                esperado = linhas.join(QStringLiteral("\r\n"));
            }
        }
        EXPECT_EQ(QString::fromLatin1(conteudo(ArquivoCSV)), esperado);
        QStringList ditas;
        if (!fora.isEmpty())
            ditas << in52::MensagemForaDoArquivo(codigo, fora);
        if (!confira.isEmpty())
            ditas << in52::MensagemConfiraNoArquivo(codigo, confira);
        ditas << QString::fromLatin1(sucessoDe(codigo).texto) + ArquivoCSV;
        EXPECT_EQ(dialogs.texts(), ditas) << dialogs.texts().join(u'\n').toStdString();
        CodEmpresa.clear();
        ving.clear();
        vinc.clear();
        inst.reset();
    }
}

// A file the user made read-only is not replaced: the item fails before any success is shown, and the
// old file stays as it was (the settings record, left first, stays too).
TEST_F(CalculadosIN52, AFileThatCannotBeReplacedIsNeverReportedAsGenerated) {
    inicia(QString::fromUtf8(conteudo(kSementes + QStringLiteral("despesas.sql"))));
    for (const MembroCalculado &m : MembrosCalculadosIN52()) {
        SCOPED_TRACE(m.codigo.toStdString());
        const QString caminho = saida.filePath(m.codigo + QStringLiteral(".csv"));
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        QFile::setPermissions(caminho, QFileDevice::ReadOwner);
        dialogs.shown.clear();
        EXPECT_ANY_THROW(executa(m.codigo));
        // The rows left out may be named first (they are told before the file is written); a
        // success never.
        for (const QString &t : dialogs.texts())
            EXPECT_TRUE(t.startsWith(in52::MensagemForaDoArquivo(m.codigo, {}))) << t.toStdString();
        EXPECT_EQ(conteudo(caminho), QByteArray("antigo"));
        vesko::IniFile ini(in52::ArquivoConfiguracao());
        EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), {}), caminho);
    }
}

// The field forms on values the fixtures above cannot hold: a credit posted at a time of day, a
// party whose CNPJ is only blanks, an amount the database left null.
TEST(CalculadosIN52Campos, EachFormGivesTheCourtsText) {
    struct Caso {
        FormaCampo forma;
        QVariant valor;
        const char *esperado;
    };
    const QList<Caso> casos{
        {FormaCampo::Data, QDateTime(QDate(2025, 3, 5), QTime(14, 30)), "05/03/2025"},
        {FormaCampo::Data, QDate(2025, 12, 31), "31/12/2025"},
        {FormaCampo::Data, QVariant(), ""},
        {FormaCampo::Documento, QStringLiteral("   "), "00000000000000"},
        {FormaCampo::Documento, QVariant(), "00000000000000"},
        {FormaCampo::Documento, QStringLiteral("12345678000190"), "12345678000190"},
        {FormaCampo::Valor, QVariant::fromValue(*vesko::Currency::parse(u"1500.5")), "1500,50"},
        {FormaCampo::Valor, QVariant::fromValue(*vesko::Currency::parse(u"-0.004")), "-0,004"},
        {FormaCampo::Valor, QVariant(), "0,00"},
        {FormaCampo::Inteiro, QStringLiteral("001/2025"), "001/2025"},
        {FormaCampo::Inteiro, qlonglong(202), "202"},
        {FormaCampo::CodigoReceita, QStringLiteral("17180111"), "1.7.1.8.01.1.1"},
        {FormaCampo::Texto, QStringLiteral("Obra | etapa\r\n2"), "Obra   etapa 2"},
    };
    for (const Caso &c : casos) {
        vesko::report::MemoryDataSource linha({QStringLiteral("V")});
        linha.append({c.valor});
        linha.first();
        EXPECT_EQ(
            CamposDoRegistro(
                {{QStringLiteral("V"), c.forma}, {QStringLiteral("Decreto"), FormaCampo::Constante}}, linha),
            (QStringList{QString::fromUtf8(c.esperado), QStringLiteral("Decreto")}))
            << c.valor.toString().toStdString();
    }
}
