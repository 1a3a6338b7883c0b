-- What the revenue evolution file CAM01 shows beyond the rest of the demo, in the suite's dotted
-- nature codes of 2023 on: the property tax, its intra-budget twin (code "7", joined to the "1"
-- row) and a deduction of its receipts for the education fund, netted on the same code. The
-- receipts fall in December, out of the bimesters the other demo runs read. The same rows stand in
-- every year's database moved from this demonstration (2023, 2024, 2026), in December of its year.

INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, NOME, TIPO, VALIDO)
VALUES (88101, 1, '1112.50.0.1.00', 'IPTU - IMPOSTO PREDIAL E TERRITORIAL URBANO', 'IPTU', 'A', 'S');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, NOME, TIPO, VALIDO)
VALUES (88102, 1, '7112.50.0.1.00', 'IPTU - INTRAORÇAMENTÁRIA', 'IPTU INTRA', 'A', 'S');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE) VALUES (88101, 1, 88101, 1, 'N', '1112.50.0.1.00');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE) VALUES (88102, 1, 88102, 1, 'N', '7112.50.0.1.00');
-- the deduction's own allocation, under a "9" code
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE) VALUES (88103, 1, 88103, 1, 'N', '9510.00.0.0.00');
INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, FICHA, CODRE, CODRE_REF, VALOR)
VALUES (88101, 1, 88101, '1112.50.0.1.00', '95100000', 0);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, HISTO)
VALUES (88101, 1, 88101, 88101, 88101, '2025-12-10', 40000.00, 'IPTU - dívida do exercício');
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, HISTO)
VALUES (88102, 1, 88102, 88102, 88102, '2025-12-11', 2500.00, 'IPTU de imóveis da prefeitura');
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, FICHADEDUZ, HISTO)
VALUES (88103, 1, 88103, 88103, 88103, '2025-12-10', 8000.00, 88101, 'Dedução para o FUNDEB');
