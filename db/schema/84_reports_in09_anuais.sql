-- What the annual annexes of the general balance read: the stockroom (items by group with their
-- quantity and values at the year's end), the bank's short name, the account titles of the chart,
-- a commitment's annulled and paid amounts and whether the good it bought is incorporated into the
-- patrimony, and the history and order of the journal entries.

CREATE TABLE CADGRUPO (
    PK_CADGRUPO INTEGER NOT NULL,
    DB          INTEGER,
    GRUPO       INTEGER NOT NULL,
    NOME        VARCHAR(60),
    CONSTRAINT PK_CADGRUPO PRIMARY KEY (PK_CADGRUPO)
);

-- QUAN3: quantity in stock at the year's end; VATO4 its unit value, VATO3 its total value.
CREATE TABLE CADEST (
    PK_CADEST INTEGER NOT NULL,
    DB        INTEGER,
    GRUPO     INTEGER,
    DISC1     VARCHAR(80),
    UNID1     VARCHAR(10),
    QUAN3     NUMERIC(18,3),
    VATO3     NUMERIC(18,2),
    VATO4     NUMERIC(18,4),
    CONSTRAINT PK_CADEST PRIMARY KEY (PK_CADEST)
);
COMMIT;

EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('BANCOS', 'SIGLA', 'VARCHAR(20)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CONPLA', 'TITCO', 'VARCHAR(100)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'ANULA', 'NUMERIC(18,2)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'VAPAG', 'NUMERIC(18,2)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'INCORPA', 'VARCHAR(1)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CONDIA_TCE', 'SEQ', 'INTEGER');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CONDIA_TCE', 'HISTO', 'BLOB SUB_TYPE 1');
COMMIT;
