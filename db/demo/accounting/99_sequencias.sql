-- The demonstration rows carry keys of their own, so every key sequence moves past the highest key
-- of its table: a row the program (or a measurement) inserts afterwards must not meet one of them.
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE SEQUENCIA VARCHAR(63);
    DECLARE TABELA VARCHAR(63);
    DECLARE MAIOR BIGINT;
    DECLARE ATUAL BIGINT;
BEGIN
    FOR SELECT TRIM(G.RDB$GENERATOR_NAME) FROM RDB$GENERATORS G
        WHERE G.RDB$GENERATOR_NAME STARTING WITH 'GEN_PK_' AND COALESCE(G.RDB$SYSTEM_FLAG, 0) = 0
        INTO :SEQUENCIA DO
    BEGIN
        TABELA = SUBSTRING(SEQUENCIA FROM 8);
        IF (EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS F
                   WHERE F.RDB$RELATION_NAME = :TABELA AND F.RDB$FIELD_NAME = 'PK_' || :TABELA)) THEN
        BEGIN
            EXECUTE STATEMENT 'SELECT COALESCE(MAX(PK_' || TABELA || '), 0) FROM ' || TABELA INTO :MAIOR;
            EXECUTE STATEMENT 'SELECT GEN_ID(' || SEQUENCIA || ', 0) FROM RDB$DATABASE' INTO :ATUAL;
            IF (MAIOR > ATUAL) THEN
                EXECUTE STATEMENT 'SELECT GEN_ID(' || SEQUENCIA || ', ' || (MAIOR - ATUAL) || ') FROM RDB$DATABASE'
                    INTO :ATUAL;
        END
    END
END^
SET TERM ; ^
