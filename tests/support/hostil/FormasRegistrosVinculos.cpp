// More shapes of the 2018-2020 record files, in a table after the others so that the shapes before
// it keep their keys: a liquidation reversed once, in parts or twice, and in the odd seeds now and
// then more than it liquidated, a reversal without amount, date or liquidation number, or on a
// budget line without unit; and, in the odd seeds, the accounts a record sends its bank fields from
// missing: a transfer's destination account or detail, or its origin's detail; a revenue entry's
// account or detail; an extra-budget order's cheque account or detail. The suite keeps account
// codes as integers, so a missing one is NULL or of no account (no blank form exists).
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

// An account code that reaches no account, or a detail that reaches no detail of a good account.
QString semConta(Semeador &s) {
    return s.umDe({kNulo, QStringLiteral("99999")});
}
QString semDetalhe(Semeador &s) {
    return s.umDe({kNulo, QStringLiteral("9")});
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

// A transfer on one row whose destination account or its detail, or the origin's detail, is missing
// (record 14; the origin account itself is what a group run selects the transfer by).
void transferenciaSemConta(Semeador &s) {
    if (!impar(s) || !s.umaEm(3))
        return;
    const int falta = s.sorteia(3);
    const QString destino = falta == 0 ? semConta(s) : QStringLiteral("90012");
    const QString detalheDestino = falta == 0 ? QStringLiteral("1") : falta == 1 ? semDetalhe(s) : QStringLiteral("1");
    const QString detalheOrigem = falta == 2 ? semDetalhe(s) : QStringLiteral("1");
    if (s.umaEm(2))
        s.sql(QStringLiteral("INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, "
                             "DTLAN, VALOR, NOME) VALUES (%1, 90010, %2, %3, %4, %5, %6, 'TRANSFERENCIA SEM CONTA')")
                  .arg(s.chave())
                  .arg(detalheOrigem, destino, detalheDestino, umDia(s), s.valor()));
    else
        s.sql(QStringLiteral("INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, TRANSFENTIDADE, ENTIDADEORIGEM, "
                             "ENTIDADEDESTINO, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, HISTO) "
                             "VALUES (%1, %1, 1, 2, 90010, %2, %3, %4, %5, %6, 'TRANSFERENCIA SEM CONTA')")
                  .arg(s.chave())
                  .arg(detalheOrigem, falta == 0 ? destino : QStringLiteral("90020"), detalheDestino, umDia(s),
                       s.valor()));
}

// A revenue entry of the IPTU whose account or its detail is missing (record 12).
void receitaSemConta(Semeador &s) {
    if (!impar(s) || !s.umaEm(3))
        return;
    const bool semAConta = s.umaEm(2);
    const QString data = umDia(s);
    s.sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD, CODIF) "
                         "VALUES (%1, %1, 90301, %2, %2, %3, 'RECEITA SEM CONTA', %4, %5, 90008)")
              .arg(s.chave())
              .arg(data, s.valor(), semAConta ? semConta(s) : QStringLiteral("90010"),
                   semAConta ? QStringLiteral("1") : semDetalhe(s)));
}

// An order paying an extra-budget allocation whose cheque's account or its detail is missing
// (record 11, part B; 2019 and 2020).
void ordemExtraSemConta(Semeador &s) {
    if (!impar(s) || !s.umaEm(3))
        return;
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) SELECT 8502, 1, 'S', '020101', "
                         "'218910101' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM DESDIS WHERE FICHA = 8502)"));
    const qint64 pkemp = s.chave(), ordpg = s.chave();
    const QString data = umDia(s, 3), valor = s.valor();
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) "
                         "VALUES (%1, 8502, %1, %2, 3000000000, 'OR', 90008, 'EXTRA SEM CONTA')")
              .arg(pkemp)
              .arg(s.data(1, 2)));
    s.sql(QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, DTPAG, ORDPG, VAPAG) VALUES (%1, 1, %2, %3, %4)")
              .arg(pkemp)
              .arg(data)
              .arg(ordpg)
              .arg(valor));
    s.sql(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (%1, %2, 1, %3, 'S')")
              .arg(s.chave())
              .arg(pkemp)
              .arg(ordpg));
    s.sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (%1, %2, %3, %3, %4)")
              .arg(ordpg)
              .arg(ordpg % 1000000)
              .arg(data, valor));
    const bool semAConta = s.umaEm(2);
    s.sql(QStringLiteral("INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) "
                         "VALUES (%1, %2, %3, %4, '%5', 2, %6)")
              .arg(s.chave())
              .arg(ordpg)
              .arg(semAConta ? semConta(s) : QStringLiteral("90010"), semAConta ? QStringLiteral("1") : semDetalhe(s))
              .arg(100000 + s.sorteia(900000))
              .arg(valor));
}

const std::vector<Forma> kFormas = {
    {"registros: liquidação estornada em 1 a 3 estornos", {QStringLiteral("registros:estorno")}, 2018, 2020,
     &estornoDeLiquidacao},
    {"registros: transferência sem conta de destino ou sem detalhe", {QStringLiteral("registros:transferencia")}, 2018,
     2020, &transferenciaSemConta},
    {"registros: receita sem conta ou sem detalhe", {QStringLiteral("registros:receita")}, 2018, 2020, &receitaSemConta},
    {"registros: pagamento extra sem conta ou sem detalhe", {QStringLiteral("registros:extra")}, 2019, 2020,
     &ordemExtraSemConta},
};

} // namespace

const std::vector<Forma> &formasRegistrosVinculos() {
    return kFormas;
}

} // namespace vesko::test::hostil
