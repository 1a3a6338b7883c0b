-- What the IN 46/2017 demonstratives and the court's budget-law annexes read beyond the rest of the
-- demo: the government functions and the names of the expense classification, an agreement of
-- type 2 (a voluntary transfer) and the opening balance and one instalment of a long-term loan in
-- the court-coded journal.

INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (9301, 1, '01', 'LEGISLATIVA');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (9302, 1, '04', 'ADMINISTRAÇÃO');
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (9303, 1, '10', 'SAÚDE');

INSERT INTO TABCATEGORIA (PK_TABCATEGORIA, DB, CATEGORIA, NOME) VALUES (9301, 1, '3', 'DESPESAS CORRENTES');
INSERT INTO TABCATEGORIA (PK_TABCATEGORIA, DB, CATEGORIA, NOME) VALUES (9302, 1, '4', 'DESPESAS DE CAPITAL');
INSERT INTO TABGRUPO (PK_TABGRUPO, DB, GRUPO, NOME) VALUES (9301, 1, '1', 'PESSOAL E ENCARGOS SOCIAIS');
INSERT INTO TABGRUPO (PK_TABGRUPO, DB, GRUPO, NOME) VALUES (9302, 1, '3', 'OUTRAS DESPESAS CORRENTES');
INSERT INTO TABGRUPO (PK_TABGRUPO, DB, GRUPO, NOME) VALUES (9303, 1, '4', 'INVESTIMENTOS');
INSERT INTO TABMODALIDADE (PK_TABMODALIDADE, DB, MODALIDADE, NOME) VALUES (9301, 1, '90', 'APLICAÇÕES DIRETAS');

-- A transfer the state grants the town hall (the paper shop stands in for the granting creditor).
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, CODIF, CODIF_CONC, CONTA, VALOR, NOME,
                     DATA, DTVENC)
VALUES (9301, 1, 9301, 2025, 1, '2', '12/2025', 6201, 6201, NULL, 80000.00, 'Pavimentação de vias urbanas',
        DATE '2025-04-02', DATE '2026-04-01');

-- A long-term internal loan of the town hall: the bank, its account of the permanent liabilities,
-- the balance brought forward on 1 January and an instalment paid in June.
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP, AUDESP_TIPO, AUDESP_NUMERO)
VALUES (9301, 1, 9301, 'BANCO DE FOMENTO DO NORDESTE', '07.237.373/0001-20', '01', '01', '07237373000120');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (9301, '222110101', 'C', 'P', 3);
-- Its row of the court's balance matrix, which the trial balance reads beside the chart (a line of an
-- account without it is named and left out of the balance).
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (9301, '222110101', '3', 'P');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT)
VALUES (9301, 1, '222110101', 1, DATE '2025-01-01', 1, 0, 450000.00, '01', '07237373000120');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI, FORN_TIPO, FORN_IDENT)
VALUES (9302, 1, '222110101', 1, DATE '2025-06-15', 20, 15000.00, 0, '01', '07237373000120');
