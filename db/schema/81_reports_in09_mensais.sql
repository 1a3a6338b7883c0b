-- The columns the monthly annexes V to VII read of the registered agreements, sales of assets and
-- credit operations: the description, the vínculo that links an instrument to its revenue items,
-- and for credit operations the financial agent and the amortisation term with its unit.

EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CADCONV', 'NOME', 'VARCHAR(200)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CADCONV', 'VINGRUPO', 'VARCHAR(4)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CADCONV', 'VINCODIGO', 'VARCHAR(4)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CADCONV', 'AGENTE', 'VARCHAR(100)');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CADCONV', 'PRAZO', 'INTEGER');
EXECUTE PROCEDURE ADD_COLUNA_SE_FALTA('CADCONV', 'TPEM', 'VARCHAR(3)');
COMMIT;
