-- Revenue, extra-budget accounts, transfers between entities, agreements and the journal in the
-- court's chart, as the SINC revenue, extra-budget, transfer, agreement and trial-balance layouts
-- read them. The program only reads these tables; the suite fills them.

-- Revenue allocations: the columns the revenue layouts read.
ALTER TABLE RECDIS ADD CODRE VARCHAR(20);
ALTER TABLE RECDIS ADD FONTE_STN VARCHAR(20);
ALTER TABLE RECDIS ADD FONINDUSO VARCHAR(1);
ALTER TABLE RECDIS ADD FONGRUPO VARCHAR(3);
ALTER TABLE RECDIS ADD BALCO VARCHAR(20);
-- the extra-budget account of an extra-budget allocation (by key, and by its code before 2025)
ALTER TABLE RECDIS ADD FK_EXTRA INTEGER;
ALTER TABLE RECDIS ADD FICHA_EXTRA INTEGER;

-- Receipt lines. A negative VAREC is a reversal. FICHADEDUZ names the deduction a line belongs to;
-- PKEMP/NUMSUB the commitment line of a retention, FK_DESSUB_RET its sub-line.
CREATE TABLE RECEIT (
    PK_RECEIT     INTEGER NOT NULL,
    DB            INTEGER,
    NLANC         INTEGER,
    FICHA         INTEGER,
    FK_FICHA      INTEGER,
    DTLAN         DATE,
    VAREC         NUMERIC(18,2),
    FICHADEDUZ    INTEGER,
    HISTO         VARCHAR(400),
    CODIF         INTEGER,
    FK_DESFOR     INTEGER,
    PKEMP         INTEGER,
    NUMSUB        INTEGER,
    FK_DESSUB_RET INTEGER,
    CONSTRAINT PK_RECEIT PRIMARY KEY (PK_RECEIT)
);

-- Extra-budget accounts of an entity, with their account in the court's chart (BALCO_TCE).
CREATE TABLE EXTRA (
    PK_EXTRA  INTEGER NOT NULL,
    DB        INTEGER,
    EXTRA     INTEGER NOT NULL,
    EMPRESA   INTEGER,
    BALCO     VARCHAR(20),
    BALCO_TCE VARCHAR(20),
    FONTE_STN VARCHAR(20),
    CODLO_EX  VARCHAR(20),
    FK_DESFOR INTEGER,
    CONSTRAINT PK_EXTRA PRIMARY KEY (PK_EXTRA)
);

-- Retentions paid with a payment split (CODRETPAGO), and the receipt (RECEIT, a NLANC) that booked
-- the liability.
CREATE TABLE DESSUB_RETENCAO (
    PK_DESSUB_RETENCAO INTEGER NOT NULL,
    DB                 INTEGER,
    PKEMP              INTEGER,
    NUMSUB             INTEGER,
    CODRETENCAO        INTEGER,
    CODRETPAGO         INTEGER,
    RECEIT             INTEGER,
    VALOR              NUMERIC(18,2),
    CONSTRAINT PK_DESSUB_RETENCAO PRIMARY KEY (PK_DESSUB_RETENCAO)
);

-- Retentions brought from an earlier year's commitment.
CREATE TABLE DESPES_RETENCAO_SALDO (
    PK_DESPES_RETENCAO_SALDO INTEGER NOT NULL,
    DB                       INTEGER,
    CODRETENCAO              INTEGER,
    RECEIT_ANT               INTEGER,
    CODRETENCAO_ANT          INTEGER,
    ANO_EMPENHO              VARCHAR(4),
    CONSTRAINT PK_DESPES_RETENCAO_SALDO PRIMARY KEY (PK_DESPES_RETENCAO_SALDO)
);

-- Financial transfers between entities. TIPODEVOLUCAO 'R' marks a return.
CREATE TABLE TRANSFENTIDADE (
    PK_TRANSFENTIDADE              INTEGER NOT NULL,
    DB                             INTEGER,
    TRANSFENTIDADE                 INTEGER NOT NULL,
    ENTIDADEORIGEM                 INTEGER,
    ENTIDADEDESTINO                INTEGER,
    DTLAN                          DATE,
    HISTO                          VARCHAR(400),
    VALOR                          NUMERIC(18,2),
    TIPODEVOLUCAO                  VARCHAR(1),
    FK_FK_TRANSFENTIDADE_CONTADORI INTEGER,
    FK_DESDIS                      INTEGER,
    FK_RECDIS                      INTEGER,
    CONTAORIGEM                    INTEGER,
    CONTADORIGEM                   INTEGER,
    FICHADESPESA                   INTEGER,
    FICHARECEITA                   INTEGER,
    CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (PK_TRANSFENTIDADE)
);

-- Agreements and their amendments (TIPOHIST "PRAZO", "VALOR", "PRAZO E VALOR", "RESCISAO").
CREATE TABLE CADCONV (
    PK_CADCONV         INTEGER NOT NULL,
    DB                 INTEGER,
    CONVENIO           INTEGER NOT NULL,
    ANO                INTEGER,
    EMPRESA            INTEGER,
    TIPO               VARCHAR(2),
    NUMCONV            VARCHAR(20),
    CODIF              INTEGER,
    CODIF_CONC         INTEGER,
    CONTA              INTEGER,
    VALOR              NUMERIC(18,2),
    VALORCONTRAPARTIDA NUMERIC(18,2),
    TIPOESFERA         VARCHAR(1),
    LEGISLACAOTIPO     VARCHAR(1),
    ESPECIF            VARCHAR(1000),
    DTPUB              DATE,
    DATA               DATE,
    DTVENC             DATE,
    CONSTRAINT PK_CADCONV PRIMARY KEY (PK_CADCONV)
);

CREATE TABLE CADCONVADITAMENTO (
    PK_CADCONVADITAMENTO INTEGER NOT NULL,
    DB                   INTEGER,
    CONVENIO             INTEGER NOT NULL,
    TIPOHIST             VARCHAR(30),
    CONSTRAINT PK_CADCONVADITAMENTO PRIMARY KEY (PK_CADCONVADITAMENTO)
);

-- The journal in the court's chart (one row per line, UG the entity) and the chart itself.
CREATE TABLE CONDIA_TCE (
    PK_CONDIA_TCE     INTEGER NOT NULL,
    DB                INTEGER,
    BALCO             VARCHAR(20) NOT NULL,
    UG                INTEGER NOT NULL,
    DATAE             DATE NOT NULL,
    IE                INTEGER,
    DEBIT             NUMERIC(18,2),
    CREDI             NUMERIC(18,2),
    ISF               VARCHAR(1),
    DIVIDACONSOLIDADA VARCHAR(1),
    FONTE_STN         VARCHAR(20),
    FONINDUSO         VARCHAR(1),
    FONGRUPO          VARCHAR(3),
    COMPFR_STN        VARCHAR(10),
    CODRE             VARCHAR(20),
    CDCATEC_STN       VARCHAR(20),
    CDFUNCAO          VARCHAR(2),
    CDSUBFUNCAO       VARCHAR(3),
    ANO_DOC           INTEGER,
    CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (PK_CONDIA_TCE)
);

CREATE TABLE CONPLA_TCE (
    PK_CONPLA_TCE           INTEGER NOT NULL,
    BALCO                   VARCHAR(20) NOT NULL,
    D_C                     VARCHAR(1),
    IDENTIFICADOR_SUP_FINAN VARCHAR(1),
    TAG                     INTEGER,
    CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (PK_CONPLA_TCE)
);

CREATE TABLE CONPLA_TCE_MATRIZ (
    PK_CONPLA_TCE_MATRIZ INTEGER NOT NULL,
    BALCO                VARCHAR(20) NOT NULL,
    TIPO_MATRIZ          VARCHAR(2),
    ISF                  VARCHAR(1),
    CONSTRAINT PK_CONPLA_TCE_MATRIZ PRIMARY KEY (PK_CONPLA_TCE_MATRIZ)
);

SET TERM ^ ;

-- Stand-in for the suite's procedure: the revenue of each allocation collected in the period.
CREATE PROCEDURE RECEITA_NIVEL (DATA_INICIAL DATE, DATA_FINAL DATE)
RETURNS (FICHA INTEGER, MES NUMERIC(18,2))
AS
BEGIN
    FOR SELECT A.FICHA, SUM(A.VAREC)
          FROM RECEIT A
         WHERE A.DTLAN BETWEEN :DATA_INICIAL AND :DATA_FINAL
         GROUP BY A.FICHA
          INTO :FICHA, :MES DO
        SUSPEND;
END^

-- Stand-in for the suite's procedure: per commitment line, the date of its last payment up to the
-- date and the amount paid by then. The payment splits are read through a statement text because
-- their table is defined by a later script.
CREATE PROCEDURE CALCULA_SITUACAO (DATA DATE)
RETURNS (DB INTEGER, PKEMP INTEGER, NUMSUB INTEGER, DATAE DATE, VAPAG NUMERIC(18,2))
AS
BEGIN
    FOR EXECUTE STATEMENT ('SELECT P.DB, P.PKEMP, P.NUMSUB, MAX(P.DTLAN), SUM(P.VALOR) '
                        || 'FROM RATEIO_PAGAMENTO P WHERE P.DTLAN <= ? GROUP BY P.DB, P.PKEMP, P.NUMSUB')
        (:DATA)
        INTO :DB, :PKEMP, :NUMSUB, :DATAE, :VAPAG DO
        SUSPEND;
END^

SET TERM ; ^
