// More shapes of the 2018-2020 record files, in a table after the others so that the shapes before
// it keep their keys: a liquidation reversed once, in parts or twice, and in the odd seeds now and
// then more than it liquidated, a reversal without amount, date or liquidation number, or on a
// budget line without unit.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

const QString kNulo = QStringLiteral("NULL");

bool impar(Semeador &s) {
    return s.semente() % 2 == 1;
}

QString umDia(Semeador &s, int mesDe = 1, int mesAte = 12) {
    return s.data(mesDe + s.sorteia(mesAte - mesDe + 1), 1 + s.sorteia(28));
}

// A unit code that reaches no unit: NULL, blank, blank-padded to nothing or unknown.
QString semUnidade(Semeador &s) {
    return s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'   '"), QStringLiteral("'999999'")});
}

// A liquidation of a commitment carried over from the year before (neither record 1 nor record 5
// reads it: its line is extra-budget without the carried-over mark) reversed one to three times,
// the reversals together less than the liquidation, on one or on several days (record 17). In the
// odd seeds now and then: the reversals exceed the liquidation, one has no amount, no date or no
// liquidation number (NULL or of no liquidation), or the budget line has no unit. Each must be named
// in the log and the file kept back.
void estornoDeLiquidacao(Semeador &s) {
    const qint64 pkemp = s.chave(), ficha = 840000 + pkemp % 10000;
    const int falta = impar(s) && s.umaEm(3) ? 1 + s.sorteia(5) : 0;
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (%1, %2, 'S', %3)")
              .arg(ficha)
              .arg(1 + s.sorteia(3))
              .arg(falta == 5 ? semUnidade(s) : QStringLiteral("'020101'")));
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, PRODU) "
                         "VALUES (%1, %2, %1, DATE '%3-06-01', 3000000000, 'OR', 90008, '3.3.90.39.00', "
                         "'LIQUIDACAO ESTORNADA')")
              .arg(pkemp)
              .arg(ficha)
              .arg(s.ano() - 1));
    const QString liquidado = s.valor();
    s.sql(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (%1, 1, %2, %3, %4)")
              .arg(pkemp)
              .arg(ficha)
              .arg(s.data(1, 1 + s.sorteia(28)), liquidado));
    const int n = s.filhos();
    // n + 1 parts of the liquidation, the last kept back: the reversals take back less than it.
    // Exceeding: the liquidation in n parts and one cent more on the first.
    QStringList partes = s.partes(liquidado, falta == 1 ? n : n + 1);
    if (falta == 1)
        partes[0] = QString::number(partes.at(0).toDouble() + 0.01, 'f', 2);
    const QString mesmoDia = umDia(s, 2);
    const bool umDiaSo = s.umaEm(3);
    const int comFalta = s.sorteia(n);
    for (int i = 0; i < n; ++i) {
        QString valor = partes.at(i), data = umDiaSo ? mesmoDia : umDia(s, 2), numsub = QStringLiteral("1");
        if (i == comFalta && falta == 2)
            valor = kNulo;
        if (i == comFalta && falta == 3)
            data = kNulo;
        if (i == comFalta && falta == 4)
            numsub = s.umDe({kNulo, QStringLiteral("99")});
        s.sql(QStringLiteral("INSERT INTO VIEWLIQ_ESTORNO (PKEMP, NUMSUB, DATAE, VALOR) VALUES (%1, %2, %3, %4)")
                  .arg(pkemp)
                  .arg(numsub, data, valor));
    }
}

const std::vector<Forma> kFormas = {
    {"registros: liquidação estornada em 1 a 3 estornos", {QStringLiteral("registros:estorno")}, 2018, 2020,
     &estornoDeLiquidacao},
};

} // namespace

const std::vector<Forma> &formasRegistrosVinculos() {
    return kFormas;
}

} // namespace vesko::test::hostil
