-- Withholding balances of earlier years for the withholding-code screen: one of 2018 and one of 2023
-- waiting for their code, one of 2023 already coded. Their withholding numbers are none the year's
-- own withholdings use, so the court files of the year read the same.
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, DB, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG,
                                   ANO_EMPENHO, NUMLIQ, VALORRETIDO, CODIGO_TCE)
VALUES (7601, 1, 9001, 1, '0201001', 12, 457, '2018', 3, 120.00, NULL);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, DB, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG,
                                   ANO_EMPENHO, NUMLIQ, VALORRETIDO, CODIGO_TCE)
VALUES (7602, 1, 9002, 1, '0201001', 7, 1201, '2023', 1, 45.30, NULL);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, DB, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG,
                                   ANO_EMPENHO, NUMLIQ, VALORRETIDO, CODIGO_TCE)
VALUES (7603, 1, 9003, 1, '0201001', 7, 1202, '2023', 2, 10.00, 'CONS23000012020007002');

-- The payroll month of the January payroll commitment; its liquidation still has none, so the
-- liquidations' screen can bring it over ("Empenho"). The court files do not read the month.
UPDATE DESPES SET REFFOLHA = '01/2025' WHERE PKEMP = 62002;
