-- The procurement facts that the suite's purchasing and contract modules do not hold for every
-- procedure, typed in the program's SINC-Contrata window: procedures, the public bodies that share a
-- price-registration record, the bidders and the sanctions. Keys are one above the highest stored key,
-- taken by the window inside the transaction that writes the row.

CREATE TABLE VESKO_PROCEDIMENTOS (
    ID           VARCHAR(20) NOT NULL,
    NUMPROC      VARCHAR(20),
    ANOPROC      INTEGER,
    NUMEDITAL    INTEGER NOT NULL,
    ANOEDITAL    INTEGER NOT NULL,
    DTPUBL       DATE,
    NUMLEI       INTEGER,
    ANOLEI       INTEGER,
    CODPROC      VARCHAR(2) NOT NULL,
    CRITERIO     INTEGER,
    FINALIDADE   INTEGER,
    PREGAO       VARCHAR(100),
    DTADESAO     DATE,
    REGIME       INTEGER,
    OBJETO       VARCHAR(400),
    VRINICIAL    DECIMAL(18,2),
    DTSESSAO     DATE,
    "RESULT"     INTEGER,
    DTRES        DATE,
    VRFINAL      DECIMAL(18,2),
    NUMATA       VARCHAR(10),
    ANOATA       INTEGER,
    VIGENI       DATE,
    VIGENF       DATE,
    HTMLEDITAL   BLOB SUB_TYPE 0,
    HTMLATA      BLOB SUB_TYPE 0,
    PROCEDIMENTO BIGINT NOT NULL,
    EMPRESA      INTEGER NOT NULL,
    ID_PNCP      VARCHAR(50),
    SIGILOSO     CHAR(1),
    CONSTRAINT PK_VESKO_PROCEDIMENTOS PRIMARY KEY (PROCEDIMENTO)
);

CREATE TABLE VESKO_ORGAOS (
    ORGAO        BIGINT NOT NULL,
    PROCEDIMENTO BIGINT NOT NULL,
    CODIF        INTEGER NOT NULL,
    PERFIL       CHAR(1),
    CONSTRAINT PK_VESKO_ORGAOS PRIMARY KEY (ORGAO)
);

CREATE TABLE VESKO_LICITANTES (
    LICITANTE    BIGINT NOT NULL,
    PROCEDIMENTO BIGINT NOT NULL,
    VENCEDOR     CHAR(1),
    CLASSIFICA   INTEGER,
    CODIF        INTEGER NOT NULL,
    CONSTRAINT PK_VESKO_LICITANTES PRIMARY KEY (LICITANTE)
);

CREATE TABLE VESKO_SANCOES (
    TIPO         INTEGER,
    NUMLEI       INTEGER,
    ANOLEI       INTEGER,
    DTNOTIF      DATE,
    DTINI        DATE,
    DTFIM        DATE,
    ESFERA       CHAR(1),
    SANCAO       BIGINT NOT NULL,
    PROCEDIMENTO BIGINT NOT NULL,
    CODIF        INTEGER NOT NULL,
    CONTRATO     VARCHAR(7),
    FK_CONTRATOS INTEGER,
    CONSTRAINT PK_VESKO_SANCOES PRIMARY KEY (SANCAO)
);

CREATE INDEX IX_VESKO_ORGAOS_PROC ON VESKO_ORGAOS (PROCEDIMENTO);
CREATE INDEX IX_VESKO_LICITANTES_PROC ON VESKO_LICITANTES (PROCEDIMENTO);
CREATE INDEX IX_VESKO_SANCOES_PROC ON VESKO_SANCOES (PROCEDIMENTO);

-- The contract's supplier and entity: the sanction tab's contract check reads the supplier, and a
-- sanction takes the key of the contract of its procedure's entity.
ALTER TABLE CONTRATOS ADD CODIF INTEGER;
ALTER TABLE CONTRATOS ADD EMPRESA INTEGER;
