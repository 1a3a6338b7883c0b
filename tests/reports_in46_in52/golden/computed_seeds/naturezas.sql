-- Revenue natures in the form kept up to 2022 and in the form of 2023 on, and one beginning with "9".
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE) VALUES (1, '1112.50.0.1.00', 'Imposto Predial e Territorial Urbano');
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE) VALUES (2, '1721.01.0.1.00', 'Cota-Parte do FPM – Municípios');
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE) VALUES (4, '1.3.2.1.00.1.1.01', 'Remuneração de Depósitos Bancários');
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE) VALUES (3, '9999.99.0.1.00', 'Código de nove');
