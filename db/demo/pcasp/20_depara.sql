-- The court's own nature lists for the demonstration: the expense codes of the demo natures (one
-- left out, so the correlation screen paints it as not found) and revenue codes of 2018 to 2025, one
-- of them a heading that takes no postings.
INSERT INTO TABCATEC_DEPARA (CATEC, DESCRICAO) VALUES ('3.3.90.30', 'Material de Consumo');
INSERT INTO TABCATEC_DEPARA (CATEC, DESCRICAO) VALUES ('31901100', 'Vencimentos e Vantagens Fixas - Pessoal Civil');

-- With the national expense list of the years, for the automatic correlation of the demo natures: one
-- code that a nature's whole key names, two that share a prefix, one that only a shorter key reaches.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE ANO INTEGER = 2018;
BEGIN
    WHILE (ANO <= 2025) DO
    BEGIN
        INSERT INTO TABRECEITA_DEPARA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('MA', :ANO, '11125001', 'IPTU - Principal', 'A');
        INSERT INTO TABRECEITA_DEPARA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('MA', :ANO, '11125000', 'IPTU', 'S');
        INSERT INTO TABRECEITA_DEPARA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('MA', :ANO, '17189911', 'Outras Transferências da União', 'A');
        INSERT INTO TABRECEITA_DEPARA (UF, ANO, CODRE, DESCRICAO, TIPO) VALUES ('MA', :ANO, '13210011', 'Remuneração de Depósitos Bancários', 'A');
        INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', :ANO, '33903000', 'Material de Consumo', 'A');
        INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', :ANO, '31901101', 'Vencimentos e Salários', 'A');
        INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', :ANO, '31901104', 'Adicional Noturno', 'A');
        INSERT INTO TABCATEC (UF, ANO, CATEC, DESCRICAO, TIPO) VALUES ('ZZ', :ANO, '33903999', 'Outros Serviços de Terceiros - PJ', 'A');
        ANO = ANO + 1;
    END
END^
SET TERM ; ^
