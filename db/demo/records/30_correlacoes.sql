-- The court's codes of the natures and revenue codes the record-file years carry from the demo's
-- common rows (the payroll nature, the investment income and the two property-tax codes of the
-- revenue evolution): the 2019 generation refuses to start while one of them has none. The 2025
-- database keeps its payroll nature without code, for the correlation screen's automatic pass.
UPDATE TABCATEC SET COD_TCE = '3.1.90.11' WHERE CATEC = '3.1.90.11' AND COD_TCE IS NULL;
UPDATE RECTAB SET COD_TCE = '13210011' WHERE CODRE = '1.3.2.1.00.1.1' AND COD_TCE IS NULL;
UPDATE RECTAB SET COD_TCE = '11125001' WHERE CODRE = '1112.50.0.1.00' AND COD_TCE IS NULL;
UPDATE RECTAB SET COD_TCE = '71125001' WHERE CODRE = '7112.50.0.1.00' AND COD_TCE IS NULL;
