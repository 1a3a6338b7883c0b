// The shapes of the 2021 and 2022 payable remainders, agreements and (2022) trial balance, tied by
// the natural keys those years read: remainders by their ficha's number, cancellations by the
// PKEMPA of the remainder they cancel (and its FK_DESPES), agreements by their number, the court's
// chart by the account code.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

// The remainder fichas of the fixture (extra-budget, account 3211).
QStringList fichasDeResto(Semeador &s) {
    QStringList out;
    for (const QStringList &f : s.consulta(QStringLiteral(
             "SELECT DISTINCT FICHA FROM DESDIS WHERE EXTRA = 'S' AND BALCO LIKE '3211%' ORDER BY 1")))
        out << f[0];
    return out;
}

QString diaDoAnoAnterior(Semeador &s) {
    // Now and then a remainder of two or more years before.
    const int ano = s.ano() - 1 - (s.umaEm(4) ? 1 + s.sorteia(2) : 0);
    return QStringLiteral("DATE '%1-%2-%3'")
        .arg(ano)
        .arg(1 + s.sorteia(12), 2, 10, QLatin1Char('0'))
        .arg(1 + s.sorteia(28), 2, 10, QLatin1Char('0'));
}

QString centavosEmTexto(qint64 c) {
    return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
}

// Now and then a remainder row whose creditor or previous-year unit the registers do not hold (an
// empty link, a blank unit code, a unit of no row), or without its account or its source of funds.
void semCadastros(Semeador &s, QList<QPair<QString, QString>> &m) {
    if (s.umaEm(20))
        m << qMakePair(QStringLiteral("CODIF"), s.umDe({QStringLiteral("NULL"), QStringLiteral("987654")}));
    if (s.umaEm(20))
        m << qMakePair(
            QStringLiteral("CODLO_ANT"),
            s.umDe({QStringLiteral("NULL"), QStringLiteral("'      '"), QStringLiteral("'990101'")}));
    // Or its account (2022 reads the credit account, else the debit one), both NULL.
    if (s.umaEm(20))
        m << qMakePair(QStringLiteral("BALCO_CREDITO"), QStringLiteral("NULL"))
          << qMakePair(QStringLiteral("BALCO_DEBITO"), QStringLiteral("NULL"));
    // Or its source of funds (2021 reads FONRO, 2022 FRI and FRG), NULL or blank.
    if (s.umaEm(20))
        m << qMakePair(s.umDe({QStringLiteral("FONRO"), QStringLiteral("FRI"), QStringLiteral("FRG")}),
                       s.umDe({QStringLiteral("NULL"), QStringLiteral("' '")}));
}

// Remainders of earlier years still open at the close of the year before: one, two or three more
// per remainder of the fixture, each its own commitment and number on one of the remainder fichas,
// now and then partly or wholly liquidated (and then partly paid) in the year before; and one, two
// or three cancellations of each, rows of their own numbered as the remainder (as the suite numbers
// them) naming it by PKEMPA and FK_DESPES, on days of their own in the first or the last bimester,
// together within what is left or one time in ten beyond it. Amounts now and then the largest.
void restosECancelamentos(Semeador &s) {
    QStringList fichas = fichasDeResto(s);
    // A remainder ficha of liquidated expense (RPROC 'S') beside the fixture's, one seed in two.
    if (s.umaEm(2))
        for (const QStringList &f : s.consulta(QStringLiteral(
                 "SELECT MIN(PK_DESDIS) FROM DESDIS WHERE EXTRA = 'S' AND BALCO LIKE '3211%' AND"
                 " COALESCE(RPROC, 'N') <> 'S' GROUP BY FICHA ORDER BY 1"))) {
            const QString ficha = QString::number(s.chave());
            s.copiaLinha(
                QStringLiteral("DESDIS"), QStringLiteral("PK_DESDIS"), f[0],
                {{QStringLiteral("FICHA"), ficha}, {QStringLiteral("RPROC"), QStringLiteral("'S'")}});
            fichas << ficha;
        }
    const auto fonte = s.consulta(QStringLiteral(
        "SELECT O.PK_DESPES FROM DESPES O WHERE COALESCE(O.TPEM, '') <> 'AN' AND O.VADEM > 0 AND EXISTS"
        " (SELECT 1 FROM DESDIS B WHERE B.FICHA = O.FICHA AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%')"
        " ORDER BY 1"));
    for (const QStringList &r : fonte) {
        for (int i = s.filhos(); i > 0; --i) {
            const QString pk = QString::number(s.chave());
            const QString pkemp = QString::number(s.chave());
            const QString nempg = QString::number(s.chave());
            const QString ficha = s.umDe(fichas);
            const QString valor = s.valor();
            QList<QPair<QString, QString>> m{{QStringLiteral("PK_DESPES"), pk},
                                             {QStringLiteral("PKEMP"), pkemp},
                                             {QStringLiteral("NEMPG"), nempg},
                                             {QStringLiteral("FICHA"), ficha},
                                             {QStringLiteral("DATAE"), diaDoAnoAnterior(s)},
                                             {QStringLiteral("TPEM"), QStringLiteral("'OR'")},
                                             {QStringLiteral("PKEMPA"), QStringLiteral("NULL")},
                                             {QStringLiteral("FK_DESPES"), QStringLiteral("NULL")},
                                             {QStringLiteral("CONVENIO"), QStringLiteral("NULL")},
                                             {QStringLiteral("VADEM"), valor}};
            semCadastros(s, m);
            s.copiaLinha(QStringLiteral("DESPES"), QStringLiteral("PK_DESPES"), r[0], m);
            qint64 resta = centavos(valor).value_or(0);
            if (s.umaEm(2)) {
                const QString liquidado = s.umaEm(3) ? valor : s.partes(valor, 2).value(0);
                s.sql(
                    QStringLiteral("INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM)"
                                   " VALUES (%1, 1, %2, 1, %3, DATE '%4-12-20', %5)")
                        .arg(QString::number(s.chave()), pkemp, ficha, QString::number(s.ano() - 1),
                             liquidado));
                if (s.umaEm(3))
                    s.sql(QStringLiteral(
                              "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG,"
                              " NUMSUB, DTLAN, VALOR) VALUES (%1, 1, %2, %3, 1, DATE '%4-12-28', %5)")
                              .arg(QString::number(s.chave()), pkemp, nempg, QString::number(s.ano() - 1),
                                   s.partes(liquidado, 2).value(0)));
                resta -= centavos(liquidado).value_or(0);
            }
            if (s.umaEm(3))
                continue;
            const bool excede = s.umaEm(10);
            const qint64 total = excede ? centavos(valor).value_or(0) + 1 : resta / 2;
            if (total <= 0)
                continue;
            const int n = int(qMin<qint64>(s.filhos(), total));
            const QStringList partes = s.partes(centavosEmTexto(total), n);
            const int bimestre = s.umaEm(2) ? 1 : 6;
            for (int j = 0; j < n; ++j) {
                QList<QPair<QString, QString>> c{
                    {QStringLiteral("PKEMP"), QString::number(s.chave())},
                    {QStringLiteral("TPEM"), QStringLiteral("'AN'")},
                    {QStringLiteral("PKEMPA"), pkemp},
                    {QStringLiteral("FK_DESPES"), pk},
                    {QStringLiteral("VADEM"), QStringLiteral("-(%1)").arg(partes[j])},
                    {QStringLiteral("DATAE"), s.data(2 * bimestre - 1 + j % 2, 3 + 9 * j)}};
                s.copiaLinha(QStringLiteral("DESPES"), QStringLiteral("PK_DESPES"), pk, c);
            }
        }
    }
}

// A remainder or a cancellation of the fixture without amount, one time in six each.
void valoresAusentesNosRestos(Semeador &s) {
    for (const char *tipo : {"= 'AN'", "<> 'AN'"}) {
        if (!s.umaEm(6))
            continue;
        const auto linhas = s.consulta(
            QStringLiteral(
                "SELECT A.PK_DESPES FROM DESPES A WHERE COALESCE(A.TPEM, '') %1 AND EXISTS (SELECT 1"
                " FROM DESDIS B WHERE B.FICHA = A.FICHA AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%')"
                " ORDER BY 1")
                .arg(QLatin1String(tipo)));
        if (!linhas.isEmpty())
            s.sql(QStringLiteral("UPDATE DESPES SET VADEM = NULL WHERE PK_DESPES = %1")
                      .arg(linhas.at(s.sorteia(int(linhas.size())))[0]));
    }
}

// One seed in six a cancellation of a remainder that names no commitment (its PKEMPA of none, no
// FK_DESPES), in the first or the last bimester.
void cancelamentoSemResto(Semeador &s) {
    if (!s.umaEm(6))
        return;
    const auto fonte = s.consulta(QStringLiteral(
        "SELECT O.PK_DESPES FROM DESPES O WHERE COALESCE(O.TPEM, '') <> 'AN' AND O.VADEM > 0 AND EXISTS"
        " (SELECT 1 FROM DESDIS B WHERE B.FICHA = O.FICHA AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%')"
        " ORDER BY 1"));
    if (fonte.isEmpty())
        return;
    s.copiaLinha(QStringLiteral("DESPES"), QStringLiteral("PK_DESPES"),
                 fonte.at(s.sorteia(int(fonte.size())))[0],
                 {{QStringLiteral("PKEMP"), QString::number(s.chave())},
                  {QStringLiteral("TPEM"), QStringLiteral("'AN'")},
                  {QStringLiteral("PKEMPA"), QString::number(s.chave())},
                  {QStringLiteral("FK_DESPES"), QStringLiteral("NULL")},
                  {QStringLiteral("VADEM"), QStringLiteral("-10.00")},
                  {QStringLiteral("DATAE"), s.dataNoBimestre(s.umaEm(2) ? 1 : 6)}});
}

// One seed in three a budget revenue ficha stored twice (a register row repeated), with its
// receipts.
void fichaDeReceitaRepetida(Semeador &s) {
    if (!s.umaEm(3))
        return;
    const auto fichas = s.consulta(QStringLiteral(
        "SELECT MIN(R.PK_RECDIS) FROM RECDIS R WHERE R.EXTRA = 'N' AND EXISTS (SELECT 1 FROM RECEIT A WHERE"
        " A.FICHA = R.FICHA) GROUP BY R.FICHA ORDER BY 1"));
    if (!fichas.isEmpty())
        s.copiaLinha(QStringLiteral("RECDIS"), QStringLiteral("PK_RECDIS"),
                     fichas.at(s.sorteia(int(fichas.size())))[0], {});
}

// One seed in five a budget revenue ficha with receipts stored without its kind (EXTRA NULL or
// blank).
void fichaDeReceitaSemTipo(Semeador &s) {
    if (!s.umaEm(5))
        return;
    const auto fichas = s.consulta(QStringLiteral(
        "SELECT DISTINCT R.FICHA FROM RECDIS R WHERE R.EXTRA = 'N' AND EXISTS (SELECT 1 FROM RECEIT A WHERE"
        " A.FICHA = R.FICHA) ORDER BY 1"));
    if (!fichas.isEmpty())
        s.sql(QStringLiteral("UPDATE RECDIS SET EXTRA = %1 WHERE FICHA = %2")
                  .arg(s.umDe({QStringLiteral("NULL"), QStringLiteral("' '")}),
                       fichas.at(s.sorteia(int(fichas.size())))[0]));
}

// Agreements of the first and the last bimester: copies of the fixture's under new numbers, entered,
// signed, published and started in the bimester, now and then published before it (or not at all);
// planned amounts now and then the largest or none, a party now and then not registered; with none,
// one, two or three amendments of
// kinds as users type them (repeated, lower case, blank-padded, of no kind the court knows, none);
// in 2021 tied to one, two or three budget commitments of no other agreement (the agreement files
// read its unit through them), now and then to none.
void conveniosEAditamentos(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral("SELECT PK_CADCONV FROM CADCONV ORDER BY 1"));
    const auto empenhos = s.consulta(QStringLiteral(
        "SELECT A.PK_DESPES FROM DESPES A WHERE A.VADEM > 0 AND COALESCE(A.TPEM, '') <> 'AN' AND A.CONVENIO"
        " IS NULL AND EXISTS"
        " (SELECT 1 FROM DESDIS B WHERE B.FICHA = A.FICHA AND B.EXTRA = 'N') ORDER BY 1"));
    const QStringList tipos = {QStringLiteral("'PRAZO'"),         QStringLiteral("'VALOR'"),
                               QStringLiteral("'PRAZO E VALOR'"), QStringLiteral("'RESCISAO'"),
                               QStringLiteral("'prazo'"),         QStringLiteral("'VALOR  '"),
                               QStringLiteral("'OUTRO'"),         QStringLiteral("NULL")};
    QStringList usados;
    for (const QStringList &c : fonte) {
        for (int i = s.filhos(); i > 0; --i) {
            const QString numero = QString::number(s.chave());
            const int bimestre = s.umaEm(2) ? 1 : 6;
            const QString inicio = s.dataNoBimestre(bimestre);
            QString publicacao = inicio;
            if (s.umaEm(5))
                publicacao = QStringLiteral("NULL");
            else if (s.umaEm(3))
                publicacao = s.dataNoBimestre(bimestre == 6 ? 3 : 1);
            const auto montante = [&s]() { return s.umaEm(5) ? QStringLiteral("NULL") : s.valor(); };
            s.copiaLinha(QStringLiteral("CADCONV"), QStringLiteral("PK_CADCONV"), c[0],
                         {{QStringLiteral("CONVENIO"), numero},
                          {QStringLiteral("NUMCONV"), QStringLiteral("'%1/%2'").arg(numero).arg(s.ano())},
                          {QStringLiteral("DTPUB"), publicacao},
                          {QStringLiteral("DTASSI"), s.umaEm(6) ? QStringLiteral("NULL") : inicio},
                          {QStringLiteral("DT_INSERIR"), s.umaEm(6) ? QStringLiteral("NULL") : inicio},
                          {QStringLiteral("DATA"), inicio},
                          {QStringLiteral("VALOR"), montante()},
                          {QStringLiteral("VALORCONTRAPARTIDA"), montante()},
                          // Now and then a party not registered: no code, or a code of none.
                          {QStringLiteral("CODIF"),
                           s.umaEm(16) ? s.umDe({QStringLiteral("NULL"), QStringLiteral("987654")})
                                       : QStringLiteral("CODIF")},
                          {QStringLiteral("CODIF_CONC"),
                           s.umaEm(16) ? QStringLiteral("NULL") : QStringLiteral("CODIF_CONC")}});
            for (int n = s.sorteia(4); n > 0; --n)
                s.sql(QStringLiteral(
                          "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TIPOHIST)"
                          " VALUES (%1, 1, %2, %3)")
                          .arg(QString::number(s.chave()), numero, s.umDe(tipos)));
            if (s.ano() != 2021 || empenhos.isEmpty() || s.umaEm(20))
                continue;
            for (int n = s.filhos(); n > 0; --n) {
                const QString pk = empenhos.at(s.sorteia(int(empenhos.size())))[0];
                if (usados.contains(pk))
                    continue;
                usados << pk;
                s.sql(QStringLiteral("UPDATE DESPES SET CONVENIO = %1 WHERE PK_DESPES = %2").arg(numero, pk));
            }
        }
    }
}

// Journal lines of the court's chart that 2022 reads with a side, an attribute or the entry kind
// missing: a credit without debit (NULL, not 0) or the reverse, an entry kind NULL, the source's
// use and group, the funded debt, the expense nature or the surplus indicator NULL; one, two or
// three such copies of a line of the fixture in the first or the last bimester.
void lancamentosIncompletos(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral("SELECT PK_CONDIA_TCE FROM CONDIA_TCE ORDER BY 1"));
    for (const QStringList &l : s.alguns(fonte, 2)) {
        for (int i = s.filhos(); i > 0; --i) {
            const bool debito = s.umaEm(2);
            QList<QPair<QString, QString>> m{
                {QStringLiteral("DATAE"), s.dataNoBimestre(s.umaEm(2) ? 1 : 6)},
                {QStringLiteral("DEBIT"), debito ? s.valor() : QStringLiteral("NULL")},
                {QStringLiteral("CREDI"), debito ? QStringLiteral("NULL") : s.valor()}};
            if (s.umaEm(6))
                m << qMakePair(QStringLiteral("IE"), QStringLiteral("NULL"));
            for (const char *coluna : {"FONINDUSO", "FONGRUPO", "DIVIDACONSOLIDADA", "CDCATEC_STN", "ISF"})
                if (s.umaEm(5))
                    m << qMakePair(QString::fromLatin1(coluna), QStringLiteral("NULL"));
            s.copiaLinha(QStringLiteral("CONDIA_TCE"), QStringLiteral("PK_CONDIA_TCE"), l[0], m);
        }
    }
}

// The entities of the fixture have their power/organ code of the balance matrix, but one seed in
// eight one of them lacks it.
void matrizDasEntidades(Semeador &s) {
    for (const QStringList &e :
         s.consulta(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CONTA_MATRIZ IS NULL ORDER BY 1")))
        s.sql(QStringLiteral("UPDATE TABEMPRESA SET CONTA_MATRIZ = '1013%1' WHERE EMPRESA = %1").arg(e[0]));
    if (s.umaEm(8)) {
        const auto todas = s.consulta(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY 1"));
        if (!todas.isEmpty())
            s.sql(QStringLiteral("UPDATE TABEMPRESA SET CONTA_MATRIZ = NULL WHERE EMPRESA = %1")
                      .arg(todas.at(s.sorteia(int(todas.size())))[0]));
    }
}

const std::vector<Forma> kFormas = {
    {"restos e cancelamentos 2021 e 2022", {"restos", "estorno"}, 2021, 2022, restosECancelamentos},
    {"valores ausentes nos restos 2021 e 2022", {"restos"}, 2021, 2022, valoresAusentesNosRestos},
    {"cancelamento sem resto 2021", {"restos"}, 2021, 2021, cancelamentoSemResto},
    {"convenios e aditamentos 2021 e 2022", {"convenio"}, 2021, 2022, conveniosEAditamentos},
    {"lancamentos incompletos 2022", {"balancete"}, 2022, 2022, lancamentosIncompletos},
    {"matriz das entidades 2022", {"balancete"}, 2022, 2022, matrizDasEntidades},
    {"ficha de receita repetida 2022", {"receita"}, 2022, 2022, fichaDeReceitaRepetida},
    {"ficha de receita sem tipo 2022", {"receita"}, 2022, 2022, fichaDeReceitaSemTipo},
};

} // namespace

const std::vector<Forma> &formasSaldos2122() {
    return kFormas;
}

} // namespace vesko::test::hostil
