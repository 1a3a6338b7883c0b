-- The PCASP reference database TCE_PCASP.FDB: the public-sector chart of accounts per state and
-- year, the event accounts of expense natures and revenue codes, and the files the charts ship with.
-- It is read only by the program, so its tables have no surrogate keys.

-- NROVERSAO: version of the accounting-events tables; NROVERSAOEVENTO: version of the events.
CREATE TABLE VERSAO (
    NROVERSAO       INTEGER,
    NROVERSAOEVENTO INTEGER
);

-- Per state: the first fiscal year under the PCASP and whether revenue, expense and the plan of
-- accounts follow the standard chart ("S") or the state's own.
CREATE TABLE ESTADOS_PCASP (
    UF                     VARCHAR(2) NOT NULL,
    EXERC_INICIAL          VARCHAR(4),
    UTILIZA_RECEITA_PADRAO VARCHAR(1),
    UTILIZA_DESPESA_PADRAO VARCHAR(1),
    UTILIZA_PLANO_PADRAO   VARCHAR(1),
    CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

-- Expense natures per chart ("ZZ" holds the national list) and year; the two filters are SQL
-- fragments in which "/*CONTA*/" stands for the account column.
CREATE TABLE TABCATEC (
    UF              VARCHAR(2) NOT NULL,
    ANO             VARCHAR(4) NOT NULL,
    CATEC           VARCHAR(20) NOT NULL,
    CATEGORIA       VARCHAR(1),
    GRUPO           VARCHAR(1),
    MODALIDADE      VARCHAR(2),
    ELEMENTO        VARCHAR(2),
    DESDOBRO        VARCHAR(2),
    DESCRICAO       VARCHAR(255),
    TIPO            VARCHAR(1),
    EMPENHO_DEBITO  VARCHAR(2000),
    EMPENHO_CREDITO VARCHAR(2000),
    CONTA_VARIACAO  VARCHAR(20),
    CONTA_COMPETEN  VARCHAR(20),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (UF, ANO, CATEC)
);

CREATE TABLE TABRECEITA (
    UF              VARCHAR(2) NOT NULL,
    ANO             VARCHAR(4) NOT NULL,
    CODRE           VARCHAR(20) NOT NULL,
    FILTRO_VARIACAO VARCHAR(2000),
    FILTRO_COMPETEN VARCHAR(2000),
    CONTA_VARIACAO  VARCHAR(20),
    CONTA_COMPETEN  VARCHAR(20),
    CONSTRAINT PK_TABRECEITA PRIMARY KEY (UF, ANO, CODRE)
);

-- Accounting events: the accounts (D_C "D" debit, "C" credit) of each event, grouped.
CREATE TABLE GRUPO (
    GRUPO  INTEGER NOT NULL,
    UF     VARCHAR(2) NOT NULL,
    ANO    VARCHAR(4) NOT NULL,
    EVENTO VARCHAR(10) NOT NULL,
    CONTA  VARCHAR(20) NOT NULL,
    D_C    VARCHAR(1)
);

CREATE INDEX IX_GRUPO_EVENTO ON GRUPO (EVENTO, ANO, UF);

CREATE TABLE ARQ_AUX (
    CODIGO  INTEGER NOT NULL,
    NOMEARQ VARCHAR(100) NOT NULL,
    DADOS   BLOB SUB_TYPE 0,
    CONSTRAINT PK_ARQ_AUX PRIMARY KEY (CODIGO)
);
