-- The program connects with the suite's own account, which does not own the objects: every table,
-- view, procedure and sequence made by the scripts before this one is open to every user. Keep this
-- file last.

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE NOME VARCHAR(63);
BEGIN
    FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
         WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NOME DO
        EXECUTE STATEMENT 'GRANT ALL ON "' || NOME || '" TO PUBLIC';
    FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
         WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NOME DO
        EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || NOME || '" TO PUBLIC';
    FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
         WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NOME DO
        EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || NOME || '" TO PUBLIC';
END^

SET TERM ; ^
