-- What the lookup forms read besides the suite's registration tables: the program's own register of
-- expense authorisers, the vínculo groups and codes, the source-of-funds tables and the sibling
-- product's managers and political agents. The columns they read on the execution tables and the
-- procedure of remainders payable go in 68_pesquisas_execucao.sql, after those tables exist.

-- The expense authorisers the court's files name from 2022 on, kept by the authoriser registration.
-- CPF is stored as its 11 digits.
CREATE TABLE VESKO_ORDENADOR (
    PK_VESKO_ORDENADOR BIGINT NOT NULL,
    DB                 INTEGER,
    CODIGO             INTEGER,
    CPF                VARCHAR(14),
    NOME               VARCHAR(100),
    ENDERECO           VARCHAR(100),
    BAIRRO             VARCHAR(50),
    CIDADE             VARCHAR(50),
    UF                 VARCHAR(2),
    CEP                VARCHAR(9),
    EMAIL              VARCHAR(100),
    FONE               VARCHAR(15),
    DTINI              DATE,
    DTFIM              DATE,
    CONSTRAINT PK_VESKO_ORDENADOR PRIMARY KEY (PK_VESKO_ORDENADOR)
);

CREATE SEQUENCE GEN_PK_VESKO_ORDENADOR;

CREATE TABLE VINGRUPO (
    VINGRUPO     VARCHAR(4) NOT NULL,
    VINGRUPONOME VARCHAR(100),
    CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

CREATE TABLE VINCODIGO (
    VINGRUPO      VARCHAR(4) NOT NULL,
    VINCODIGO     VARCHAR(4) NOT NULL,
    VINCODIGONOME VARCHAR(100),
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

CREATE TABLE FONINDUSO (
    FONINDUSO VARCHAR(2) NOT NULL,
    DESCRICAO VARCHAR(200),
    CONSTRAINT PK_FONINDUSO PRIMARY KEY (FONINDUSO)
);

CREATE TABLE FONGRUPO (
    FONGRUPO     VARCHAR(2) NOT NULL,
    FONGRUPODESC VARCHAR(200),
    CONSTRAINT PK_FONGRUPO PRIMARY KEY (FONGRUPO)
);

CREATE TABLE FONCODIGO (
    FONCODIGO     VARCHAR(4) NOT NULL,
    FONCODIGODESC VARCHAR(200),
    CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONCODIGO)
);

CREATE TABLE FONRO (
    FONRO     VARCHAR(6) NOT NULL,
    DESCRICAO VARCHAR(200),
    CONSTRAINT PK_FONRO PRIMARY KEY (FONRO)
);

-- The sibling product's managing units and political agents; the budget-unit lookup only joins them.
CREATE TABLE BRISO_GESTOR (
    UNIDADE   VARCHAR(20),
    CODIGO_AG INTEGER
);

CREATE TABLE BRISO_AGENTEPOLITICO (
    CODIGO INTEGER NOT NULL,
    NOME   VARCHAR(100)
);

SET TERM ^ ;

CREATE TRIGGER BI_VESKO_ORDENADOR_PK FOR VESKO_ORDENADOR ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.PK_VESKO_ORDENADOR IS NULL OR NEW.PK_VESKO_ORDENADOR < 0) THEN
        NEW.PK_VESKO_ORDENADOR = NEXT VALUE FOR GEN_PK_VESKO_ORDENADOR;
END^

SET TERM ; ^
