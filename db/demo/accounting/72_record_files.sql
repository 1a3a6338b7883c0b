-- The record-file generators' options as the suite installs them: all off.
INSERT INTO ZIRAD_PARAM (CODIGO, DESCRICAO, OPCAO) VALUES (1, 'Identificador antigo da liquidação', 'N');
INSERT INTO ZIRAD_PARAM (CODIGO, DESCRICAO, OPCAO) VALUES (2, 'Consignações pelas retenções', 'N');
INSERT INTO ZIRAD_PARAM (CODIGO, DESCRICAO, OPCAO) VALUES (3, 'Função, subfunção e programa sem zeros à esquerda', 'N');
INSERT INTO ZIRAD_PARAM (CODIGO, DESCRICAO, OPCAO) VALUES (4, 'Cronograma de desembolso do empenho', 'N');
INSERT INTO ZIRAD_PARAM (CODIGO, DESCRICAO, OPCAO) VALUES (5, 'Natureza de restos a pagar desdobrada', 'N');
INSERT INTO ZIRAD_PARAM (CODIGO, DESCRICAO, OPCAO) VALUES (6, 'Tipo de conta pelas contas de detalhe', 'N');
INSERT INTO ZIRAD_PARAM (CODIGO, DESCRICAO, OPCAO) VALUES (7, 'Fonte de recurso da arrecadação', 'N');
