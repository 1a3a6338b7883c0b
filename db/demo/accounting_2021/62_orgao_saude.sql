-- The health fund's organ with its court code, as a delivered year has it (the other organs have
-- theirs in 61_sinc_2021.sql): the programme, action, appropriation, commitment, liquidation, payment
-- and extra-budget payment files of its unit then reach the court. The 2021 layout tests load
-- 61_sinc_2021.sql alone, so their organ without code stays to show what the court would refuse.
UPDATE TABORGAO SET CODAUDESP = 206 WHERE PODER = '02' AND ORGAO = '06';
