// The shapes of the 2018-2020 record files, over the demonstration's record-file movements of the
// year: a transfer typed on one to three rows, a payment order over one to three liquidations, an
// extra-budget order paid through one to three sub-commitments and two accounts of one detail, a
// withholding booked with one to three creditors and paid in one to three shares by as many orders,
// a revenue entry on one to three rows, a commitment with one to three items; texts with "|", CR LF
// and 2,000 characters; and now and then a NULL in an amount, a date or a number a record reads.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

const QString kNulo = QStringLiteral("NULL");

// NULL one time in `vezes` in the odd seeds, else the value: the even seeds' files are written
// whole, so their amounts can be read back.
QString talvez(Semeador &s, const QString &valor, int vezes = 8) {
    return s.umaEm(vezes) && s.semente() % 2 == 1 ? kNulo : valor;
}

QString texto(Semeador &s) {
    return s.umDe({QStringLiteral("'TEXTO | COM BARRA'"),
                   QStringLiteral("'LINHA UM' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LINHA DOIS'"),
                   QStringLiteral("'%1'").arg(QString(380, u'X')), QStringLiteral("'HISTÓRICO SIMPLES'")});
}

QString umDia(Semeador &s, int mesDe = 1, int mesAte = 12) {
    return s.data(mesDe + s.sorteia(mesAte - mesDe + 1), 1 + s.sorteia(28));
}

// A transfer between two of the prefeitura's accounts (record 14, kind 1).
void transferenciaContas(Semeador &s) {
    const qint64 numero = s.chave();
    const QString data = umDia(s), nome = texto(s);
    for (int i = s.filhos(); i > 0; --i)
        s.sql(QStringLiteral("INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, "
                             "DTLAN, VALOR, NOME) VALUES (%1, 90010, 1, 90012, 1, %2, %3, %4)")
                  .arg(numero)
                  .arg(data, talvez(s, s.valor()), nome));
}

// The prefeitura's share to the câmara (record 14, kind 2).
void transferenciaEntidades(Semeador &s) {
    const qint64 numero = s.chave();
    const QString data = umDia(s), historico = texto(s);
    for (int i = s.filhos(); i > 0; --i)
        s.sql(QStringLiteral("INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, TRANSFENTIDADE, ENTIDADEORIGEM, "
                             "ENTIDADEDESTINO, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, HISTO) "
                             "VALUES (%1, %2, 1, 2, 90010, 1, 90020, 1, %3, %4, %5)")
                  .arg(s.chave())
                  .arg(numero)
                  .arg(data, talvez(s, s.valor()), historico));
}

void empenho(Semeador &s, qint64 pkemp, int ficha, const QString &valor) {
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, PRODU) "
                         "VALUES (%1, %2, %1, %3, %4, 'OR', 90008, '3.3.90.39.00', %5)")
              .arg(pkemp)
              .arg(ficha)
              .arg(s.data(1, 2), valor, s.umaEm(2) ? QStringLiteral("'%1'").arg(QString(2000, u'P')) : texto(s)));
}

// A payment order: its number (ORDPGSEQ, the last six digits of its key) and its own date NULL now
// and then where a record reads them (`lida`).
void ordem(Semeador &s, qint64 ordpg, const QString &valor, const QString &data, bool lida) {
    const QString seq = QString::number(ordpg % 1000000);
    s.sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (%1, %2, %3, %4, %5)")
              .arg(ordpg)
              .arg(lida ? talvez(s, seq, 12) : seq, data, lida ? talvez(s, data, 12) : data, valor));
}

void cheque(Semeador &s, qint64 ordpg, int conta, const QString &valor) {
    s.sql(QStringLiteral("INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) "
                         "VALUES (%1, %2, %3, 1, '%4', 2, %5)")
              .arg(s.chave())
              .arg(ordpg)
              .arg(conta)
              .arg(100000 + s.sorteia(900000))
              .arg(valor));
}

// One payment order of a budget commitment over one to three of its liquidations (record 10).
void ordemDeLiquidacoes(Semeador &s) {
    const qint64 pkemp = s.chave(), ordpg = s.chave();
    empenho(s, pkemp, 1, QStringLiteral("3000000000"));
    for (int i = 1, n = s.filhos(); i <= n; ++i) {
        s.sql(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (%1, %2, 1, %3, %4)")
                  .arg(pkemp)
                  .arg(i)
                  .arg(s.data(2, 1 + s.sorteia(28)), s.valor()));
        s.sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (%1, %2, %3)").arg(pkemp).arg(10 + i).arg(i));
        s.sql(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (%1, %2, %3, %4)")
                  .arg(s.chave())
                  .arg(pkemp)
                  .arg(10 + i)
                  .arg(ordpg));
    }
    const QString valor = s.valor();
    ordem(s, ordpg, talvez(s, valor), umDia(s, 3), false);
    cheque(s, ordpg, 90010, valor);
}

// An order paying an extra-budget allocation (8000 to 8999) through one to three sub-commitments,
// with cheques of two accounts under one account detail (record 11, part B; 2018 reports none).
void ordemExtraorcamentaria(Semeador &s) {
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) SELECT 8501, 1, 'S', '020101', "
                         "'218910101' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM DESDIS WHERE FICHA = 8501)"));
    const qint64 pkemp = s.chave(), ordpg = s.chave();
    const QString data = umDia(s, 3);
    empenho(s, pkemp, 8501, QStringLiteral("3000000000"));
    for (int i = 1, n = s.filhos(); i <= n; ++i) {
        s.sql(QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, DTPAG, ORDPG, VAPAG) VALUES (%1, %2, %3, %4, 1)")
                  .arg(pkemp)
                  .arg(i)
                  .arg(data)
                  .arg(ordpg));
        s.sql(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (%1, %2, %3, %4, 'S')")
                  .arg(s.chave())
                  .arg(pkemp)
                  .arg(i)
                  .arg(ordpg));
    }
    const bool lida = s.ano() != 2018;
    ordem(s, ordpg, s.valor(), data, lida);
    for (int i = 0, n = 1 + s.sorteia(2); i < n; ++i)
        cheque(s, ordpg, i == 0 ? 90010 : 90012, lida ? talvez(s, s.valor()) : s.valor());
}

// A withholding of a liquidation of the prefeitura, booked on one to three revenue rows (its
// creditors) and paid on by one to three orders of the ISS allocation (records 7, 8 and 11 part A).
// A later share's order is read by no record: only the first one's number and date may be NULL.
void retencaoEmParcelas(Semeador &s) {
    const qint64 retido = s.chave(), extra = s.chave(), nlanc = s.chave(), codretpago = s.chave();
    empenho(s, retido, 1, QStringLiteral("3000000000"));
    s.sql(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (%1, 1, 1, %2, 3000000000)")
              .arg(retido)
              .arg(s.data(2, 10)));
    s.sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE) VALUES (%1, 1, %2)").arg(retido).arg(s.data(2, 10)));
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) "
                         "VALUES (%1, 97100, %1, %2, 3000000000, 'OR', 90007, 'ISS RETIDO')")
              .arg(extra)
              .arg(s.data(3, 1)));
    static const int kCredores[] = {90008, 90009, 90010};
    const QString total = s.valor();
    const int credores = s.filhos();
    const QStringList partes = s.partes(total, credores);
    const QString dataReceita = s.data(3, 2);
    for (int i = 0; i < credores; ++i)
        s.sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, PKEMP, NUMSUB, DTLAN, VAREC, CODIF) "
                             "VALUES (%1, %2, %3, 1, %4, %5, %6)")
                  .arg(s.chave())
                  .arg(nlanc)
                  .arg(retido)
                  .arg(dataReceita, partes.at(i))
                  .arg(kCredores[i]));
    s.sql(QStringLiteral("INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, "
                         "VALOR) VALUES (%1, %2, 1, %1, %3, %4, %5)")
              .arg(s.chave())
              .arg(extra)
              .arg(codretpago)
              .arg(nlanc)
              .arg(talvez(s, total)));
    for (int i = 0, n = s.filhos(); i < n; ++i) {
        const qint64 ordpg = s.chave();
        const QString data = s.data(4 + i, 1 + s.sorteia(28));
        const QString parcela = s.valor();
        s.sql(QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, DTPAG, ORDPG, VAPAG) VALUES (%1, 1, %2, %3, %4)")
                  .arg(extra)
                  .arg(data)
                  .arg(ordpg)
                  .arg(parcela));
        s.sql(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (%1, %2, 1, %3, 'S')")
                  .arg(s.chave())
                  .arg(extra)
                  .arg(ordpg));
        ordem(s, ordpg, parcela, data, i == 0);
        cheque(s, ordpg, 90010, parcela);
    }
}

// A revenue entry of the IPTU typed on one to three rows (record 12 with its items 13).
void receitaEmLinhas(Semeador &s) {
    const qint64 nlanc = s.chave();
    const QString data = umDia(s);
    for (int i = s.filhos(); i > 0; --i)
        s.sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD, CODIF) "
                             "VALUES (%1, %2, 90301, %3, %3, %4, %5, 90010, 1, 90008)")
                  .arg(s.chave())
                  .arg(nlanc)
                  .arg(data, talvez(s, s.valor()), texto(s)));
}

// A commitment with one to three items (record 2).
void empenhoComItens(Semeador &s) {
    const qint64 pkemp = s.chave();
    empenho(s, pkemp, 1, s.valor());
    for (int i = 1, n = s.filhos(); i <= n; ++i)
        s.sql(QStringLiteral("INSERT INTO DESPESITEM (PKEMP, ITEM, QTD, VLUNIT, DESCR) VALUES (%1, %2, %3, %4, %5)")
                  .arg(pkemp)
                  .arg(i)
                  .arg(1 + s.sorteia(9))
                  .arg(talvez(s, s.valor()), texto(s)));
}

// In the odd seeds now and then, a commitment whose budget line has no unit (its code NULL, blank,
// blank-padded to nothing or of no unit) or that has no creditor (NULL, or a code no creditor has):
// the log must name it and the file be kept back (record 1).
void empenhoSemVinculo(Semeador &s) {
    if (s.semente() % 2 == 0 || !s.umaEm(3))
        return;
    const qint64 pkemp = s.chave(), ficha = 880000 + pkemp % 100000;
    const bool semUnidade = s.umaEm(2);
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (%1, 1, 'N', %2)")
              .arg(ficha)
              .arg(semUnidade ? s.umDe({QStringLiteral("NULL"), QStringLiteral("''"), QStringLiteral("'   '"),
                                        QStringLiteral("'999999'")})
                              : QStringLiteral("'020101'")));
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, PRODU) "
                         "VALUES (%1, %2, %1, %3, %4, 'OR', %5, '3.3.90.39.00', 'SEM VINCULO')")
              .arg(pkemp)
              .arg(ficha)
              .arg(s.data(1 + s.sorteia(12), 1 + s.sorteia(28)), s.valor(),
                   semUnidade ? QStringLiteral("90008") : s.umDe({QStringLiteral("NULL"), QStringLiteral("99999999")})));
}

// In the odd seeds now and then, a payment order (record 10) over one liquidation whose link is
// missing: its cheque's account (NULL or of no account) or the account's detail (NULL or of no
// detail), or its commitment, on a carried-over budget line record 1 does not read, without the
// line's unit (NULL, blank, blank-padded or of no unit) or without creditor (NULL or unknown). The
// log must name it and the file be kept back.
void ordemSemVinculo(Semeador &s) {
    if (s.semente() % 2 == 0 || !s.umaEm(3))
        return;
    const qint64 pkemp = s.chave(), ordpg = s.chave(), ficha = 870000 + pkemp % 10000;
    const int falta = s.sorteia(4);
    const QString semUnidade = s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'   '"), QStringLiteral("'999999'")});
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (%1, 1, 'S', %2)")
              .arg(ficha)
              .arg(falta == 2 ? semUnidade : QStringLiteral("'020101'")));
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, PRODU) "
                         "VALUES (%1, %2, %1, %3, 3000000000, 'OR', %4, '3.3.90.39.00', 'PAGO SEM VINCULO')")
              .arg(pkemp)
              .arg(ficha)
              .arg(s.data(1, 2), falta == 3 ? s.umDe({kNulo, QStringLiteral("99999999")}) : QStringLiteral("90008")));
    const QString valor = s.valor();
    s.sql(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (%1, 1, %2, %3, %4)")
              .arg(pkemp)
              .arg(ficha)
              .arg(s.data(2, 1 + s.sorteia(28)), valor));
    s.sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (%1, 11, 1)").arg(pkemp));
    s.sql(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (%1, %2, 11, %3)")
              .arg(s.chave())
              .arg(pkemp)
              .arg(ordpg));
    ordem(s, ordpg, valor, umDia(s, 3), false);
    s.sql(QStringLiteral("INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) "
                         "VALUES (%1, %2, %3, %4, '%5', 2, %6)")
              .arg(s.chave())
              .arg(ordpg)
              .arg(falta == 0 ? s.umDe({kNulo, QStringLiteral("99999")}) : QStringLiteral("90010"),
                   falta == 1 ? s.umDe({kNulo, QStringLiteral("9")}) : QStringLiteral("1"))
              .arg(100000 + s.sorteia(900000))
              .arg(valor));
}

// In the odd seeds now and then, a withholding paid on by an order of the ISS allocation whose
// revenue entry is missing (its number NULL, or of no entry): record 11 reads the order, so the
// withholding's records 7 and 8 (option 2 off) must name it and the file be kept back.
void retencaoSemReceita(Semeador &s) {
    if (s.semente() % 2 == 0 || !s.umaEm(3))
        return;
    const qint64 extra = s.chave(), codretpago = s.chave(), ordpg = s.chave();
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) "
                         "VALUES (%1, 97100, %1, %2, 3000000000, 'OR', 90007, 'ISS SEM RECEITA')")
              .arg(extra)
              .arg(s.data(3, 1)));
    const QString valor = s.valor(), data = s.data(4, 1 + s.sorteia(28));
    s.sql(QStringLiteral("INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, "
                         "VALOR) VALUES (%1, %2, 1, %1, %3, %4, %5)")
              .arg(s.chave())
              .arg(extra)
              .arg(codretpago)
              .arg(s.umDe({kNulo, QStringLiteral("99999999")}), valor));
    s.sql(QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, DTPAG, ORDPG, VAPAG) VALUES (%1, 1, %2, %3, %4)")
              .arg(extra)
              .arg(data)
              .arg(ordpg)
              .arg(valor));
    s.sql(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (%1, %2, 1, %3, 'S')")
              .arg(s.chave())
              .arg(extra)
              .arg(ordpg));
    ordem(s, ordpg, valor, data, false);
    cheque(s, ordpg, 90010, valor);
}

// In the odd seeds now and then, a liquidation of a commitment carried over from the year before
// whose unit is missing (its code NULL, blank, blank-padded or of no unit): record 5 must name it
// and the file be kept back.
void liquidacaoRestoSemUnidade(Semeador &s) {
    if (s.semente() % 2 == 0 || !s.umaEm(3))
        return;
    const qint64 pkemp = s.chave(), ficha = 860000 + pkemp % 10000;
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, CODLO) VALUES (%1, 1, 'S', 'N', '020101')")
              .arg(ficha));
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC_ANT, CODLO_ANT, PRODU) "
                         "VALUES (%1, %2, %1, DATE '%3-06-01', 3000000000, 'OR', 90008, '3.3.90.39.00', %4, "
                         "'RESTO SEM UNIDADE')")
              .arg(pkemp)
              .arg(ficha)
              .arg(s.ano() - 1)
              .arg(s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'   '"), QStringLiteral("'999999'")})));
    s.sql(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (%1, 1, %2, %3, %4)")
              .arg(pkemp)
              .arg(ficha)
              .arg(umDia(s), s.valor()));
}

// In the odd seeds now and then, a reinforcement or an annulment this year of a commitment carried
// over on a line without unit (NULL, blank, blank-padded or of no unit), which record 1 does not
// read: records 3 and 4 must name the unit and the file be kept back.
void movimentoDeRestoSemUnidade(Semeador &s) {
    if (s.semente() % 2 == 0 || !s.umaEm(3))
        return;
    const qint64 pkemp = s.chave(), movimento = s.chave(), ficha = 850000 + pkemp % 10000;
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (%1, 1, 'S', %2)")
              .arg(ficha)
              .arg(s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'   '"), QStringLiteral("'999999'")})));
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) "
                         "VALUES (%1, %2, %1, DATE '%3-06-01', 3000000000, 'OR', 90008, 'RESTO SEM UNIDADE')")
              .arg(pkemp)
              .arg(ficha)
              .arg(s.ano() - 1));
    const bool reforco = s.umaEm(2);
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, REFORCO, PRODU) "
                         "VALUES (%1, %2, %3, %1, %4, %5%6, 'OR', 90008, '%7', 'MOVIMENTO DE RESTO')")
              .arg(movimento)
              .arg(pkemp)
              .arg(ficha)
              .arg(umDia(s), reforco ? QString() : QStringLiteral("-"), s.valor(),
                   reforco ? QStringLiteral("S") : QStringLiteral("N")));
}

const QStringList kDespesa = {QStringLiteral("registros:empenho"), QStringLiteral("registros:pagamento")};

const std::vector<Forma> kFormas = {
    {"registros: transferência entre contas em 1 a 3 linhas", {QStringLiteral("registros:transferencia")}, 2018, 2020,
     &transferenciaContas},
    {"registros: transferência entre entidades em 1 a 3 linhas", {QStringLiteral("registros:transferencia")}, 2018, 2020,
     &transferenciaEntidades},
    {"registros: ordem de pagamento de 1 a 3 liquidações", kDespesa, 2018, 2020, &ordemDeLiquidacoes},
    {"registros: ordem extraorçamentária de 1 a 3 subempenhos e 2 contas", {QStringLiteral("registros:extra")}, 2018, 2020,
     &ordemExtraorcamentaria},
    {"registros: retenção de 1 a 3 credores paga em 1 a 3 parcelas",
     {QStringLiteral("registros:consignacao"), QStringLiteral("registros:extra")}, 2018, 2020, &retencaoEmParcelas},
    {"registros: receita em 1 a 3 linhas", {QStringLiteral("registros:receita")}, 2018, 2020, &receitaEmLinhas},
    {"registros: empenho com 1 a 3 itens", {QStringLiteral("registros:empenho")}, 2018, 2020, &empenhoComItens},
    {"registros: empenho sem unidade ou sem credor", {QStringLiteral("registros:empenho")}, 2018, 2020,
     &empenhoSemVinculo},
    {"registros: pagamento sem conta, sem unidade ou sem credor", {QStringLiteral("registros:pagamento")}, 2018, 2020,
     &ordemSemVinculo},
    {"registros: retenção paga sem a receita que a contabilizou",
     {QStringLiteral("registros:consignacao"), QStringLiteral("registros:extra")}, 2018, 2020, &retencaoSemReceita},
    {"registros: liquidação de resto sem unidade", {QStringLiteral("registros:empenho")}, 2018, 2020,
     &liquidacaoRestoSemUnidade},
    {"registros: reforço ou anulação de resto sem unidade", {QStringLiteral("registros:empenho")}, 2018, 2020,
     &movimentoDeRestoSemUnidade},
};

} // namespace

const std::vector<Forma> &formasRegistros() {
    return kFormas;
}

} // namespace vesko::test::hostil
