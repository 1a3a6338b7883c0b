-- What the demonstratives of annex II read beyond the annexes: the secretary of the installation
-- record (the first verifier of the cash term), whether a commitment has sub-commitments, the
-- liquidation a sub-commitment settles, the programme code of a line, and a stand-in for the suite's
-- bank reconciliation that CONCILIACAO returns.

EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CADCLI', 'SECN', 'VARCHAR(30)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'SUBEM', 'INTEGER');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESSUB', 'NUMLIQ', 'INTEGER');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESDIS', 'CFPRO', 'VARCHAR(21)');
COMMIT;

-- The reconciliation as the treasury records it per bank account: statement balances (GRUPO 1, on
-- their date), and the cheques (2) and other debits or credits (3) issued and not yet cleared by the
-- bank (COMPENSADO: the day the bank cleared them, empty while outstanding).
CREATE TABLE CONCILIACAO_MOV (
    PK_CONCILIACAO_MOV INTEGER NOT NULL,
    DB                 INTEGER,
    CONTA              INTEGER NOT NULL,
    GRUPO              INTEGER NOT NULL,
    DATA               DATE NOT NULL,
    SALDO              NUMERIC(18,2),
    CREDIT             NUMERIC(18,2),
    DEBIT              NUMERIC(18,2),
    CHEQUE             VARCHAR(30),
    COMPENSADO         DATE,
    CONSTRAINT PK_CONCILIACAO_MOV PRIMARY KEY (PK_CONCILIACAO_MOV)
);
COMMIT;

SET TERM ^ ;

-- Per bank account with a statement up to the date: its last statement balance (GRUPO 1), each
-- item outstanding at the date (2, 3), and the real balance (6): the statement's less the debits and
-- plus the credits still outstanding.
CREATE OR ALTER PROCEDURE CONCILIACAO (DATA DATE)
RETURNS (CONTA INTEGER, GRUPO INTEGER, SALDO NUMERIC(18,2), CREDIT NUMERIC(18,2), DEBIT NUMERIC(18,2),
         CHEQUE VARCHAR(30))
AS
DECLARE EXTRATO NUMERIC(18,2);
DECLARE PENDENTE NUMERIC(18,2);
BEGIN
    FOR SELECT DISTINCT M.CONTA FROM CONCILIACAO_MOV M WHERE M.GRUPO = 1 AND M.DATA <= :DATA
          INTO :CONTA DO
    BEGIN
        SELECT FIRST 1 M.SALDO FROM CONCILIACAO_MOV M
         WHERE M.CONTA = :CONTA AND M.GRUPO = 1 AND M.DATA <= :DATA
         ORDER BY M.DATA DESC
          INTO :EXTRATO;
        GRUPO = 1;
        SALDO = EXTRATO;
        CREDIT = NULL;
        DEBIT = NULL;
        CHEQUE = NULL;
        SUSPEND;
        PENDENTE = 0;
        FOR SELECT M.GRUPO, M.CREDIT, M.DEBIT, M.CHEQUE FROM CONCILIACAO_MOV M
             WHERE M.CONTA = :CONTA AND M.GRUPO IN (2, 3) AND M.DATA <= :DATA
               AND (M.COMPENSADO IS NULL OR M.COMPENSADO > :DATA)
              INTO :GRUPO, :CREDIT, :DEBIT, :CHEQUE DO
        BEGIN
            SALDO = NULL;
            PENDENTE = PENDENTE + COALESCE(DEBIT, 0) - COALESCE(CREDIT, 0);
            SUSPEND;
        END
        GRUPO = 6;
        SALDO = EXTRATO - PENDENTE;
        CREDIT = NULL;
        DEBIT = NULL;
        CHEQUE = NULL;
        SUSPEND;
    END
END^

SET TERM ; ^
COMMIT;
