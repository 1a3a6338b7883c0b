-- The lookups' part of the execution tables (50_execucao.sql): the columns they read, and a stand-in
-- for the suite's procedure of remainders payable at a date.

-- The vínculo of allocations, revenues and bank accounts; the unit, account and nature of an
-- allocation; the previous-year unit of a commitment (power, organ and unit, six characters); the
-- reference date with which the generators send a registration.
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESDIS', 'VINGRUPO', 'VARCHAR(4)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESDIS', 'VINCODIGO', 'VARCHAR(4)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESDIS', 'CODLO', 'VARCHAR(10)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESDIS', 'BALCO', 'VARCHAR(20)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESDIS', 'CATEC', 'VARCHAR(20)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESDIS', 'DT_INSERIR', 'DATE');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('RECDIS', 'VINGRUPO', 'VARCHAR(4)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('RECDIS', 'VINCODIGO', 'VARCHAR(4)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESCON', 'VINGRUPO', 'VARCHAR(4)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESCON', 'VINCODIGO', 'VARCHAR(4)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESCON', 'DT_INSERIR', 'DATE');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('DESPES', 'CODLO_ANT', 'VARCHAR(10)');
COMMIT;

SET TERM ^ ;

-- Stand-in for the suite's payables at a date: per commitment (annulments folded into it) what is
-- committed but not liquidated (NPROCESSADO) and liquidated but not paid (PROCESSADO), up to DATA.
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (DB INTEGER, PKEMP INTEGER, FICHA INTEGER, NEMPG INTEGER, APAGAR NUMERIC(18,2),
         NPROCESSADO NUMERIC(18,2), PROCESSADO NUMERIC(18,2)) AS
DECLARE PK INTEGER;
DECLARE EMPENHADO NUMERIC(18,2);
DECLARE LIQUIDADO NUMERIC(18,2);
DECLARE PAGO NUMERIC(18,2);
DECLARE EMP INTEGER;
BEGIN
    FOR SELECT A.PK_DESPES, A.DB, A.PKEMP, A.FICHA, A.NEMPG, COALESCE(A.VADEM, 0)
          FROM DESPES A
         WHERE A.DATAE <= :DATA AND COALESCE(A.TPEM, '') <> 'AN'
          INTO :PK, :DB, :PKEMP, :FICHA, :NEMPG, :EMPENHADO DO
    BEGIN
        -- A commitment is known by its number within its allocation's entity: a payment of another
        -- entity under the same number is that entity's; one stored without entity is this one's.
        EMP = (SELECT FIRST 1 D.EMPRESA FROM DESDIS D WHERE D.FICHA = :FICHA ORDER BY D.PK_DESDIS);
        -- A commitment's annulments, liquidations and payments are found by its keys alone and then
        -- tested against the date ("+ 0"): where the date is indexed too, the database would read
        -- every movement up to the date once per commitment, and the remainders of a large year
        -- would cost the square of its commitments.
        EMPENHADO = EMPENHADO + COALESCE((SELECT SUM(N.VADEM) FROM DESPES N
                                           WHERE N.FK_DESPES = :PK AND N.TPEM = 'AN'
                                             AND N.DATAE + 0 <= :DATA), 0);
        LIQUIDADO = COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L
                               WHERE L.PKEMP = :PKEMP AND L.DATAE + 0 <= :DATA), 0);
        PAGO = COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R
                          WHERE R.PKEMP = :PKEMP AND R.DTLAN + 0 <= :DATA
                            AND (R.EMPRESA IS NULL OR :EMP IS NULL OR R.EMPRESA = :EMP)), 0);
        NPROCESSADO = EMPENHADO - LIQUIDADO;
        PROCESSADO = LIQUIDADO - PAGO;
        APAGAR = NPROCESSADO + PROCESSADO;
        IF (NPROCESSADO <> 0 OR PROCESSADO <> 0) THEN SUSPEND;
    END
END^

SET TERM ; ^
