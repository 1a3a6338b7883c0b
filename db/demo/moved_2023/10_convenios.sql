-- The agreements the town hall registered in the first bimester of 2023, which the agreement
-- register of that year's files lists (no later year has the register). The 2025 demonstration's
-- own agreements, moved two years back, fall in 2021 and in April. In both a creditor of the
-- demonstration (6301) stands for the grantor and the town hall receives. The state's school
-- agreement is complete; the cooperation agreement was registered on an account whose agency is
-- missing, which the error list names by the account.
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, AGENCIA, BALCO) VALUES (2301, 1, 2301, 1, '001', '4321-0', '111110201');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (2302, 1, 2302, 1, '104', '111110201');
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, CODIF, CODIF_CONC, CONTA, VALOR,
                     VALORCONTRAPARTIDA, TIPOESFERA, LEGISLACAOTIPO, ESPECIF, DTPUB, DATA, DTVENC)
VALUES (2301, 1, 2301, 2023, 1, '1', '3/2023', NULL, 6301, 2301, 180000.00, 9000.00, NULL, '2',
        'Reforma de escolas municipais', DATE '2023-02-10', DATE '2023-02-06', DATE '2024-02-05');
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, CODIF, CODIF_CONC, CONTA, VALOR,
                     VALORCONTRAPARTIDA, TIPOESFERA, LEGISLACAOTIPO, ESPECIF, DTPUB, DATA, DTVENC)
VALUES (2302, 1, 2302, 2023, 1, '10', '4/2023', NULL, 6301, 2302, 0, 0, NULL, '3',
        'Cooperação técnica para o cadastro imobiliário', DATE '2023-02-20', DATE '2023-02-20', DATE '2023-12-31');
