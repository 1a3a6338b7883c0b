-- The demonstration with the largest values a report must print: every amount column of two
-- decimals that holds an amount takes 999.999.999,99 (its sign kept), so that every sum of two rows
-- or more reaches twelve digits; every name, description and history that no index or key reads is
-- filled up to its column's length. The entities' locks of the journal, the withholdings and the
-- receipts are lifted for the change and put back after it: locked lines would keep their amounts.
ALTER TRIGGER TU_CONDIA_TCE_TRAVA INACTIVE;
ALTER TRIGGER TU_RETENCAO_SALDO_TRAVA INACTIVE;
ALTER TRIGGER TU_RECEIT_VAREC_TCE_TRAVA INACTIVE;
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE tabela VARCHAR(63);
    DECLARE coluna VARCHAR(63);
    DECLARE tamanho INTEGER;
BEGIN
    FOR SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME)
          FROM RDB$RELATION_FIELDS rf
          JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
          JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME
         WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL AND f.RDB$COMPUTED_BLR IS NULL
           AND f.RDB$FIELD_TYPE IN (7, 8, 16) AND f.RDB$FIELD_SCALE = -2 AND f.RDB$FIELD_PRECISION >= 11
           AND NOT EXISTS (SELECT 1 FROM RDB$INDEX_SEGMENTS s JOIN RDB$INDICES i ON i.RDB$INDEX_NAME = s.RDB$INDEX_NAME
                            WHERE i.RDB$RELATION_NAME = rf.RDB$RELATION_NAME AND s.RDB$FIELD_NAME = rf.RDB$FIELD_NAME)
          INTO :tabela, :coluna DO
        BEGIN
            EXECUTE STATEMENT 'UPDATE "' || tabela || '" SET "' || coluna || '" = SIGN("' || coluna || '") * 999999999.99 WHERE "'
                              || coluna || '" <> 0';
            WHEN ANY DO BEGIN END -- a table whose triggers refuse the change (a locked entity) keeps it
        END
    FOR SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), f.RDB$CHARACTER_LENGTH
          FROM RDB$RELATION_FIELDS rf
          JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
          JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME
         WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL AND f.RDB$COMPUTED_BLR IS NULL
           AND f.RDB$FIELD_TYPE = 37 AND f.RDB$CHARACTER_LENGTH BETWEEN 20 AND 400
           AND (rf.RDB$FIELD_NAME STARTING WITH 'NOME' OR rf.RDB$FIELD_NAME STARTING WITH 'HIST'
                OR rf.RDB$FIELD_NAME STARTING WITH 'DESCRI' OR rf.RDB$FIELD_NAME IN ('CLNT1', 'PRODU', 'DISC1'))
           AND rf.RDB$FIELD_NAME NOT STARTING WITH 'NOMEARQ'
           AND NOT EXISTS (SELECT 1 FROM RDB$INDEX_SEGMENTS s JOIN RDB$INDICES i ON i.RDB$INDEX_NAME = s.RDB$INDEX_NAME
                            WHERE i.RDB$RELATION_NAME = rf.RDB$RELATION_NAME AND s.RDB$FIELD_NAME = rf.RDB$FIELD_NAME)
          INTO :tabela, :coluna, :tamanho DO
        BEGIN
            EXECUTE STATEMENT 'UPDATE "' || tabela || '" SET "' || coluna || '" = RPAD(TRIM("' || coluna || '") || '' '', '
                              || tamanho || ', ''DE TAL ANTONIO DA SILVA '') WHERE TRIM("' || coluna || '") <> ''''';
            WHEN ANY DO BEGIN END -- a table whose triggers refuse the change (a locked entity) keeps it
        END
END^
SET TERM ; ^
COMMIT;
ALTER TRIGGER TU_CONDIA_TCE_TRAVA ACTIVE;
ALTER TRIGGER TU_RETENCAO_SALDO_TRAVA ACTIVE;
ALTER TRIGGER TU_RECEIT_VAREC_TCE_TRAVA ACTIVE;
COMMIT;
