#pragma once

#include "platform/data/TFDConnection.h"
#include "support/TestDatabase.h"

#include <QByteArray>
#include <QFile>
#include <QString>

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

inline QByteArray conteudo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

} // namespace recordtest
