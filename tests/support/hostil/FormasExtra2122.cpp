// The shapes of the 2021 and 2022 extra-budget expense (the payments of commitments on extra-budget
// fichas, their payment orders and the orders that reverse them, the accounts' units, the fichas'
// sources), and of the
// registers those years read by a code that two rows may hold: a local unit code held by two units,
// an order number and a contract code held by two entities.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

// The entity of the ficha of the commitment of split RP.
const char *const kEntidadeDoRateio =
    "(SELECT FIRST 1 B.EMPRESA FROM DESPES D JOIN DESDIS B ON B.FICHA = D.FICHA WHERE D.PKEMP = RP.PKEMP"
    " ORDER BY D.PK_DESPES, B.PK_DESDIS)";

// A payment order of the entity, on the day (its own date now and then missing); `anula` the order it
// reverses (empty: none).
void ordem(Semeador &s, const QString &ordpg, const QString &empresa, const QString &dia, const QString &anula) {
    // Drawn one by one, in this order: a seed gives the same rows whatever order a compiler evaluates
    // a call's arguments in.
    const QString pk = QString::number(s.chave());
    const QString data = s.umaEm(10) ? QStringLiteral("NULL") : dia;
    s.sql(QStringLiteral("INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, DATAE, ORDPG_ANULA,"
                         " PRODU) VALUES (%1, 1, %2, %2, %3, 'N', %4, %7, %5, %6)")
              .arg(pk, ordpg, empresa.isEmpty() ? QStringLiteral("NULL") : empresa, dia,
                   anula.isEmpty() ? QStringLiteral("NULL") : anula,
                   anula.isEmpty() ? QStringLiteral("'PAGAMENTO | EXTRA'")
                                   : QStringLiteral("'ESTORNO DA ORDEM %1'").arg(anula),
                   data));
}

// Each extra-budget split of the fixture paid one, two or three times more, in the first and the
// last bimester (so in and outside the period of each run): each payment a new order of the ficha's
// entity in one, two or three cheques (split rows of one order, the amount in parts, now and then
// the largest), now and then a negative one. One payment in three is reversed by one, two or three
// orders of their own that name it (ORDPG_ANULA), each in one or two cheques, on the payment's day
// or later: partial, repeated, one time in five more than was paid, now and then naming an order that
// is not there. One seed in four a split
// without amount, and one seed in four one without date.
void pagamentosExtra(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral(
        "SELECT RP.PK_RATEIO_PAGAMENTO, %1 FROM RATEIO_PAGAMENTO RP WHERE EXISTS (SELECT 1 FROM DESPES D JOIN"
        " DESDIS B ON B.FICHA = D.FICHA WHERE D.PKEMP = RP.PKEMP AND B.EXTRA = 'S') ORDER BY 1")
                                      .arg(QLatin1String(kEntidadeDoRateio)));
    QStringList chaves;
    for (const QStringList &r : fonte) {
        for (int i = s.filhos(); i > 0; --i) {
            const QString ordpg = QString::number(s.chave());
            const int bimestre = s.umaEm(2) ? 1 : 6;
            const QString dia = s.dataNoBimestre(bimestre);
            ordem(s, ordpg, r[1], dia, QString());
            QString total = s.valor();
            if (s.umaEm(6))
                total.prepend(u'-');
            const QStringList partes = s.partes(total, s.filhos());
            for (const QString &p : partes) {
                const QString pk = QString::number(s.chave());
                s.copiaLinha(QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("PK_RATEIO_PAGAMENTO"), r[0],
                             {{QStringLiteral("PK_RATEIO_PAGAMENTO"), pk},
                              {QStringLiteral("ORDPG"), ordpg},
                              {QStringLiteral("ORDPGSEQ"), ordpg},
                              {QStringLiteral("DTLAN"), dia},
                              {QStringLiteral("CHEQN"), QStringLiteral("'%1'").arg(s.chave())},
                              {QStringLiteral("VALOR"), p}});
                chaves << pk;
            }
            if (total.startsWith(u'-') || !s.umaEm(3))
                continue;
            const int estornos = s.filhos();
            const bool excede = s.umaEm(5);
            const qint64 pago = qint64(total.toDouble() * 100 + 0.5);
            const qint64 estornado = excede ? pago + 1 : qMax<qint64>(pago / 2, estornos);
            const QStringList porOrdem =
                s.partes(QStringLiteral("%1.%2").arg(estornado / 100).arg(estornado % 100, 2, 10, QLatin1Char('0')),
                         estornos);
            for (const QString &e : porOrdem) {
                const QString anula = QString::number(s.chave());
                const QString diaEstorno = s.umaEm(2) ? dia : s.dataNoBimestre(qMin(6, bimestre + s.sorteia(6)));
                // One time in eight the order it names is not there.
                ordem(s, anula, r[1], diaEstorno, s.umaEm(8) ? QString::number(s.chave()) : ordpg);
                for (const QString &p : s.partes(e, s.umaEm(3) ? 2 : 1)) {
                    const QString pk = QString::number(s.chave());
                    s.copiaLinha(QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("PK_RATEIO_PAGAMENTO"), r[0],
                                 {{QStringLiteral("PK_RATEIO_PAGAMENTO"), pk},
                                  {QStringLiteral("ORDPG"), anula},
                                  {QStringLiteral("ORDPGSEQ"), anula},
                                  {QStringLiteral("DTLAN"), diaEstorno},
                                  {QStringLiteral("CHEQN"), QStringLiteral("'%1'").arg(s.chave())},
                                  {QStringLiteral("VALOR"), u'-' + p}});
                    chaves << pk;
                }
            }
        }
    }
    if (chaves.isEmpty())
        return;
    if (s.umaEm(4))
        s.sql(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET VALOR = NULL WHERE PK_RATEIO_PAGAMENTO = %1")
                  .arg(s.umDe(chaves)));
    if (s.umaEm(4))
        s.sql(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET DTLAN = NULL WHERE PK_RATEIO_PAGAMENTO = %1")
                  .arg(s.umDe(chaves)));
}

// One seed in three the account of an extra-budget expense ficha, or a commitment on it, loses its
// unit: the account's local code NULL, blank or one no unit holds, or the commitment's former unit
// one no unit holds; the payments have no unit code for the court. (The fixture's own organ without
// court code stays so in half the other seeds.)
void despesaExtraSemUnidade(Semeador &s) {
    if (!s.umaEm(3)) {
        // The other seeds, one time in two, give the fixture's organs without court code one, so
        // that the payment files are written (and reconciled) in some seeds.
        if (s.umaEm(2))
            s.sql(QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 900 + PK_TABORGAO WHERE CODAUDESP IS NULL"));
        return;
    }
    const auto contas = s.consulta(QStringLiteral(
        "SELECT DISTINCT C.PK_EXTRA FROM DESDIS B JOIN EXTRA C ON C.EXTRA = B.FICHA_EXTRA AND C.EMPRESA ="
        " B.EMPRESA WHERE B.EXTRA = 'S' AND EXISTS (SELECT 1 FROM DESPES D WHERE D.FICHA = B.FICHA) ORDER BY 1"));
    const auto empenhos = s.consulta(QStringLiteral(
        "SELECT D.PK_DESPES FROM DESPES D JOIN DESDIS B ON B.FICHA = D.FICHA WHERE B.EXTRA = 'S' ORDER BY 1"));
    if (contas.isEmpty() || empenhos.isEmpty())
        return;
    if (s.umaEm(4))
        s.sql(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '%1' WHERE PK_DESPES = %2")
                  .arg(s.chave())
                  .arg(empenhos.at(s.sorteia(int(empenhos.size())))[0]));
    else {
        const QString codigo =
            s.umDe({QStringLiteral("NULL"), QStringLiteral("'  '"), QStringLiteral("'%1'").arg(s.chave())});
        s.sql(QStringLiteral("UPDATE EXTRA SET CODLO_EX = %1 WHERE PK_EXTRA = %2")
                  .arg(codigo, contas.at(s.sorteia(int(contas.size())))[0]));
    }
}

// Codes two rows hold, one more row each: a unit of another number holding a unit's local code
// (CODLO) with a court code and a liquidator of its own; an order number (ORDPG) held by another
// entity too, now and then stored before the entity's own, its reversal link its own (none one time
// in two); a contract code held by another entity too.
void codigosRepetidos(Semeador &s) {
    // 2021 stops a run on a unit with a local code and no court code; 2022 reads no court code.
    const auto unidades = s.consulta(
        QStringLiteral("SELECT PK_TABUNIDADE, CODAUDESP FROM TABUNIDADE WHERE TRIM(COALESCE(CODLO, '')) <> ''%1"
                       " ORDER BY 1")
            .arg(s.ano() == 2021 ? QStringLiteral(" AND CODAUDESP IS NOT NULL") : QString()));
    for (const QStringList &u : s.alguns(unidades, 2))
        s.copiaLinha(QStringLiteral("TABUNIDADE"), QStringLiteral("PK_TABUNIDADE"), u[0],
                     {{QStringLiteral("UNIDADE"), QStringLiteral("'%1'").arg(90 + s.sorteia(10))},
                      {QStringLiteral("NOME"), QStringLiteral("'OUTRA UNIDADE DO MESMO CÓDIGO'")},
                      {QStringLiteral("CODAUDESP"),
                       u[1].isEmpty() ? QStringLiteral("NULL") : QString::number(u[1].toLongLong() + 7)},
                      {QStringLiteral("LIQUIDANTE_CPF"), s.umDe({QStringLiteral("NULL"), QStringLiteral("'52998224725'")})}});
    const auto ordens = s.consulta(QStringLiteral(
        "SELECT O.PK_ORDPAG, COALESCE(O.EMPRESA, 1) FROM ORDPAG O WHERE EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO RP"
        " WHERE RP.ORDPG = O.ORDPG) ORDER BY 1"));
    for (const QStringList &o : s.alguns(ordens, 2)) {
        // A negative key takes the table's generator, below the fixture's keys: stored first.
        const QString pk = s.umaEm(2) ? QStringLiteral("-1") : QString::number(s.chave());
        const int mes = 1 + s.sorteia(12);
        const QString data = s.data(mes, 1 + s.sorteia(28));
        s.copiaLinha(QStringLiteral("ORDPAG"), QStringLiteral("PK_ORDPAG"), o[0],
                     {{QStringLiteral("PK_ORDPAG"), pk},
                      {QStringLiteral("EMPRESA"), QString::number(o[1].toInt() % 3 + 1)},
                      {QStringLiteral("DATAE"), data},
                      {QStringLiteral("ORDPG_ANULA"),
                       s.umaEm(2) ? QStringLiteral("NULL") : QStringLiteral("ORDPG_ANULA")}});
    }
    const auto contratos = s.consulta(QStringLiteral(
        "SELECT K.PK_CONTRATOS FROM CONTRATOS K WHERE EXISTS (SELECT 1 FROM DESPES D WHERE D.CONTRATO ="
        " K.CODIGO) ORDER BY 1"));
    for (const QStringList &k : s.alguns(contratos, 1))
        s.copiaLinha(QStringLiteral("CONTRATOS"), QStringLiteral("PK_CONTRATOS"), k[0],
                     {{QStringLiteral("EMPRESA"), QStringLiteral("9")}, {QStringLiteral("DB"), QStringLiteral("9")}});
}

// One seed in three an extra-budget expense ficha without its source of funds (NULL or blank), as
// 2021 (FONRO) and 2022 (its use and group) read it, and its commitments without theirs (2021's
// FONRO, 2022's FRI and FRG for a payable remainder).
void fichaExtraSemFonte(Semeador &s) {
    if (!s.umaEm(3))
        return;
    const auto fichas = s.consulta(QStringLiteral(
        "SELECT B.PK_DESDIS, B.FICHA FROM DESDIS B WHERE B.EXTRA = 'S' AND EXISTS (SELECT 1 FROM DESPES D JOIN"
        " RATEIO_PAGAMENTO RP ON RP.PKEMP = D.PKEMP WHERE D.FICHA = B.FICHA) ORDER BY 1"));
    if (fichas.isEmpty())
        return;
    const QStringList f = fichas.at(s.sorteia(int(fichas.size())));
    const QString vazio = s.umDe({QStringLiteral("NULL"), QStringLiteral("' '")});
    s.sql(QStringLiteral("UPDATE DESDIS SET FONRO = %1, FONINDUSO = %1, FONGRUPO = %1 WHERE PK_DESDIS = %2").arg(vazio, f[0]));
    s.sql(QStringLiteral("UPDATE DESPES SET FONRO = %1, FRI = %1, FRG = %1 WHERE FICHA = %2").arg(vazio, f[1]));
}

const std::vector<Forma> kFormas = {
    {"pagamentos extra 2021 e 2022", {"extra"}, 2021, 2022, pagamentosExtra},
    {"despesa extra sem unidade 2021 e 2022", {"extra"}, 2021, 2022, despesaExtraSemUnidade},
    {"codigos repetidos 2021 e 2022", {"extra", "estorno", "empenho", "repasse"}, 2021, 2022, codigosRepetidos},
    {"ficha extra sem fonte 2021 e 2022", {"extra"}, 2021, 2022, fichaExtraSemFonte},
};

} // namespace

const std::vector<Forma> &formasExtra2122() {
    return kFormas;
}

} // namespace vesko::test::hostil
