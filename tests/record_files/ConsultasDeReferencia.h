#pragma once

#include <QString>

namespace recordtest {

// The revenue check of the generation form as the court's statement gives it: a membership test of
// every revenue code under an OR. The program reads the same rows another way; this text is what
// its rows are compared with (tests and the record-file benchmark).
inline QString ReceitasSemCodigoTCEReferencia() {
    return QStringLiteral(
        " select a.codre, a.nomre, a.cod_tce  from rectab a  where ((a.codre in (select b.codre from recdis b "
        "where b.extra = 'N')) or         (SUBSTRING(REPLACE(a.codre, '.', '') from 1 for 10) in         (SELECT "
        "C.CODRE FROM condia_tce C WHERE C.codre IS NOT NULL AND c.codre not like '9999%')))         AND "
        "((A.COD_TCE IS NULL) or (A.COD_TCE = ''))  order by 1");
}

} // namespace recordtest
