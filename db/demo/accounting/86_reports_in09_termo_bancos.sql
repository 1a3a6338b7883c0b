-- The bank-balance term (demonstrative IV): Banco do Brasil gets a second account with money in it, so
-- its item lists two accounts, and Banco do Nordeste only an overdrawn account, so its item has no
-- number and no account. The other banks' accounts are those of the monthly annexes.

INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME, SIGLA) VALUES (8601, 1, '004', 'BANCO DO NORDESTE', 'BNB');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO, NOME, DTLAN) VALUES (8601, 1, 8601, 1, '001', '311210300', 'BB - FUNDEB', DATE '2024-01-02');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO, NOME, DTLAN) VALUES (8602, 1, 8602, 1, '004', '311210400', 'BNB - MOVIMENTO', DATE '2024-01-02');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (8601, 1, 8601, DATE '2025-02-14', 0, 5432.10);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (8602, 1, 8602, DATE '2025-02-20', 350.00, 0);
