-- The court's own code lists that the nature correlation ties the accounting database's natures to:
-- expense natures (looked up by code) and revenue natures per state and year, TIPO "A" marking the
-- codes that take postings.
CREATE TABLE TABCATEC_DEPARA (
    CATEC     VARCHAR(20) NOT NULL,
    DESCRICAO VARCHAR(255),
    CONSTRAINT PK_TABCATEC_DEPARA PRIMARY KEY (CATEC)
);

CREATE TABLE TABRECEITA_DEPARA (
    UF        VARCHAR(2) NOT NULL,
    ANO       VARCHAR(4) NOT NULL,
    CODRE     VARCHAR(20) NOT NULL,
    DESCRICAO VARCHAR(255),
    TIPO      VARCHAR(1),
    CONSTRAINT PK_TABRECEITA_DEPARA PRIMARY KEY (UF, ANO, CODRE)
);
