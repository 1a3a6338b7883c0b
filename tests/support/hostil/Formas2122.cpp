// The shapes of the 2021 and 2022 files that the other tables do not give: the reversals 2021
// writes to files of their own (commitment reversals that name their commitment by PKEMPA,
// liquidation reversals by NUMSUBA), the payroll unit ids of the 2022 payroll liquidations, and the
// fichas' classification as those years read it.
#include "support/hostil/BancoHostil.h"

#include <QHash>

namespace vesko::test::hostil {

namespace {

// The fixtures of 2021 and 2022 move in their first bimesters only: some commitments are copied,
// with their liquidations and payment splits, into the last bimester under new keys (the same
// ficha, creditor, nature, account and order), so that its files have records of every kind.
void movimentosNoUltimoBimestre(Semeador &s) {
    const auto empenhos = s.consulta(QStringLiteral(
        "SELECT PK_DESPES, PKEMP FROM DESPES WHERE VADEM > 0 AND PKEMPA IS NULL AND FK_DESPES IS NULL"
        " ORDER BY PK_DESPES"));
    for (const QStringList &e : s.alguns(empenhos, 2)) {
        const QString pkemp = QString::number(s.chave());
        const QString nempg = QString::number(s.chave());
        const QString dia = s.dataNoBimestre(6);
        s.copiaLinha(QStringLiteral("DESPES"), QStringLiteral("PK_DESPES"), e[0],
                     {{QStringLiteral("PKEMP"), pkemp},
                      {QStringLiteral("NEMPG"), nempg},
                      {QStringLiteral("DATAE"), dia}});
        for (const QStringList &l : s.consulta(
                 QStringLiteral("SELECT PK_VIEWLIQ FROM VIEWLIQ WHERE PKEMP = %1 ORDER BY 1").arg(e[1])))
            s.copiaLinha(QStringLiteral("VIEWLIQ"), QStringLiteral("PK_VIEWLIQ"), l[0],
                         {{QStringLiteral("PKEMP"), pkemp},
                          {QStringLiteral("DATAE"), s.data(11 + s.sorteia(2), 1 + s.sorteia(31))}});
        // The splits of one order keep one day, as an order is paid.
        QHash<QString, QString> diaDaOrdem;
        for (const QStringList &r : s.consulta(
                 QStringLiteral(
                     "SELECT PK_RATEIO_PAGAMENTO, ORDPG FROM RATEIO_PAGAMENTO WHERE PKEMP = %1 ORDER BY 1")
                     .arg(e[1]))) {
            if (!diaDaOrdem.contains(r[1]))
                diaDaOrdem.insert(r[1], s.data(12, 1 + s.sorteia(31)));
            s.copiaLinha(QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("PK_RATEIO_PAGAMENTO"), r[0],
                         {{QStringLiteral("PKEMP"), pkemp},
                          {QStringLiteral("NEMPG"), nempg},
                          {QStringLiteral("DTLAN"), diaDaOrdem.value(r[1])}});
        }
        for (const QStringList &n :
             s.consulta(QStringLiteral("SELECT PK_NOTA FROM NOTA WHERE PKEMP = %1 ORDER BY 1").arg(e[1])))
            s.copiaLinha(QStringLiteral("NOTA"), QStringLiteral("PK_NOTA"), n[0],
                         {{QStringLiteral("PKEMP"), pkemp}});
    }
}

// Extra-budget receipts as 2021 and 2022 tie them (by the revenue ficha's number): one, two or
// three rows of one entry (NLANC), its amount in parts, now and then a reversal, one seed in four
// a row without amount; copies of the fixture's receipts in the first and the last bimester.
void receitasExtra(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral("SELECT A.PK_RECEIT FROM RECEIT A JOIN RECDIS B ON B.FICHA "
                                                 "= A.FICHA WHERE B.EXTRA = 'S' ORDER BY 1"));
    bool semValor = s.umaEm(4);
    for (const QStringList &r : s.alguns(fonte, 2)) {
        const int n = s.filhos();
        QString total = s.valor();
        if (s.umaEm(4))
            total.prepend(u'-');
        const QStringList partes = s.partes(total, n);
        const QString nlanc = QString::number(s.chave());
        const QString dia = s.dataNoBimestre(s.umaEm(2) ? 1 : 6);
        for (int i = 0; i < n; ++i) {
            QList<QPair<QString, QString>> m{{QStringLiteral("NLANC"), nlanc},
                                             {QStringLiteral("DTLAN"), dia},
                                             {QStringLiteral("VAREC"), semValor ? QStringLiteral("NULL") : partes[i]}};
            // A receipt's second row typed without its payer, as the suite lets it be.
            if (i == 1)
                m << qMakePair(QStringLiteral("CODIF"), QStringLiteral("NULL"));
            s.copiaLinha(QStringLiteral("RECEIT"), QStringLiteral("PK_RECEIT"), r[0], m);
            semValor = false;
        }
    }
}

// Transfers between entities as 2021 and 2022 hold them: copies of the fixture's transfers in the
// first and the last bimester under new numbers, each on one, two or three rows (its date,
// entities, history and fichas alike, the amount in parts, now and then the largest), histories
// with a line break, a "|", a quote or nothing; one seed in four a row without amount.
void repasses(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral("SELECT PK_TRANSFENTIDADE FROM TRANSFENTIDADE ORDER BY 1"));
    bool semValor = s.umaEm(4);
    for (const QStringList &t : s.alguns(fonte, 2)) {
        const int n = s.filhos();
        const QStringList partes = s.partes(s.valor(), n);
        const QString numero = QString::number(s.chave());
        const QString dia = s.dataNoBimestre(s.umaEm(2) ? 1 : 6);
        const QString histo =
            s.umDe({QStringLiteral("NULL"),
                    QStringLiteral("'Repasse %1 | parcela' || ASCII_CHAR(13) || ASCII_CHAR(10) ||"
                                   " 'segunda linha'")
                        .arg(numero),
                    QStringLiteral("'Repasse %1 d''água  '").arg(numero),
                    QStringLiteral("'Repasse %1'").arg(numero)});
        for (int i = 0; i < n; ++i) {
            s.copiaLinha(QStringLiteral("TRANSFENTIDADE"), QStringLiteral("PK_TRANSFENTIDADE"), t[0],
                         {{QStringLiteral("TRANSFENTIDADE"), numero},
                          {QStringLiteral("DTLAN"), dia},
                          {QStringLiteral("HISTO"), histo},
                          {QStringLiteral("VALOR"), semValor ? QStringLiteral("NULL") : partes[i]}});
            semValor = false;
        }
    }
}

// Budget receipts and deductions as 2021 and 2022 tie them (by the ficha's number): one, two or
// three more entries of a receipt's ficha in the first or the last bimester, receipts and reversals
// mixed, one seed in four one of them without amount; and one seed in two the validity row of a
// deducted code stored twice.
void receitasOrcamentarias(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral("SELECT A.PK_RECEIT FROM RECEIT A WHERE A.FICHADEDUZ IS NOT "
                                                 "NULL OR EXISTS (SELECT 1 FROM RECDIS B WHERE"
                                                 " B.FICHA = A.FICHA AND B.EXTRA = 'N') ORDER BY 1"));
    bool semValor = s.umaEm(4);
    for (const QStringList &r : s.alguns(fonte, 2)) {
        const QString dia = s.dataNoBimestre(s.umaEm(2) ? 1 : 6);
        for (int i = s.filhos(); i > 0; --i) {
            QString valor = s.valor();
            if (s.umaEm(4))
                valor.prepend(u'-');
            s.copiaLinha(QStringLiteral("RECEIT"), QStringLiteral("PK_RECEIT"), r[0],
                         {{QStringLiteral("NLANC"), QString::number(s.chave())},
                          {QStringLiteral("DTLAN"), s.umaEm(2) ? dia : s.dataNoBimestre(s.umaEm(2) ? 1 : 6)},
                          {QStringLiteral("VAREC"), semValor ? QStringLiteral("NULL") : valor}});
            semValor = false;
        }
    }
    if (s.umaEm(2))
        for (const QStringList &w :
             s.consulta(QStringLiteral("SELECT PK_RECTAB FROM RECTAB WHERE VALIDO = 'S' ORDER BY 1")))
            s.copiaLinha(QStringLiteral("RECTAB"), QStringLiteral("PK_RECTAB"), w[0], {});
}

// One, two or three partial reversals of a positive commitment, rows of their own (their own PKEMP
// and number) naming it by PKEMPA and FK_DESPES, dated in its month or the next; now and then they
// take more than the commitment, and one seed in four a reversal names a commitment that is not there.
void estornosDeEmpenho(Semeador &s) {
    const auto empenhos = s.consulta(QStringLiteral("SELECT PK_DESPES, PKEMP, VADEM, EXTRACT(MONTH FROM "
                                                    "DATAE) FROM DESPES WHERE VADEM > 0 AND VADEM < 999999999"
                                                    " ORDER BY PK_DESPES"));
    bool orfa = s.umaEm(4);
    for (const QStringList &e : s.alguns(empenhos, 3)) {
        const int n = s.filhos();
        const bool excede = s.umaEm(5);
        const QString total = excede ? QString::number(e[2].toDouble() + 0.01, 'f', 2)
                                     : QString::number(e[2].toDouble() / 2, 'f', 2);
        const QStringList partes = s.partes(total, n);
        for (int i = 0; i < n; ++i) {
            const QString pkempa = orfa ? QString::number(s.chave()) : e[1];
            orfa = false;
            s.copiaLinha(
                QStringLiteral("DESPES"), QStringLiteral("PK_DESPES"), e[0],
                {{QStringLiteral("PKEMP"), QString::number(s.chave())},
                 {QStringLiteral("NEMPG"), QString::number(s.chave())},
                 {QStringLiteral("TPEM"), QStringLiteral("'AN'")},
                 {QStringLiteral("PKEMPA"), pkempa},
                 {QStringLiteral("FK_DESPES"), e[0]},
                 {QStringLiteral("VADEM"), u'-' + partes[i]},
                 {QStringLiteral("PRODU"), s.umDe({QStringLiteral("NULL"), QStringLiteral("'ESTORNO'"),
                                                   QStringLiteral("'ESTORNO | PARCIAL  '")})},
                 {QStringLiteral("DATAE"),
                  s.data(qMin(12, e[3].toInt() + s.sorteia(2)), 1 + s.sorteia(28))}});
        }
    }
}

// One, two or three partial reversals of a positive liquidation, each a row of its own number
// naming the liquidation by NUMSUBA, with or without a reason, on the liquidation's day (a
// liquidation and its reversal on one day) or later in the year.
void estornosDeLiquidacao(Semeador &s) {
    const auto liqs = s.consulta(QStringLiteral(
        "SELECT PK_VIEWLIQ, NUMSUB, VADEM, EXTRACT(MONTH FROM DATAE), DATAE FROM VIEWLIQ WHERE VADEM > 0"
        " AND VADEM < 999999999 ORDER BY PK_VIEWLIQ"));
    for (const QStringList &l : s.alguns(liqs, 3)) {
        const int n = s.filhos();
        const QStringList partes = s.partes(QString::number(l[2].toDouble() / 2, 'f', 2), n);
        for (int i = 0; i < n; ++i)
            s.copiaLinha(QStringLiteral("VIEWLIQ"), QStringLiteral("PK_VIEWLIQ"), l[0],
                         {{QStringLiteral("NUMSUB"), QString::number(s.chave() % 1000000)},
                          {QStringLiteral("NUMSUBA"), l[1]},
                          {QStringLiteral("VADEM"), u'-' + partes[i]},
                          {QStringLiteral("PRODU"),
                           s.umDe({QStringLiteral("NULL"), QStringLiteral("'DEVOLUÇÃO'"),
                                   QStringLiteral("'ESTORNO' || ASCII_CHAR(10) || 'PARCIAL'")})},
                          {QStringLiteral("DATAE"),
                           s.umaEm(2) ? QStringLiteral("DATE '%1'").arg(l[4])
                                      : s.data(qMin(12, l[3].toInt() + s.sorteia(3)), 1 + s.sorteia(28))}});
    }
}

// One, two or three fiscal documents per liquidation as 2021 and 2022 tie them (by the
// commitment's PKEMP and the liquidation's NUMSUB), their amounts parts of the liquidation's:
// numbers missing now and then, kinds blank-padded, dates in another bimester.
void notasPorLiquidacao(Semeador &s) {
    // The instalments of the extra-budget payments, which have no liquidation, too.
    const auto liqs = s.alguns(s.consulta(QStringLiteral(
        "SELECT MIN(DB), PKEMP, NUMSUB, COALESCE(SUM(V), 100) FROM (SELECT DB, PKEMP, NUMSUB, VADEM AS V "
        "FROM VIEWLIQ"
        " WHERE VADEM > 0 OR VADEM IS NULL UNION ALL SELECT R.DB, R.PKEMP, R.NUMSUB, R.VALOR FROM "
        "RATEIO_PAGAMENTO R"
        " WHERE R.VALOR > 0 AND NOT EXISTS (SELECT 1 FROM VIEWLIQ V WHERE V.PKEMP = R.PKEMP AND V.NUMSUB ="
        " R.NUMSUB)) WHERE NUMSUB IS NOT NULL GROUP BY PKEMP, NUMSUB ORDER BY PKEMP, NUMSUB")));
    for (const QStringList &l : liqs) {
        const int n = s.filhos();
        const QStringList partes = s.partes(l[3], n);
        s.sql(QStringLiteral("DELETE FROM NOTA WHERE PKEMP = %1 AND NUMSUB = %2").arg(l[1], l[2]));
        for (int i = 0; i < n; ++i) {
            const QString numero =
                s.umaEm(5) ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(s.chave());
            const QString tipo = s.umDe({QStringLiteral("'01'"), QStringLiteral("'04  '"),
                                         QStringLiteral("NULL"), QStringLiteral("'02'")});
            s.sql(QStringLiteral("INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, TIPO_PB,"
                                 " NFE_CHAVE_ACESSO, VALOR) VALUES (%9, %1, %2, %3, %4, '1', %5, %6, %7, %8)")
                      .arg(l[0].isEmpty() ? QStringLiteral("1") : l[0], l[1], l[2], numero,
                           s.dataNoBimestre(1 + s.sorteia(6)), tipo,
                           s.umaEm(3) ? QStringLiteral("NULL")
                                      : QStringLiteral("'2121011234567800019555001%1'")
                                            .arg(s.chave(), 19, 10, QLatin1Char('0')),
                           partes[i])
                      .arg(s.chave()));
        }
    }
}

// The payroll unit id of a liquidation and of its commitment typed blank or blank-padded.
void idsDaFolha(Semeador &s) {
    for (const QStringList &l :
         s.alguns(s.consulta(QStringLiteral("SELECT PK_VIEWLIQ FROM VIEWLIQ ORDER BY 1")), 3))
        s.sql(QStringLiteral("UPDATE VIEWLIQ SET FOLHA_ID_UNIDADE = %1 WHERE PK_VIEWLIQ = %2")
                  .arg(s.umDe({QStringLiteral("NULL"), QStringLiteral("'  '"), QStringLiteral("' 12 '")}),
                       l[0]));
    for (const QStringList &e :
         s.alguns(s.consulta(QStringLiteral("SELECT PK_DESPES FROM DESPES ORDER BY 1")), 3))
        s.sql(QStringLiteral("UPDATE DESPES SET FOLHA_ID_UNIDADE = %1 WHERE PK_DESPES = %2")
                  .arg(s.umDe({QStringLiteral("NULL"), QStringLiteral("' '"), QStringLiteral("'000034'")}),
                       e[0]));
}

// A budget ficha without sub-function, programme or source (NULL or a blank), one time in three,
// the source as 2022 (its use and group) and 2021 (FONRO) read it.
void fichasSemClassificacao(Semeador &s) {
    if (!s.umaEm(3))
        return;
    const auto fichas =
        s.consulta(QStringLiteral("SELECT PK_DESDIS FROM DESDIS WHERE EXTRA = 'N' ORDER BY 1"));
    if (fichas.isEmpty())
        return;
    const QString ficha = fichas.at(s.sorteia(int(fichas.size())))[0];
    const QString vazio = s.umDe({QStringLiteral("NULL"), QStringLiteral("' '")});
    const QString coluna =
        s.umDe({QStringLiteral("SUBFUNCAO"), QStringLiteral("PROGRAMA"), QStringLiteral("FONTE")});
    const QString atribuicao = coluna != u"FONTE"
                                   ? QStringLiteral("%1 = %2").arg(coluna, vazio)
                                   : QStringLiteral("FONINDUSO = %1, FONGRUPO = %1, FONRO = %1").arg(vazio);
    s.sql(QStringLiteral("UPDATE DESDIS SET %1 WHERE PK_DESDIS = %2").arg(atribuicao, ficha));
}

// One seed in three the account of a 2021 extra-budget receipt loses its unit: no unit, a blank one
// or a unit code that no unit holds, so the receipt has no unit code to give the court.
void contaExtraSemUnidade(Semeador &s) {
    if (!s.umaEm(3))
        return;
    const auto contas = s.consulta(QStringLiteral(
        "SELECT DISTINCT C.PK_EXTRA FROM RECEIT A JOIN RECDIS B ON B.FICHA = A.FICHA JOIN EXTRA C ON"
        " C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA = B.EMPRESA WHERE B.EXTRA = 'S' ORDER BY 1"));
    if (contas.isEmpty())
        return;
    s.sql(QStringLiteral("UPDATE EXTRA SET CODLO_EX = %1 WHERE PK_EXTRA = %2")
              .arg(s.umDe({QStringLiteral("NULL"), QStringLiteral("'  '"),
                           QStringLiteral("'%1'").arg(s.chave())}),
                   contas.at(s.sorteia(int(contas.size())))[0]));
}

// One seed in three a commitment names a contract the contracts module does not hold (a code of
// none, or a blank one).
void contratoNaoCadastrado(Semeador &s) {
    if (!s.umaEm(3))
        return;
    const auto empenhos =
        s.consulta(QStringLiteral("SELECT PK_DESPES FROM DESPES WHERE VADEM <> 0 ORDER BY 1"));
    if (empenhos.isEmpty())
        return;
    s.sql(QStringLiteral("UPDATE DESPES SET CONTRATO = %1 WHERE PK_DESPES = %2")
              .arg(s.umDe({QStringLiteral("'%1'").arg(s.chave()), QStringLiteral("'  '")}),
                   empenhos.at(s.sorteia(int(empenhos.size())))[0]));
}

const std::vector<Forma> kFormas = {
    {"movimentos no ultimo bimestre",
     {"empenho", "liquidacao", "pagamento", "estorno"},
     2021,
     2022,
     movimentosNoUltimoBimestre},
    {"estornos de empenho", {"estorno"}, 2021, 2021, estornosDeEmpenho},
    {"estornos de liquidacao", {"liquidacao", "estorno"}, 2021, 2022, estornosDeLiquidacao},
    {"notas por liquidacao", {"liquidacao", "pagamento"}, 2021, 2022, notasPorLiquidacao},
    {"receitas extra 2021 e 2022", {"extra"}, 2021, 2022, receitasExtra},
    {"repasses 2021 e 2022", {"repasse"}, 2021, 2022, repasses},
    {"receitas orcamentarias 2021 e 2022", {"receita", "deducao"}, 2021, 2022, receitasOrcamentarias},
    {"ids da folha", {"liquidacao"}, 2022, 2022, idsDaFolha},
    {"fichas sem classificacao 2021 e 2022", {"empenho"}, 2021, 2022, fichasSemClassificacao},
    {"conta extra sem unidade 2021", {"extra"}, 2021, 2021, contaExtraSemUnidade},
    {"contrato nao cadastrado 2021 e 2022", {"empenho"}, 2021, 2022, contratoNaoCadastrado},
};

} // namespace

const std::vector<Forma> &formas2122() {
    return kFormas;
}

} // namespace vesko::test::hostil
