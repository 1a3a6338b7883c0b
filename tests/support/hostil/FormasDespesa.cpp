// The shapes of the budget expense: commitments, liquidations, payments and the periods of the units'
// liquidators, as the commitment, liquidation, payment, reversal and remainder files read them.
#include "support/hostil/BancoHostil.h"

#include <algorithm>

namespace vesko::test::hostil {

namespace {

// CPFs with valid check digits, none of the fixtures' authorisers.
const QStringList kCpfs = {QStringLiteral("52998224725"), QStringLiteral("39053344705"),
                           QStringLiteral("16899535009"), QStringLiteral("71428793860")};

QString texto(const QString &t) {
    return t.isNull() ? QStringLiteral("NULL") : u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString dataSql(const QString &iso) {
    return QStringLiteral("DATE '%1'").arg(iso);
}

// Every day of the year some movement of the expense is dated: where a handover day hurts.
QStringList diasDeMovimento(Semeador &s) {
    QStringList dias;
    for (const QStringList &l :
         s.consulta(QStringLiteral("SELECT DISTINCT D FROM (SELECT DATAE AS D FROM DESPES UNION SELECT DATAE FROM VIEWLIQ"
                                   " UNION SELECT DTLAN FROM RATEIO_PAGAMENTO UNION SELECT DTLAN FROM TRANSFENTIDADE)"
                                   " WHERE D IS NOT NULL ORDER BY 1")))
        if (l.value(0).startsWith(QString::number(s.ano())))
            dias << l.value(0);
    return dias;
}

// A unit's liquidators hand over on days the unit has movements: the old period ends on the day the
// new one starts (one, two or three handovers in the year), and now and then a period is stored
// twice. Both the surrogate and the natural keys of the unit are filled, as the suite fills them.
void liquidantesNaPassagem(Semeador &s) {
    const QStringList dias = diasDeMovimento(s);
    if (dias.isEmpty())
        return;
    const auto unidades = s.alguns(s.consulta(QStringLiteral(
        "SELECT PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE FROM TABUNIDADE ORDER BY PK_TABUNIDADE")));
    for (const QStringList &u : unidades) {
        QStringList passagens;
        for (int i = s.filhos(); i > 0; --i)
            passagens << s.umDe(dias);
        std::sort(passagens.begin(), passagens.end());
        passagens.erase(std::unique(passagens.begin(), passagens.end()), passagens.end());
        s.sql(QStringLiteral("DELETE FROM TABUNIDADE_LIQUIDANTE WHERE FK_TABUNIDADE = %1 OR (PODER = %2 AND ORGAO = %3"
                             " AND UNIDADE = %4)")
                  .arg(u[0], texto(u[2]), texto(u[3]), texto(u[4])));
        QString inicio = QStringLiteral("%1-01-01").arg(s.ano());
        passagens << QStringLiteral("%1-12-31").arg(s.ano());
        // The current officer's period is often stored without its end: every other unit's last.
        const bool abertoNoFim = u[0].toLongLong() % 2 == 1;
        for (qsizetype n = 0; n < passagens.size(); ++n) {
            const QString &fim = passagens.at(n);
            const int vezes = s.umaEm(6) ? 2 : 1;
            const QString cpf = s.umDe(kCpfs);
            const bool aberto = abertoNoFim && n == passagens.size() - 1;
            for (int v = 0; v < vezes; ++v)
                s.sql(QStringLiteral("INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, FK_TABUNIDADE, PODER,"
                                     " ORGAO, UNIDADE, LIQUIDANTE_CPF, LIQUIDANTE_NOME, DT_INICIO, DT_FIM)"
                                     " VALUES (%9, %1, %2, %3, %4, %5, '%6', 'LIQUIDANTE %6', %7, %8)")
                          .arg(u[1].isEmpty() ? QStringLiteral("NULL") : u[1], u[0], texto(u[2]), texto(u[3]),
                               texto(u[4]), cpf, dataSql(inicio), aberto ? QStringLiteral("NULL") : dataSql(fim))
                          .arg(s.chave()));
            inicio = fim;
        }
    }
}

// A payment split over one, two or three cheques of one order: the split rows share the order, the
// commitment and the sub-commitment, each with its cheque number and its part of the amount; now
// and then a part is dated in the last bimester.
void pagamentoEmCheques(Semeador &s) {
    const auto rateios = s.alguns(s.consulta(QStringLiteral(
        "SELECT PK_RATEIO_PAGAMENTO, VALOR FROM RATEIO_PAGAMENTO WHERE COALESCE(CHEQN, '') <> 'DESCONTO'"
        " AND VALOR IS NOT NULL AND VALOR <> 0 ORDER BY PK_RATEIO_PAGAMENTO")));
    for (const QStringList &r : rateios) {
        const int n = s.filhos();
        if (n == 1)
            continue;
        const QStringList partes = s.partes(r[1], n);
        const qint64 cheque = s.chave();
        s.sql(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET VALOR = %1, CHEQN = '%2' WHERE PK_RATEIO_PAGAMENTO = %3")
                  .arg(partes[0], QString::number(cheque), r[0]));
        // The third cheque's number is left empty, as the suite lets a cashier leave it.
        for (int i = 1; i < n; ++i) {
            QList<QPair<QString, QString>> m{{QStringLiteral("VALOR"), partes[i]},
                                             {QStringLiteral("CHEQN"), i == 2 ? QStringLiteral("NULL")
                                                                              : QStringLiteral("'%1'").arg(cheque + i)}};
            if (s.umaEm(5))
                m << qMakePair(QStringLiteral("DTLAN"), s.dataNoBimestre(6));
            s.copiaLinha(QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("PK_RATEIO_PAGAMENTO"), r[0], m);
        }
    }
}

// One, two or three notes per sub-commitment, their amounts parts of the liquidation's: numbers
// missing now and then, kinds blank-padded, dates in another bimester.
void notasPorSubempenho(Semeador &s) {
    const auto subs = s.alguns(s.consulta(QStringLiteral(
        "SELECT S.DB, S.PKEMP, S.NUMSUB, COALESCE(V.VADEM, 100) FROM DESSUB S JOIN VIEWLIQ V ON V.PK_VIEWLIQ ="
        " S.FK_VIEWLIQ ORDER BY S.PK_DESSUB")));
    for (const QStringList &u : subs) {
        const int n = s.filhos();
        const QStringList partes = s.partes(u[3], n);
        s.sql(QStringLiteral("DELETE FROM NOTA WHERE PKEMP = %1 AND NUMSUB = %2").arg(u[1], u[2]));
        for (int i = 0; i < n; ++i) {
            const QString numero = s.umaEm(5) ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(s.chave());
            const QString tipo = s.umDe({QStringLiteral("'01'"), QStringLiteral("'04  '"), QStringLiteral("'07'"),
                                         QStringLiteral("'02'")});
            s.sql(QStringLiteral("INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, TIPO_PB,"
                                 " NFE_CHAVE_ACESSO, VALOR) VALUES (%9, %1, %2, %3, %4, '1', %5, %6, '%7', %8)")
                      .arg(u[0].isEmpty() ? QStringLiteral("NULL") : u[0], u[1], u[2], numero,
                           s.dataNoBimestre(1 + s.sorteia(6)), tipo,
                           QStringLiteral("2125011234567800019555001%1").arg(s.chave(), 19, 10, QLatin1Char('0')),
                           partes[i])
                      .arg(s.chave()));
        }
    }
}

// One, two or three fiscal documents per liquidation, amounts parts of the liquidation's.
void documentosPorLiquidacao(Semeador &s) {
    const auto liqs = s.alguns(s.consulta(QStringLiteral(
        "SELECT PK_VIEWLIQ, DB, PKEMP, NUMSUB, COALESCE(VADEM, 100) FROM VIEWLIQ ORDER BY PK_VIEWLIQ")));
    for (const QStringList &l : liqs) {
        const int n = s.filhos();
        const QStringList partes = s.partes(l[4], n);
        s.sql(QStringLiteral("DELETE FROM VIEWLIQ_DOCFISCAL WHERE FK_VIEWLIQ = %1").arg(l[0]));
        for (int i = 0; i < n; ++i)
            s.sql(QStringLiteral("INSERT INTO VIEWLIQ_DOCFISCAL (PK_VIEWLIQ_DOCFISCAL, DB, FK_VIEWLIQ, PKEMP, NUMSUB,"
                                 " TIPODOC, DATADOC, VALORDOC) VALUES (%8, %1, %2, %3, %4, %5, %6, %7)")
                      .arg(l[1].isEmpty() ? QStringLiteral("NULL") : l[1], l[0], l[2],
                           l[3].isEmpty() ? QStringLiteral("NULL") : l[3], s.umDe({QStringLiteral("1"), QStringLiteral("4")}),
                           s.dataNoBimestre(1 + s.sorteia(6)), partes[i])
                      .arg(s.chave()));
    }
}

// The largest amounts in many rows, so that a file's total reaches twelve digits.
void valoresMaximos(Semeador &s) {
    for (const char *t : {"DESPES|PK_DESPES|VADEM", "VIEWLIQ|PK_VIEWLIQ|VADEM",
                          "RATEIO_PAGAMENTO|PK_RATEIO_PAGAMENTO|VALOR"}) {
        const QStringList p = QString::fromLatin1(t).split(u'|');
        const auto linhas = s.consulta(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 > 0 ORDER BY %1").arg(p[1], p[0], p[2]));
        for (const QStringList &l : s.alguns(linhas, 3))
            s.sql(QStringLiteral("UPDATE %1 SET %2 = 999999999.99 WHERE %3 = %4").arg(p[0], p[2], p[1], l[0]));
    }
}

// An amount the database lacks, one time in four per table: the file that reads it must name it and
// be refused.
void valoresAusentes(Semeador &s) {
    for (const char *t : {"DESPES|PK_DESPES|VADEM", "VIEWLIQ|PK_VIEWLIQ|VADEM",
                          "RATEIO_PAGAMENTO|PK_RATEIO_PAGAMENTO|VALOR"}) {
        if (!s.umaEm(4))
            continue;
        const QStringList p = QString::fromLatin1(t).split(u'|');
        const auto linhas = s.consulta(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(p[1], p[0]));
        if (!linhas.isEmpty())
            s.sql(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = %4")
                      .arg(p[0], p[2], p[1], linhas.at(s.sorteia(int(linhas.size())))[0]));
    }
}

// Partial and repeated annulments of a commitment (one, two or three), now and then together larger
// than the commitment; and now and then an ordinary commitment stored negative. Annulments are
// commitment rows of their own (own PKEMP and number) that name the commitment by FK_DESPES.
void anulacoes(Semeador &s) {
    const auto empenhos = s.consulta(QStringLiteral(
        "SELECT PK_DESPES, VADEM, EXTRACT(MONTH FROM DATAE) FROM DESPES WHERE VADEM > 0 AND VADEM < 999999999"
        " AND COALESCE(TPEM, '') <> 'AN' ORDER BY PK_DESPES"));
    for (const QStringList &e : s.alguns(empenhos, 3)) {
        const int n = s.filhos();
        const bool excede = s.umaEm(5);
        // Within: the annulments take half the commitment; beyond: the whole and one cent more.
        const QString total = excede ? QString::number(e[1].toDouble() + 0.01, 'f', 2)
                                     : QString::number(e[1].toDouble() / 2, 'f', 2);
        const QStringList partes = s.partes(total, n);
        for (int i = 0; i < n; ++i)
            s.copiaLinha(QStringLiteral("DESPES"), QStringLiteral("PK_DESPES"), e[0],
                         {{QStringLiteral("PKEMP"), QString::number(s.chave())},
                          {QStringLiteral("NEMPG"), QString::number(s.chave())},
                          {QStringLiteral("TPEM"), QStringLiteral("'AN'")},
                          {QStringLiteral("REFORCO"), QStringLiteral("'N'")},
                          {QStringLiteral("FK_DESPES"), e[0]},
                          {QStringLiteral("VADEM"), u'-' + partes[i]},
                          {QStringLiteral("DATAE"), s.data(qMin(12, e[2].toInt() + s.sorteia(2)), 1 + s.sorteia(28))}});
    }
    if (s.umaEm(6) && !empenhos.isEmpty())
        s.sql(QStringLiteral("UPDATE DESPES SET VADEM = -VADEM WHERE PK_DESPES = %1")
                  .arg(empenhos.at(s.sorteia(int(empenhos.size()))).value(0)));
}

const std::vector<Forma> kFormas = {
    {"liquidantes na passagem", {"empenho", "liquidacao", "pagamento", "estorno", "extra", "repasse"}, 2021, 2025,
     liquidantesNaPassagem},
    {"pagamento em cheques", {"pagamento", "estorno"}, 2021, 2025, pagamentoEmCheques},
    {"notas por subempenho", {"liquidacao", "pagamento"}, 2021, 2025, notasPorSubempenho},
    {"documentos por liquidacao", {"liquidacao", "pagamento"}, 2021, 2025, documentosPorLiquidacao},
    {"anulacoes", {"empenho"}, 2021, 2025, anulacoes},
    {"valores maximos", {"empenho", "liquidacao", "pagamento"}, 2021, 2025, valoresMaximos},
    {"valores ausentes", {"empenho", "liquidacao", "pagamento"}, 2021, 2025, valoresAusentes},
};

} // namespace

const std::vector<Forma> &formasDespesa() {
    return kFormas;
}

} // namespace vesko::test::hostil
