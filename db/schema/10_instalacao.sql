-- Installation record, structure version and the suite's parameters.
--
-- Every table whose rows a client dataset inserts has a surrogate key PK_<table>: the server fills
-- it from a sequence when the row arrives with NULL or a negative number (client datasets send
-- temporary negative keys), so the key is never typed by a user.
--
-- CADCLI lacks on purpose the columns that the program's start-up patch adds to old databases
-- (EST, MEXER, CGC, CLNT1, ...): db/startup_patch/ holds them, as a patched database has them.

CREATE TABLE CADCLI (
    PK_CADCLI   INTEGER NOT NULL,
    DB          INTEGER,
    CLNT2       VARCHAR(80),
    CLNT3       VARCHAR(80),
    ENDERE      VARCHAR(80),
    CEP         VARCHAR(10),
    FONE        VARCHAR(20),
    EMAIL       VARCHAR(100),
    CHAVE       VARCHAR(60),
    ORCAMENTO   VARCHAR(20),
    TRAVA       DATE,
    TRAVADIARIO DATE,
    ORDCRE      VARCHAR(1),
    TRANSP_WEB  VARCHAR(1),
    BLOQBANCO   VARCHAR(1),
    BLOQNOME    VARCHAR(60),
    BLOQMSG     VARCHAR(255),
    AUTORIZN    VARCHAR(60),
    AUTORIZC    VARCHAR(60),
    PREN        VARCHAR(60),
    PRE         VARCHAR(60),
    CPFPRE      VARCHAR(14),
    CONN        VARCHAR(60),
    CON         VARCHAR(60),
    CPFCON      VARCHAR(14),
    TESN        VARCHAR(60),
    TES         VARCHAR(60),
    DFIN        VARCHAR(60),
    DFI         VARCHAR(60),
    CONSTRAINT PK_CADCLI PRIMARY KEY (PK_CADCLI)
);

CREATE SEQUENCE GEN_PK_CADCLI;

-- NROSCRIPT: the number of the last structure script the suite applied; from 15344 on the database
-- has the multi-entity structure (column DB in the shared tables).
CREATE TABLE VERSAO (
    NROSCRIPT INTEGER
);

CREATE TABLE CONFIG_QUVA (
    PK_CONFIG_QUVA INTEGER NOT NULL,
    DB             INTEGER,
    MODULO         VARCHAR(30) NOT NULL,
    PARAMETRO      VARCHAR(60) NOT NULL,
    VALOR          VARCHAR(255),
    CONSTRAINT PK_CONFIG_QUVA PRIMARY KEY (PK_CONFIG_QUVA)
);

CREATE SEQUENCE GEN_PK_CONFIG_QUVA;

-- Users of the suite. CODIGO is the login enciphered with the suite's text cipher; PERMISSAO the
-- enciphered rights, one character per right.
CREATE TABLE SENHA (
    PK_SENHA  INTEGER NOT NULL,
    DB        INTEGER,
    CODIGO    VARCHAR(60),
    LOGIN     VARCHAR(30),
    NOME      VARCHAR(100),
    CPF       VARCHAR(18),
    PERMISSAO VARCHAR(255),
    CONSTRAINT PK_SENHA PRIMARY KEY (PK_SENHA)
);

CREATE SEQUENCE GEN_PK_SENHA;

CREATE TABLE LOGO (
    PK_LOGO INTEGER NOT NULL,
    LOGO    BLOB SUB_TYPE 0,
    MOSTRA  VARCHAR(1),
    CONSTRAINT PK_LOGO PRIMARY KEY (PK_LOGO)
);

CREATE SEQUENCE GEN_PK_LOGO;

SET TERM ^ ;

CREATE TRIGGER BI_CADCLI_PK FOR CADCLI ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.PK_CADCLI IS NULL OR NEW.PK_CADCLI < 0) THEN
        NEW.PK_CADCLI = NEXT VALUE FOR GEN_PK_CADCLI;
END^

CREATE TRIGGER BI_CONFIG_QUVA_PK FOR CONFIG_QUVA ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.PK_CONFIG_QUVA IS NULL OR NEW.PK_CONFIG_QUVA < 0) THEN
        NEW.PK_CONFIG_QUVA = NEXT VALUE FOR GEN_PK_CONFIG_QUVA;
END^

CREATE TRIGGER BI_SENHA_PK FOR SENHA ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.PK_SENHA IS NULL OR NEW.PK_SENHA < 0) THEN
        NEW.PK_SENHA = NEXT VALUE FOR GEN_PK_SENHA;
END^

CREATE TRIGGER BI_LOGO_PK FOR LOGO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.PK_LOGO IS NULL OR NEW.PK_LOGO < 0) THEN
        NEW.PK_LOGO = NEXT VALUE FOR GEN_PK_LOGO;
END^

SET TERM ; ^
