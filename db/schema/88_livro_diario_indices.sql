-- The journal book reads every line of the group once and keeps only the lines whose account is in
-- the court's chart, looking each account up in CONPLA_TCE and each line's entity in TABEMPRESA;
-- before numbering it looks for each entity's closing entry (kinds 33 and 34). Without these indexes
-- each of those look-ups reads the whole table.
CREATE INDEX IDX_CONPLA_TCE_BALCO ON CONPLA_TCE (BALCO);
CREATE INDEX IDX_TABEMPRESA_EMPRESA ON TABEMPRESA (EMPRESA);
CREATE INDEX IDX_CONDIA_TCE_UG_IE ON CONDIA_TCE (UG, IE);
COMMIT;
