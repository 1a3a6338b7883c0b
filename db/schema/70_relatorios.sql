-- Planned revenue of each revenue allocation, month by month (the yearly plan's spread).
CREATE TABLE PREREC (
    PK_PREREC   INTEGER NOT NULL,
    DB          INTEGER,
    FICHA       INTEGER,
    EMPRESA     INTEGER,
    VJANEIRO    NUMERIC(18,2),
    VFEVEREIRO  NUMERIC(18,2),
    VMARCO      NUMERIC(18,2),
    VABRIL      NUMERIC(18,2),
    VMAIO       NUMERIC(18,2),
    VJUNHO      NUMERIC(18,2),
    VJULHO      NUMERIC(18,2),
    VAGOSTO     NUMERIC(18,2),
    VSETEMBRO   NUMERIC(18,2),
    VOUTUBRO    NUMERIC(18,2),
    VNOVEMBRO   NUMERIC(18,2),
    VDEZEMBRO   NUMERIC(18,2),
    CONSTRAINT PK_PREREC PRIMARY KEY (PK_PREREC)
);

CREATE SEQUENCE GEN_PK_PREREC;

-- The creditor's registration in the state's accounting system: the document of creditor type "10".
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESFOR', 'CODIGO_SAE', 'VARCHAR(20)');
