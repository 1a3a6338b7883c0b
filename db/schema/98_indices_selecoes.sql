-- The registrations the court files' selections join once per row they read: a payment's creditor
-- and its default bank account, the paying account's detail, a commitment's contract, agreement and
-- allocation balance, an entry's revenue allocation, class and extra-budget account, a unit by its
-- code. Without an index on the code each such join reads the whole registration once per row, so
-- a municipality with thousands of creditors and contracts pays their number times its movements.
CREATE INDEX IX_SEL_DESFOR_CODIF ON DESFOR (CODIF);
CREATE INDEX IX_SEL_DESFOR_BANCO_CODIF ON DESFOR_BANCO (CODIF);
CREATE INDEX IX_SEL_DESCON_DETALHE_CONTA ON DESCON_DETALHE (CONTA, CONTAD);
CREATE INDEX IX_SEL_CONTRATOS_CODIGO ON CONTRATOS (CODIGO);
CREATE INDEX IX_SEL_CADCONV_CONVENIO ON CADCONV (CONVENIO);
CREATE INDEX IX_SEL_RECDIS_FICHA ON RECDIS (FICHA);
CREATE INDEX IX_SEL_RECTAB_CODRE ON RECTAB (CODRE);
CREATE INDEX IX_SEL_EXTRA_EXTRA ON EXTRA (EXTRA);
CREATE INDEX IX_SEL_TABUNIDADE_CODLO ON TABUNIDADE (CODLO);
-- An expense nature by its code and by its parts (category, group, modality, element, breakdown):
-- every commitment, liquidation and incorporation record, the SINC commitments and the annexes find
-- their nature's court code and name once per row, and a year's register holds some two thousand
-- natures (at 1,024 copies of the demonstration's movements with 2,003 natures the record files
-- took 11.6 s without these, 2.4 s with them).
CREATE INDEX IX_SEL_TABCATEC_CATEC ON TABCATEC (CATEC);
CREATE INDEX IX_SEL_TABCATEC_NATUREZA ON TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO);
-- An organ by its power and organ, a unit by its power, organ and unit, and that unit's liquidator
-- periods: every commitment, liquidation and payment of the years that read the organ and unit by
-- their codes finds its first organ and unit row and its liquidator of the day once per record (each
-- first-row lookup more than once), and without these the whole registers are read every time.
CREATE INDEX IX_SEL_TABORGAO_PODER_ORGAO ON TABORGAO (PODER, ORGAO);
CREATE INDEX IX_SEL_TABUNIDADE_CODIGO ON TABUNIDADE (PODER, ORGAO, UNIDADE);
CREATE INDEX IX_SEL_LIQUIDANTE_UNIDADE ON TABUNIDADE_LIQUIDANTE (PODER, ORGAO, UNIDADE);
-- From 2025 the liquidator periods belong to their unit by its key: every commitment, liquidation
-- and payment finds its liquidator of the day, and the period that starts last, among its unit's
-- periods. Without this index each record read every period of every unit twice (15 units with 40
-- quarterly periods each: 3.4 s for a bimester's 11,220 commitments, against 0.3 s with it).
CREATE INDEX IX_SEL_LIQUIDANTE_FK_UNIDADE ON TABUNIDADE_LIQUIDANTE (FK_TABUNIDADE);
-- A withholding's balance row of an earlier year, by the withholding (extra-budget payments).
CREATE INDEX IX_SEL_RETENCAO_SALDO_COD ON DESPES_RETENCAO_SALDO (CODRETENCAO);
-- The allocation's balance movements: a commitment reads the last one up to its date.
CREATE INDEX IX_SEL_DESALD_FICHA ON DESALD (FICHA, DTLAN);
-- The discounts of a commitment: a revenue entry of a withheld commitment is left out when it has one.
CREATE INDEX IX_SEL_DESCSUB_PKEMP ON DESCSUB (PKEMP);
-- A commitment by its number (the unit of an extra-budget payment whose code names the commitment).
CREATE INDEX IX_SEL_DESPES_NEMPG ON DESPES (NEMPG);
-- A commitment's liquidations within the bimester: the files before 2023 reach the liquidations
-- from their commitments by PKEMP and keep those of the period. With PKEMP alone beside a date
-- index, Firebird reads the period's liquidations again for every commitment of the year, so the
-- liquidation files grew with the square of the year.
CREATE INDEX IX_SEL_VIEWLIQ_PKEMP_DATAE ON VIEWLIQ (PKEMP, DATAE);
-- A commitment's payment splits within the bimester, for the same reason: the payment files and
-- their reversals before 2023, and the extra-budget payments of 2022, reach the splits from the
-- commitments or their liquidations by PKEMP.
CREATE INDEX IX_SEL_RATEIO_PKEMP_DTLAN ON RATEIO_PAGAMENTO (PKEMP, DTLAN);
COMMIT;
