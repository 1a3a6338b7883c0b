// The shapes of the payable remainders, the agreement register and the trial balance: remainders
// registered at the close of the year before, their cancellations, the agreements and their
// amendments, the journal in the court's chart.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

// The remainder commitments of the fixture (extra-budget fichas of account 3211, no annulment) with
// their previous-year unit: the shapes that leave it out say so (semCadastros).
QList<QStringList> restosDoFixture(Semeador &s) {
    return s.consulta(QStringLiteral(
        "SELECT O.PK_DESPES, O.VADEM + COALESCE((SELECT SUM(N.VADEM) FROM DESPES N WHERE N.FK_DESPES = O.PK_DESPES"
        " AND N.TPEM = 'AN'), 0), O.DB, O.FICHA FROM DESPES O WHERE COALESCE(O.TPEM, '') <> 'AN' AND EXISTS (SELECT 1"
        " FROM DESDIS B WHERE B.PK_DESDIS = O.FK_DESDIS AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%') AND"
        " TRIM(COALESCE(O.CODLO_ANT, '')) <> '' ORDER BY 1"));
}

// Now and then a remainder row whose creditor, previous-year nature or previous-year unit the
// registers do not hold (an empty link, a nature code of no row, a blank unit code).
void semCadastros(Semeador &s, QList<QPair<QString, QString>> &m) {
    if (s.umaEm(24))
        m << qMakePair(QStringLiteral("FK_DESFOR"), QStringLiteral("NULL"))
          << qMakePair(QStringLiteral("CODIF"), QStringLiteral("NULL"));
    if (s.umaEm(24))
        m << qMakePair(QStringLiteral("CATEC_ANT"), s.umDe({QStringLiteral("NULL"), QStringLiteral("'9.9.99.99'")}));
    if (s.umaEm(24))
        m << qMakePair(QStringLiteral("CODLO_ANT"), s.umDe({QStringLiteral("NULL"), QStringLiteral("'      '")}));
}

QString diaDoAnoAnterior(Semeador &s) {
    const int mes = 1 + s.sorteia(12);
    const int dia = 1 + s.sorteia(28);
    // Now and then a remainder older than the court's files go back to.
    const int ano = s.umaEm(6) ? 2018 : s.ano() - 1 - s.sorteia(2);
    return QStringLiteral("DATE '%1-%2-%3'")
        .arg(ano)
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(dia, 2, 10, QLatin1Char('0'));
}

// Remainders of earlier years still open at the close of the year before: one, two or three more
// per remainder of the fixture, each its own commitment, now and then partly or wholly liquidated
// (and then processed) in the year before, amounts now and then the largest.
void restosInscritos(Semeador &s) {
    for (const QStringList &r : s.alguns(restosDoFixture(s), 1)) {
        for (int i = s.filhos(); i > 0; --i) {
            const QString pkemp = QString::number(s.chave());
            const QString valor = s.valor();
            const QString dia = diaDoAnoAnterior(s);
            QList<QPair<QString, QString>> m{{QStringLiteral("PKEMP"), pkemp},
                                             {QStringLiteral("NEMPG"), QString::number(s.chave())},
                                             {QStringLiteral("DATAE"), dia},
                                             {QStringLiteral("VADEM"), valor}};
            semCadastros(s, m);
            s.copiaLinha(QStringLiteral("DESPES"), QStringLiteral("PK_DESPES"), r[0], m);
            if (!s.umaEm(2))
                continue;
            const QString liquidado = s.umaEm(2) ? valor : s.partes(valor, 2).value(0);
            s.sql(QStringLiteral("INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, FK_DESPES, NUMSUB, FICHA, DATAE, VADEM)"
                                 " SELECT %1, DB, PKEMP, PK_DESPES, 1, FICHA, DATAE, %2 FROM DESPES WHERE PKEMP = %3")
                      .arg(QString::number(s.chave()), liquidado, pkemp));
        }
    }
}

// One, two or three cancellations of a remainder in the first and the last bimester, each an
// annulment row of its own numbered as the remainder (as the suite numbers them) on a day of its
// own; together within what is left of the remainder, or one time in ten beyond it.
void cancelamentosDeRestos(Semeador &s) {
    for (const QStringList &r : s.alguns(restosDoFixture(s), 1)) {
        const qint64 resta = centavos(r[1]).value_or(0);
        const bool excede = s.umaEm(10);
        if (resta <= 1 && !excede)
            continue;
        const qint64 total = excede ? resta + 1 : resta / 2;
        if (total <= 0)
            continue;
        // Each part at least a cent.
        const int n = int(qMin<qint64>(s.filhos(), total));
        const QStringList partes = s.partes(QStringLiteral("%1.%2").arg(total / 100).arg(total % 100, 2, 10, QLatin1Char('0')), n);
        const int bimestre = s.umaEm(2) ? 1 : 6;
        for (int i = 0; i < n; ++i) {
            QList<QPair<QString, QString>> m{{QStringLiteral("PKEMP"), QString::number(s.chave())},
                                             {QStringLiteral("TPEM"), QStringLiteral("'AN'")},
                                             {QStringLiteral("FK_DESPES"), r[0]},
                                             {QStringLiteral("VADEM"), QStringLiteral("-(%1)").arg(partes[i])},
                                             {QStringLiteral("DATAE"), s.data(2 * bimestre - 1 + i % 2, 3 + 9 * i)}};
            semCadastros(s, m);
            s.copiaLinha(QStringLiteral("DESPES"), QStringLiteral("PK_DESPES"), r[0], m);
        }
    }
}

// A remainder or a cancellation without amount, one time in six each.
void valoresAusentesNosRestos(Semeador &s) {
    const QStringList consultas = {
        QStringLiteral("SELECT A.PK_DESPES FROM DESPES A JOIN DESDIS B ON B.PK_DESDIS = A.FK_DESDIS WHERE B.EXTRA ="
                       " 'S' AND B.BALCO LIKE '3211%' AND A.TPEM = 'AN' ORDER BY 1"),
        QStringLiteral("SELECT A.PK_DESPES FROM DESPES A JOIN DESDIS B ON B.PK_DESDIS = A.FK_DESDIS WHERE B.EXTRA ="
                       " 'S' AND B.BALCO LIKE '3211%' AND COALESCE(A.TPEM, '') <> 'AN' ORDER BY 1"),
    };
    for (const QString &c : consultas) {
        if (!s.umaEm(6))
            continue;
        const auto linhas = s.consulta(c);
        if (!linhas.isEmpty())
            s.sql(QStringLiteral("UPDATE DESPES SET VADEM = NULL WHERE PK_DESPES = %1")
                      .arg(linhas.at(s.sorteia(int(linhas.size())))[0]));
    }
}

// Agreements of the first and the last bimester (copies of the fixture's under new numbers, now
// and then published before the period and started in it, or not published at all), with none,
// one, two or three amendments of kinds as users type them (repeated, lower case, blank-padded, of
// no kind the court knows, none); planned amounts now and then the largest or none.
void conveniosEAditamentos(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral("SELECT PK_CADCONV, CONVENIO FROM CADCONV ORDER BY 1"));
    QStringList convenios;
    for (const QStringList &c : fonte)
        convenios << c[1];
    for (const QStringList &c : s.alguns(fonte, 1)) {
        const QString numero = QString::number(s.chave());
        const int bimestre = s.umaEm(2) ? 1 : 6;
        const QString inicio = s.dataNoBimestre(bimestre);
        QString publicacao = inicio;
        if (s.umaEm(4))
            publicacao = QStringLiteral("NULL");
        else if (bimestre == 6 && s.umaEm(3))
            publicacao = s.dataNoBimestre(3);
        const auto montante = [&s]() {
            return s.umaEm(5) ? QStringLiteral("NULL") : s.valor();
        };
        s.copiaLinha(QStringLiteral("CADCONV"), QStringLiteral("PK_CADCONV"), c[0],
                     {{QStringLiteral("CONVENIO"), numero},
                      {QStringLiteral("NUMCONV"), QStringLiteral("'%1/%2'").arg(numero).arg(s.ano())},
                      {QStringLiteral("DTPUB"), publicacao},
                      {QStringLiteral("DATA"), inicio},
                      {QStringLiteral("VALOR"), montante()},
                      {QStringLiteral("VALORCONTRAPARTIDA"), montante()}});
        convenios << numero;
    }
    const QStringList tipos = {QStringLiteral("'PRAZO'"),  QStringLiteral("'VALOR'"),
                               QStringLiteral("'PRAZO E VALOR'"), QStringLiteral("'RESCISAO'"),
                               QStringLiteral("'prazo'"),  QStringLiteral("'VALOR  '"),
                               QStringLiteral("'OUTRO'"),  QStringLiteral("NULL")};
    for (const QString &convenio : convenios) {
        const int n = s.sorteia(4);
        for (int i = 0; i < n; ++i)
            s.sql(QStringLiteral("INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TIPOHIST) VALUES"
                                 " (%1, 1, %2, %3)")
                      .arg(QString::number(s.chave()), convenio, s.umDe(tipos)));
    }
}

// Journal lines in the court's chart in the first and the last bimester: one, two or three more per
// line of the fixture, on either side, now and then an opening line (IE 1), their attribute columns
// now and then NULL, a remainder year now and then older than the court follows; amounts now and
// then the largest.
void lancamentosContabeis(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral("SELECT PK_CONDIA_TCE FROM CONDIA_TCE ORDER BY 1"));
    for (const QStringList &l : s.alguns(fonte, 2)) {
        for (int i = s.filhos(); i > 0; --i) {
            const bool debito = s.umaEm(2);
            QList<QPair<QString, QString>> m{{QStringLiteral("DATAE"), s.dataNoBimestre(s.umaEm(2) ? 1 : 6)},
                                             {QStringLiteral("DEBIT"), debito ? s.valor() : QStringLiteral("0")},
                                             {QStringLiteral("CREDI"), debito ? QStringLiteral("0") : s.valor()},
                                             {QStringLiteral("IE"), s.umaEm(5) ? QStringLiteral("1") : QStringLiteral("2")}};
            if (s.umaEm(4))
                m << qMakePair(QStringLiteral("FONTE_STN"), QStringLiteral("NULL"));
            if (s.umaEm(4))
                m << qMakePair(QStringLiteral("COMPFR_STN"), QStringLiteral("NULL"));
            if (s.umaEm(4))
                m << qMakePair(QStringLiteral("ANO_DOC"), QString::number(s.ano() - 1 - s.sorteia(8)));
            s.copiaLinha(QStringLiteral("CONDIA_TCE"), QStringLiteral("PK_CONDIA_TCE"), l[0], m);
        }
    }
}

// An account of the court's chart stored twice (and its matrix row), one time in three each; a
// journal line with neither debit nor credit, one time in five.
void planoRepetidoELancamentoSemValor(Semeador &s) {
    for (const char *t : {"CONPLA_TCE|PK_CONPLA_TCE", "CONPLA_TCE_MATRIZ|PK_CONPLA_TCE_MATRIZ"}) {
        if (!s.umaEm(3))
            continue;
        const QStringList p = QString::fromLatin1(t).split(u'|');
        const auto linhas = s.consulta(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(p[1], p[0]));
        if (!linhas.isEmpty())
            s.copiaLinha(p[0], p[1], linhas.at(s.sorteia(int(linhas.size())))[0], {});
    }
    if (s.umaEm(5)) {
        const auto linhas = s.consulta(QStringLiteral("SELECT PK_CONDIA_TCE FROM CONDIA_TCE ORDER BY 1"));
        if (!linhas.isEmpty())
            s.sql(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = NULL, CREDI = NULL WHERE PK_CONDIA_TCE = %1")
                      .arg(linhas.at(s.sorteia(int(linhas.size())))[0]));
    }
}

const std::vector<Forma> kFormas = {
    {"restos inscritos", {"restos"}, 2023, 2025, restosInscritos},
    {"cancelamentos de restos", {"restos", "estorno"}, 2023, 2025, cancelamentosDeRestos},
    {"valores ausentes nos restos", {"restos"}, 2023, 2025, valoresAusentesNosRestos},
    {"convenios e aditamentos", {"convenio"}, 2023, 2023, conveniosEAditamentos},
    {"lancamentos contabeis", {"balancete"}, 2022, 2025, lancamentosContabeis},
    {"plano repetido e lancamento sem valor", {"balancete"}, 2022, 2025, planoRepetidoELancamentoSemValor},
};

} // namespace

const std::vector<Forma> &formasRestosConvenios() {
    return kFormas;
}

} // namespace vesko::test::hostil
