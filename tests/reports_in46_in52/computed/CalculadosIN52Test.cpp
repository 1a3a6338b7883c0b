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

            const Sucesso &s = sucessoDe(codigo);
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_EQ(dialogs.shown[0].message.text, QString::fromLatin1(s.texto) + ArquivoCSV);
            EXPECT_EQ(dialogs.shown[0].message.icon, s.icone);
            // The settings record points at the file just written.
            vesko::IniFile ini(in52::ArquivoConfiguracao());
            EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), {}), ArquivoCSV);
            EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("REFERENCIA"), {}),
                      QStringLiteral("ANUAL"));
        }
        inst.reset();
    }
}

// What a line reads from the registers and links of the suite's data: a register row stored twice
// under its code, or a code padded with blanks, changes no file (the case's golden file); a row whose
// register or link is missing would lose its line, so it is named and the file kept back (the earlier
// file stays).
TEST_F(CalculadosIN52, RegistersStoredTwiceAreReadOnceAndARowWithoutItsLinkIsNamed) {
    struct Caso {
        const char *nome;
        const char *pasta;  // the case of golden/computed/ whose seeds and file it starts from
        const char *codigo; // the item
        const char *mudanca;
        const char *falta; // a line of the warning; empty: the file is the case's golden one
    };
    const Caso casos[] = {
        {"party stored twice", "convenios", "CAM02",
         "INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (101, 100, 'MUNICÍPIO', '12.345.678/0001-90');", nullptr},
        {"agreement stored twice", "convenios", "CAM02",
         "INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, CODIF, CODIF_CONC, VALOR, NOME, DATA, DTVENC) "
         "SELECT 9, CONVENIO, EMPRESA, TIPO, CODIF, CODIF_CONC, VALOR, NOME, DATA, DTVENC FROM CADCONV WHERE PK_CADCONV = 1;",
         nullptr},
        {"padded document", "convenios", "CAM02", "UPDATE DESFOR SET INSMF = INSMF || '  ' WHERE INSMF IS NOT NULL;", nullptr},
        {"party not registered", "convenios", "CAM02", "UPDATE CADCONV SET CODIF = 999 WHERE PK_CADCONV = 2;",
         "Concedente ou convenente do convênio não cadastrado: convênio 11"},
        {"granting party not registered", "convenios", "CAM02", "UPDATE CADCONV SET CODIF_CONC = NULL WHERE PK_CADCONV = 1;",
         "Concedente ou convenente do convênio não cadastrado: convênio 10"},
        {"entity not registered", "convenios", "CAM02", "UPDATE CADCONV SET EMPRESA = NULL WHERE PK_CADCONV = 1;",
         "Entidade do convênio não cadastrada: convênio 10"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString pasta = kCasos + QString::fromLatin1(c.pasta) + u'/';
        inicia(sementes(pasta) + QString::fromUtf8(c.mudanca));
        const QString codigo = QString::fromLatin1(c.codigo);
        QFile::remove(saida.filePath(codigo + QStringLiteral(".csv")));
        dialogs.shown.clear();
        executa(codigo);
        const QString ditas = dialogs.texts().join(u'\n');
        if (!c.falta) {
            EXPECT_EQ(conteudo(ArquivoCSV).toStdString(), conteudo(pasta + codigo + QStringLiteral(".csv")).toStdString());
            EXPECT_EQ(dialogs.texts().size(), 1) << ditas.toStdString();
        } else {
            EXPECT_FALSE(QFile::exists(ArquivoCSV));
            EXPECT_TRUE(ditas.contains(QString::fromUtf8(c.falta))) << ditas.toStdString();
        }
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
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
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
