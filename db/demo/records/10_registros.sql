-- The record-file years' movements of the demonstration municipality. vesko-demo runs these scripts
-- on the 2018, 2019 and 2020 databases after the common demonstration rows, with {ANO} made the
-- database's year. Keys start far above the common rows' so both sets live side by side.
UPDATE TABEMPRESA SET TIPO = EMPRESA WHERE EMPRESA IN (1, 2, 3);
