-- The demo user ("demo", the login ./run.sh starts the program with) may publish the reports on the
-- transparency portal, so that the reports' publishing offer shows on the demo. The suite keeps the
-- login and the rights enciphered with the installation's key (QUVA.INI's ChaveCriptografia, which
-- the demo's QUVA.INI sets to "ChaveDemo"): CODIGO is "demo", PERMISSAO nineteen "N" and then the
-- "S" of the right to publish.
INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, PERMISSAO)
VALUES (-1, 1, x'060e1c0d', 'demo', 'USUÁRIO DE DEMONSTRAÇÃO', x'3a2d372707253a39023c22cc3c1c3a33ce1b353b');
