#pragma once

#include "platform/data/TFDConnection.h"
#include "support/TestDatabase.h"
#include "support/hostil/BancoHostil.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace recordtest {

// Four entities: 1, 2 and 3 in group 1, 4 outside it; each with one budget unit that has its court
// code, and the treasury unit. Tests add their own rows after it.
inline const char *kEntidades = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CÂMARA MUNICIPAL', 2);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'FUNDO DE SAÚDE', 3);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (4, 'INSTITUTO DE PREVIDÊNCIA', 4);
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'MUNICÍPIO');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'GRUPO VAZIO');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1);
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 2);
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 3);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, COD_TESOURO)
VALUES ('02', '02', '01', '020101', 'SECRETARIA DE FINANÇAS', 1001, '020101');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '01', '01', '010101', 'CÂMARA', 1002);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '06', '01', '020601', 'SAÚDE', 1003);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '07', '01', '020701', 'PREVIDÊNCIA', 1004);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 'N', '020101');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 2, 'N', '010101');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (3, 3, 'N', '020601');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (4, 4, 'N', '020701');
)";

// A test database with its connection open.
struct Base {
    explicit Base(const QString &seed)
        : db(std::make_unique<vesko::test::TestDatabase>(vesko::test::TestDatabase::Accounting, seed)) {
        conexao.Params() = db->settings();
        conexao.Open();
    }
    std::unique_ptr<vesko::test::TestDatabase> db;
    vesko::data::TFDConnection conexao{QStringLiteral("Conexao")};
};

// The demonstration municipality's record-file movements (db/demo/records), which hold every record
// type, dated in the year, on the four entities above.
inline QString movimentos(int ano) {
    QFile f(vesko::test::dbScriptsDir() + QStringLiteral("/demo/records/20_movimentos.sql"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // The entities' court codes, as the demonstration's common rows give them.
    return QString::fromUtf8(kEntidades) +
           QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = '20' || EMPRESA WHERE EMPRESA IN (1, 2, 3);\n") +
           QString::fromUtf8(f.readAll()).replace(QStringLiteral("{ANO}"), QString::number(ano));
}

// A seed's hostile database (support/hostil; the years 2018 to 2020 in turn) with its connection
// open, and the form's seven options drawn from the seed, each on in about half of a year's seeds:
// the seed's plain bits would leave the last options off in every one of the 20 seeds a year gets.
struct Hostil {
    explicit Hostil(unsigned semente) : ano(2018 + int(semente % 3)), banco(ano, semente) {
        banco.db().detach();
        conexao.Params() = banco.db().settings();
        conexao.Open();
        const std::uint32_t mistura = std::uint32_t(semente / 3) * 2654435761u;
        for (int i = 1; i <= 7; ++i)
            opcoes[i] = (mistura >> (9 + 2 * i)) & 1;
    }
    const int ano;
    vesko::test::hostil::BancoHostil banco;
    vesko::data::TFDConnection conexao{QStringLiteral("Conexao")};
    QMap<int, bool> opcoes;
};

// The seed's rows of the registers `tabelas` once more, as a merge of two databases or a row typed
// twice leaves them: the same code and values under a key of their own (the key is filled by the
// schema's triggers where the seed leaves it out). A seed statement ends with ";" and a line break.
inline QString copiasDosCadastros(const QString &seed, const QStringList &tabelas) {
    QString copias;
    for (const QString &comando : seed.split(QStringLiteral(";\n")))
        for (const QString &t : tabelas)
            if (comando.trimmed().startsWith(QStringLiteral("INSERT INTO %1 ").arg(t)))
                copias += comando + QStringLiteral(";\n");
    return copias;
}

inline QByteArray conteudo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

} // namespace recordtest

#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/file/ArquivoRegistros.h"
#include "record_files/generator/ConsultaRegistros.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"

#include "platform/sys/TextCodec.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace recordtest {

// What one record source wrote for one entity and period: its lines (without CR LF), its log rows
// ("ARQUIVO / DETALHE") and the summary rows ("TIPO|VALOR|QTD").
struct Saida {
    QStringList linhas;
    QStringList log;
    QStringList resumo;
};

// The validation log as "ARQUIVO / DETALHE" and the kinds' summary rows as "TIPO|VALOR|QTD".
inline QStringList linhasLog(TDmGeraArquivos &dm) {
    QStringList l;
    for (dm.CdsLog.First(); !dm.CdsLog.Eof(); dm.CdsLog.Next())
        l << dm.CdsLog.FieldByName(u"ARQUIVO")->AsString().trimmed() + QStringLiteral(" / ") +
                 dm.CdsLog.FieldByName(u"DETALHE")->AsString().trimmed();
    return l;
}
inline QStringList linhasResumo(TDmGeraArquivos &dm) {
    QStringList l;
    for (dm.CdsGeracao.First(); !dm.CdsGeracao.Eof(); dm.CdsGeracao.Next())
        if (dm.CdsGeracao.FieldByName(u"GRUPO")->AsString() == QLatin1String("1"))
            l << QStringList{dm.CdsGeracao.FieldByName(u"TIPO")->AsString(), dm.CdsGeracao.FieldByName(u"VALOR")->AsString(),
                             dm.CdsGeracao.FieldByName(u"QTD")->AsString()}
                     .join(u'|');
    return l;
}

// Runs a source as the program registers it (RegistraArquivosRegistro), for one entity, on a
// generator of the year whose options the caller sets in `opcoes`.
inline Saida executaFonte(vesko::data::TFDConnection &conexao, int ano, const QString &nome, int entidade,
                          QDate dtIni, QDate dtFim, const std::function<void(TDmGeraArquivos &)> &opcoes = {},
                          const std::function<void(ContextoRegistros &)> &execucao = {}) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    auto gerador = TGeracaoFactory::GetInstanciaDmGeracao(ano, conexao);
    auto &dm = static_cast<TDmGeraArquivos &>(*gerador);
    if (opcoes)
        opcoes(dm);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Saida s;
    {
        ArquivoRegistros arquivo(buffer, AnoRegistros::find(ano)->codificacao);
        ConsultaRegistros consultas(conexao.attachment());
        ContextoRegistros ctx{dm, arquivo, consultas};
        ctx.exercicio = ano;
        ctx.dtIni = dtIni;
        ctx.dtFim = dtFim;
        ctx.entidade = entidade;
        ctx.entidades = {entidade};
        ctx.entidadeExecucao = QString::number(entidade);
        // A run of a group or of all entities, or a source of the whole run.
        if (execucao)
            execucao(ctx);
        const FonteRegistros *fonte = fonteRegistros(nome);
        EXPECT_NE(fonte, nullptr) << nome.toStdString();
        if (!fonte)
            return s;
        LinhaRegistro &linha = fonte->abre(ctx);
        while (linha.proxima())
            fonte->escreve(ctx, linha);
        arquivo.reuneGrupos(); // as the run does after a source's last row
        arquivo.descarrega();
        dm.GravaContagem(); // as the run does when it ends
    }
    const QString texto = ano == 2018 ? vesko::text::fromWin1252(buffer.data()) : QString::fromUtf8(buffer.data());
    s.linhas = texto.split(QStringLiteral("\r\n"));
    s.linhas.removeLast();
    s.log = linhasLog(dm);
    s.resumo = linhasResumo(dm);
    return s;
}

// A line written by hand as its fields.
inline QString linha(const QStringList &campos) {
    return campos.join(u'|');
}

} // namespace recordtest
