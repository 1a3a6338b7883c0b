#pragma once

#include <QString>

// The suite keeps no unique key on a register's code (a supplier's CODIF, an allocation's FICHA, a
// revenue nature's CODRE): a code stored twice is two rows, and a line that joins the register on
// the code would count its amounts twice. Every report and court file joins a register's first row
// of the code, by its surrogate key PK_<table>:
//   "JOIN " + PrimeiroCadastro("DESFOR", "F", "CODIF", "P.CODIF")
// gives "DESFOR F ON F.PK_DESFOR = (SELECT MIN(F_1.PK_DESFOR) FROM DESFOR F_1 WHERE F_1.CODIF =
// P.CODIF)". `colunas` and `valores` may name several columns, joined with AND ("GRUPO,SUBGRUPO").
QString PrimeiroCadastro(const QString &tabela, const QString &alias, const QString &colunas, const QString &valores);

// The same for a register read from its own rows (FROM DESDIS D): the condition that keeps the
// first row of each code, "D.PK_DESDIS = (SELECT MIN(D_1.PK_DESDIS) FROM DESDIS D_1 WHERE D_1.FICHA =
// D.FICHA)".
QString PrimeiraLinha(const QString &tabela, const QString &alias, const QString &coluna);
