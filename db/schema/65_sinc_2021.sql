-- What the 2021 SINC generator reads and writes beyond 2022: the sending flag of commitments and
-- liquidations that its closing step resets, the lock date TRAVA of an entity, and the columns and
-- tables of the commitments that step selects (source-of-funds link, works, bidding).

EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'ENVIOU_TCE', 'VARCHAR(1)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'VINGRUPO', 'VARCHAR(4)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'VINCODIGO', 'VARCHAR(4)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'CODOBRA', 'INTEGER');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'NUMLIC', 'VARCHAR(20)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('VIEWLIQ', 'ENVIOU_TCE', 'VARCHAR(1)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('TABEMPRESA', 'TRAVA', 'DATE');
COMMIT;

-- Public works and biddings, as far as the commitments refer to them.
CREATE TABLE CADOBRA (
    PK_CADOBRA INTEGER NOT NULL,
    DB         INTEGER,
    SEQUENCIAL INTEGER,
    CONSTRAINT PK_CADOBRA PRIMARY KEY (PK_CADOBRA)
);

CREATE TABLE CADLICITACAO (
    PK_CADLICITACAO INTEGER NOT NULL,
    DB              INTEGER,
    NLICITACAO      VARCHAR(20),
    CONSTRAINT PK_CADLICITACAO PRIMARY KEY (PK_CADLICITACAO)
);
COMMIT;

-- The 2021 files' own columns: the plan's programmes (PPA 'S'), the single-column source of funds of
-- the estimate and the appropriations, the payroll reference and the reversed commitment of a
-- commitment row, and the contract's number and signature date.
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('PPA_PROGRAMA', 'PPA', 'VARCHAR(1)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('RECORC', 'FONRO', 'VARCHAR(6)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESORC', 'FONRO', 'VARCHAR(6)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'REFFOLHA', 'VARCHAR(7)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'PKEMPA', 'INTEGER');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CONTRATOS', 'CONTRATONUM', 'VARCHAR(20)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CONTRATOS', 'DTASSI', 'DATE');
COMMIT;

-- The 2021 liquidation and payment files: the reversal's liquidation number, history and payroll
-- reference of a liquidation; the payroll origin and document of a commitment; the source of funds of
-- a bank account and of its detail lines; the reversed order of a payment order and its history; the
-- parcel a sub-commitment reverses.
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('VIEWLIQ', 'NUMSUBA', 'INTEGER');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('VIEWLIQ', 'PRODU', 'VARCHAR(500)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('VIEWLIQ', 'REFFOLHA', 'VARCHAR(7)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'FOLHA_CTRL_ID', 'INTEGER');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'DOCUM', 'VARCHAR(100)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESCON_DETALHE', 'FONRO', 'VARCHAR(6)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESCON', 'FONRO', 'VARCHAR(6)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('ORDPAG', 'ORDPG_ANULA', 'INTEGER');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('ORDPAG', 'PRODU', 'VARCHAR(500)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESSUB', 'NUMSUBA', 'INTEGER');
COMMIT;

-- The 2021 remainders and agreements: a commitment's own source of funds, an agreement's signature
-- date and the date it was entered.
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'FONRO', 'VARCHAR(6)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CADCONV', 'DTASSI', 'DATE');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CADCONV', 'DT_INSERIR', 'DATE');
COMMIT;
