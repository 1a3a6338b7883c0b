-- The lookups' part of the execution tables (50_execucao.sql): the columns they read, and a stand-in
-- for the suite's procedure of remainders payable at a date.

-- The vínculo of allocations, revenues and bank accounts; the unit, account and nature of an
-- allocation; the previous-year unit of a commitment (power, organ and unit, six characters); the
-- reference date with which the generators send a registration.
ALTER TABLE DESDIS ADD VINGRUPO VARCHAR(4), ADD VINCODIGO VARCHAR(4), ADD CODLO VARCHAR(10),
    ADD BALCO VARCHAR(20), ADD CATEC VARCHAR(20), ADD DT_INSERIR DATE;
ALTER TABLE RECDIS ADD VINGRUPO VARCHAR(4), ADD VINCODIGO VARCHAR(4);
ALTER TABLE DESCON ADD VINGRUPO VARCHAR(4), ADD VINCODIGO VARCHAR(4), ADD DT_INSERIR DATE;
ALTER TABLE DESPES ADD CODLO_ANT VARCHAR(10);

SET TERM ^ ;

-- Stand-in for the suite's procedure: the commitments dated before the date with what is still
-- payable of them. What was liquidated up to the day before is the processed part, the rest of the
-- commitment the not processed part; payments are not known here, so nothing is taken off for them.
-- Only commitments with something payable come out.
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (DB INTEGER, PKEMP INTEGER, FICHA INTEGER, NEMPG INTEGER, APAGAR NUMERIC(18,2),
         NPROCESSADO NUMERIC(18,2), PROCESSADO NUMERIC(18,2)) AS
DECLARE VARIABLE EMPENHADO NUMERIC(18,2);
BEGIN
    FOR SELECT P.DB, P.PKEMP, P.FICHA, P.NEMPG, COALESCE(P.VADEM, 0) FROM DESPES P
        WHERE P.DATAE < :DATA ORDER BY P.PKEMP
        INTO :DB, :PKEMP, :FICHA, :NEMPG, :EMPENHADO
    DO BEGIN
        SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.PKEMP = :PKEMP AND L.DATAE < :DATA
            INTO :PROCESSADO;
        NPROCESSADO = EMPENHADO - PROCESSADO;
        IF (NPROCESSADO < 0) THEN NPROCESSADO = 0;
        APAGAR = NPROCESSADO + PROCESSADO;
        IF (APAGAR > 0) THEN SUSPEND;
    END
END^

SET TERM ; ^
