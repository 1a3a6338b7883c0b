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

-- The municipality's cash account and two transfers between it and the bank account 6201, one each
-- way, still waiting for the SAE numbers they settle. No payment or posting moves the cash account,
-- so the court files of the year read the same.
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO) VALUES (7601, 1, 7601, 1, '000');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, FK_DESCON, CONTA, CONTAD, CONTADNUM, BALCO_QUVA)
VALUES (7601, 1, 7601, 7601, 1, 1, '31110101');
UPDATE DESCON_DETALHE SET CONTADNUM = 1, BALCO_QUVA = '31120101' WHERE CONTA = 6201 AND CONTAD = 1;
INSERT INTO TRANSFERENCIA (PK_TRANSFERENCIA, DB, NTRANSF, DTLAN, VALOR, HISTO, CONTAORIGEM, CONTADORIGEM,
                           CONTADESTINO, CONTADDESTINO)
VALUES (7601, 1, 1, DATE '2025-02-03', 500, 'SAQUE PARA PAGAMENTO DE RESTOS A PAGAR', 6201, 1, 7601, 1);
INSERT INTO TRANSFERENCIA (PK_TRANSFERENCIA, DB, NTRANSF, DTLAN, VALOR, HISTO, CONTAORIGEM, CONTADORIGEM,
                           CONTADESTINO, CONTADDESTINO)
VALUES (7602, 1, 2, DATE '2025-02-10', 120, 'DEPÓSITO DO SALDO DO CAIXA', 7601, 1, 6201, 1);
