-- What the lookup forms read besides the suite's registration tables: the program's own register of
-- expense authorisers, the vínculo groups and codes, the source-of-funds tables, the sibling
-- product's managers and political agents, the vínculo and budget-unit columns of the execution
-- tables, and a stand-in for the suite's procedure of remainders payable at a date.

-- The expense authorisers the court's files name from 2022 on, kept by the authoriser registration.
-- CPF is stored as its 11 digits.
CREATE TABLE VESKO_ORDENADOR (
    PK_VESKO_ORDENADOR BIGINT NOT NULL,
    DB                 INTEGER,
    CODIGO             INTEGER NOT NULL,
    CPF                VARCHAR(14) NOT NULL,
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

-- The vínculo of allocations, revenues and bank accounts; the unit, account and nature of an
-- allocation; the previous-year unit of a commitment (power, organ and unit, six characters); the
-- reference date with which the generators send a registration.
ALTER TABLE DESDIS ADD VINGRUPO VARCHAR(4), ADD VINCODIGO VARCHAR(4), ADD CODLO VARCHAR(10),
    ADD BALCO VARCHAR(20), ADD CATEC VARCHAR(20), ADD DT_INSERIR DATE;
ALTER TABLE RECDIS ADD VINGRUPO VARCHAR(4), ADD VINCODIGO VARCHAR(4);
ALTER TABLE DESCON ADD VINGRUPO VARCHAR(4), ADD VINCODIGO VARCHAR(4), ADD DT_INSERIR DATE;
ALTER TABLE DESPES ADD CODLO_ANT VARCHAR(10);

SET TERM ^ ;

CREATE TRIGGER BI_VESKO_ORDENADOR_PK FOR VESKO_ORDENADOR ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.PK_VESKO_ORDENADOR IS NULL OR NEW.PK_VESKO_ORDENADOR < 0) THEN
        NEW.PK_VESKO_ORDENADOR = NEXT VALUE FOR GEN_PK_VESKO_ORDENADOR;
END^

-- Stand-in for the suite's procedure: the commitments dated before the date with what is still
-- payable of them. What was liquidated up to the day before is the processed part, the rest of the
-- commitment the not processed part; payments are not known here, so nothing is taken off for them.
-- Only commitments with something payable come out.
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (DB INTEGER, PKEMP INTEGER, FICHA INTEGER, NEMPG INTEGER, APAGAR NUMERIC(18,2),
         NPROCESSADO NUMERIC(18,2), PROCESSADO NUMERIC(18,2)) AS
DECLARE VARIABLE EMPENHADO NUMERIC(18,2);
BEGIN
    FOR SELECT P.DB, P.PKEMP, P.FICHA, P.NEMPG, COALESCE(P.VADEM, 0) FROM DESPES P
        WHERE P.DATAE < :DATA ORDER BY P.PKEMP
        INTO :DB, :PKEMP, :FICHA, :NEMPG, :EMPENHADO
    DO BEGIN
        SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.PKEMP = :PKEMP AND L.DATAE < :DATA
            INTO :PROCESSADO;
        NPROCESSADO = EMPENHADO - PROCESSADO;
        IF (NPROCESSADO < 0) THEN NPROCESSADO = 0;
        APAGAR = NPROCESSADO + PROCESSADO;
        IF (APAGAR > 0) THEN SUSPEND;
    END
END^

SET TERM ; ^
