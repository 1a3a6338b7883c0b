/*
 * Builds random but repeatable SQL test databases from a seed, full of shapes that are awkward for
 * record generation: one fact spread over several rows, separators and line breaks inside texts,
 * very large values and at most one planted NULL. The Gerador draws values and collects
 * statements, and the shape functions use it to insert linked rows. constroi picks the year,
 * options and NULL setting from the seed, then runs the shapes. It returns the SQL together with
 * the name of the planted NULL, if there is one.
 */
#include "record_files/oracle/BaseHostilRegistros.h"

#include "record_files/RecordFilesTestSupport.h"

namespace registroshostis {

// One draw in ten gives the very large amount. Otherwise the integer division gives 0 to 5000 and
// the cents are drawn separately: 12345 and 7 give 123.07, and 0.00 is possible too.
QString Gerador::valor() {
    if (entre(0, 9) == 0)
        return QStringLiteral("999999999.99");
    return QString::number(entre(1, 500000) / 100) + u'.' + QStringLiteral("%1").arg(entre(0, 99), 2, 10, QLatin1Char('0'));
}

// A month of zero or less means a random one. Days stop at 28 so that the date is valid in every
// month, February included.
QString Gerador::data(int mes) {
    const int m = mes > 0 ? mes : entre(1, 12);
    return QStringLiteral("DATE '%1-%2-%3'").arg(ano).arg(m, 2, 10, QLatin1Char('0')).arg(entre(1, 28), 2, 10, QLatin1Char('0'));
}

// Returns an SQL expression, quotes included, so callers insert it as it is. The first three cases
// carry the field separator, a line break inside the value and a text of 380 characters; the last
// is a plain accented text.
QString Gerador::texto() {
    switch (entre(0, 3)) {
    case 0:
        return QStringLiteral("'TEXTO | COM BARRA'");
    case 1:
        return QStringLiteral("'LINHA UM' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LINHA DOIS'");
    case 2:
        return QStringLiteral("'%1'").arg(QString(380, u'X'));
    default:
        return QStringLiteral("'HISTÓRICO SIMPLES'");
    }
}

// Replaces a value with NULL at most once per database: once a name is in nulos, later calls
// return the value unchanged. Each earlier candidate has one chance in three, so a database meant
// to have a NULL may still end up without one.
QString Gerador::talvezNulo(const QString &sqlValor, const QString &nome) {
    if (!plantaNulo || !nulos.isEmpty() || entre(0, 2) != 0)
        return sqlValor;
    nulos << nome;
    return QStringLiteral("NULL");
}

namespace {

// A transfer between two of the prefeitura's accounts (record 14, kind 1) typed on one to three rows.
void transferenciaContas(Gerador &g) {
    // Number, date and name are drawn once and shared, so the rows read as one transfer; just the
    // amount differs from row to row.
    const int numero = g.chave();
    const QString data = g.data();
    const QString nome = g.texto();
    for (int i = 0, n = g.entre(1, 3); i < n; ++i)
        g.add(QStringLiteral("INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, DTLAN, "
                             "VALOR, NOME) VALUES (%1, 90010, 1, 90012, 1, %2, %3, %4);")
                  .arg(numero)
                  .arg(data, g.talvezNulo(g.valor(), QStringLiteral("Valor da transferência")), nome));
}

// The prefeitura's share to the câmara (record 14, kind 2) typed on one to three rows.
void transferenciaEntidades(Gerador &g) {
    const int numero = g.chave();
    const QString data = g.data();
    const QString historico = g.texto();
    for (int i = 0, n = g.entre(1, 3); i < n; ++i)
        g.add(QStringLiteral("INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, "
                             "CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, HISTO) "
                             "VALUES (%1, %2, 1, 2, 90010, 1, 90020, 1, %3, %4, %5);")
                  .arg(g.chave())
                  .arg(numero)
                  .arg(data, g.talvezNulo(g.valor(), QStringLiteral("Valor da transferência")), historico));
}

QString empenho(Gerador &g, int pkemp, int ficha, const QString &valor) {
    return QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, PRODU) "
                          "VALUES (%1, %2, %1, %3, %4, 'OR', 90008, '3.3.90.39.00', %5);")
        .arg(pkemp)
        .arg(ficha)
        .arg(g.data(1), valor, g.moeda() ? QStringLiteral("'%1'").arg(QString(2000, u'P')) : g.texto());
}

// `leData`: the order's own date names a record of the shape (record 11 and the consignments);
// `lida`: a record reads the order at all (a withholding's later shares are paid, not reported).
QString ordem(Gerador &g, int ordpg, const QString &valor, const QString &data, bool leData, bool lida = true) {
    const QString seq = QString::number(ordpg - 50000);
    // The order date appears twice: DTPAG keeps it in every case, and DATAE alone may become NULL.
    // The sequence is the key less 50000, so order 50012 gets 12.
    return QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (%1, %2, %3, %4, %5);")
        .arg(ordpg)
        .arg(lida ? g.talvezNulo(seq, QStringLiteral("Número sequencial da ordem de pagamento")) : seq, data,
             lida && leData ? g.talvezNulo(data, QStringLiteral("Data da ordem de pagamento")) : data, valor);
}

QString cheque(Gerador &g, int ordpg, int conta, const QString &valor) {
    return QStringLiteral("INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) "
                          "VALUES (%1, %2, %3, 1, '%4', 2, %5);")
        .arg(g.chave())
        .arg(ordpg)
        .arg(conta)
        .arg(g.entre(100000, 999999))
        .arg(valor);
}

// One payment order of a budget commitment over one to three of its liquidations (record 10).
void ordemDeLiquidacoes(Gerador &g) {
    const int pkemp = g.chave();
    const int ordpg = g.chave();
    // Three liquidations at the largest amount add up to 2999999999.97, so a commitment of
    // 3000000000 covers whatever is drawn below.
    g.add(empenho(g, pkemp, 1, QStringLiteral("3000000000")));
    for (int i = 1, n = g.entre(1, 3); i <= n; ++i) {
        g.add(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (%1, %2, 1, %3, %4);")
                  .arg(pkemp)
                  .arg(i)
                  .arg(g.data(2), g.valor()));
        // Sub-commitments are numbered 11 to 13 and liquidations 1 to 3, linked through NUMLIQ.
        // The offset means that a query confusing the two numbers finds no match.
        g.add(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (%1, %2, %3);").arg(pkemp).arg(10 + i).arg(i));
        g.add(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (%1, %2, %3, %4);")
                  .arg(g.chave())
                  .arg(pkemp)
                  .arg(10 + i)
                  .arg(ordpg));
    }
    const QString valor = g.valor();
    // The NULL can fall on the order's value while the cheque below keeps the amount that was
    // drawn.
    g.add(ordem(g, ordpg, g.talvezNulo(valor, QStringLiteral("Valor do pagamento")), g.data(g.entre(3, 12)), false));
    g.add(cheque(g, ordpg, 90010, valor));
}

// An order paying an extra-budget allocation (8000 to 8999) through one to three sub-commitments,
// with cheques of two accounts under the same account detail (record 11, part B).
void ordemExtraorcamentaria(Gerador &g) {
    // The allocation is inserted conditionally because a database may contain this shape twice,
    // and the second pass must not add row 8501 again.
    static const char *const kFicha = "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) "
                                      "SELECT 8501, 1, 'S', '020101', '218910101' FROM RDB$DATABASE "
                                      "WHERE NOT EXISTS (SELECT 1 FROM DESDIS WHERE FICHA = 8501);";
    g.add(QLatin1String(kFicha));
    const int pkemp = g.chave();
    const int ordpg = g.chave();
    const QString data = g.data(g.entre(3, 12));
    g.add(empenho(g, pkemp, 8501, QStringLiteral("3000000000")));
    for (int i = 1, n = g.entre(1, 3); i <= n; ++i) {
        g.add(QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, DTPAG, ORDPG, VAPAG) VALUES (%1, %2, %3, %4, 1);")
                  .arg(pkemp)
                  .arg(i)
                  .arg(data)
                  .arg(ordpg));
        g.add(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (%1, %2, %3, %4, 'S');")
                  .arg(g.chave())
                  .arg(pkemp)
                  .arg(i)
                  .arg(ordpg));
    }
    // 2018 reports no payment of these allocations: a NULL there is read by no record.
    const bool lida = g.ano != 2018;
    g.add(ordem(g, ordpg, g.valor(), data, true, lida));
    for (int i = 0, n = g.entre(1, 2); i < n; ++i) {
        const QString v = g.valor();
        // The first cheque draws on account 90010 and the second on 90012, both with detail 1, so
        // the detail alone does not tell them apart.
        g.add(cheque(g, ordpg, i == 0 ? 90010 : 90012, lida ? g.talvezNulo(v, QStringLiteral("Valor do pagamento extra")) : v));
    }
}

// A withholding of a liquidation of the prefeitura, booked on one to three revenue rows (its
// creditors) and paid on by one to three orders of the ISS allocation (records 7, 8 and 11 part A).
void retencaoEmParcelas(Gerador &g) {
    // Two commitments are involved: retido, the one the tax is withheld from, and extra, which
    // pays it on. The row in DESSUB_RETENCAO joins them, holding extra as PKEMP and the revenue
    // number nlanc, whose rows point back to retido.
    const int retido = g.chave();
    const int extra = g.chave();
    const int nlanc = g.chave();
    const int codretpago = g.chave();
    g.add(empenho(g, retido, 1, QStringLiteral("3000000000")));
    g.add(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (%1, 1, 1, %2, 3000000000);")
              .arg(retido)
              .arg(g.data(2)));
    g.add(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE) VALUES (%1, 1, %2);").arg(retido).arg(g.data(2)));
    g.add(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) "
                         "VALUES (%1, 97100, %1, %2, 3000000000, 'OR', 90007, 'ISS RETIDO');")
              .arg(extra)
              .arg(g.data(3)));
    static const int kCredores[] = {90008, 90009, 90010};
    QString total;
    const QString dataReceita = g.data(3);
    for (int i = 0, n = g.entre(1, 3); i < n; ++i) {
        const QString v = g.valor();
        // The total is built as an SQL sum such as 12.50 + 3.07, so the database does the exact
        // decimal arithmetic and the withheld value equals the sum of the revenue rows.
        total += (total.isEmpty() ? QString() : QStringLiteral(" + ")) + v;
        g.add(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, PKEMP, NUMSUB, DTLAN, VAREC, CODIF) "
                             "VALUES (%1, %2, %3, 1, %4, %5, %6);")
                  .arg(g.chave())
                  .arg(nlanc)
                  .arg(retido)
                  .arg(dataReceita, v)
                  .arg(kCredores[i]));
    }
    g.add(QStringLiteral("INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR) "
                         "VALUES (%1, %2, 1, %1, %3, %4, %5);")
              .arg(g.chave())
              .arg(extra)
              .arg(codretpago)
              .arg(nlanc)
              .arg(g.talvezNulo(total, QStringLiteral("Valor da retenção"))));
    for (int i = 0, n = g.entre(1, 3); i < n; ++i) {
        const int ordpg = g.chave();
        // Instalments fall in months 4, 5 and 6, after the revenue in month 3, so the first one
        // drawn is also the earliest.
        const QString data = g.data(4 + i);
        const QString parcela = g.valor();
        g.add(QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, DTPAG, ORDPG, VAPAG) VALUES (%1, 1, %2, %3, %4);")
                  .arg(extra)
                  .arg(data)
                  .arg(ordpg)
                  .arg(parcela));
        g.add(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (%1, %2, 1, %3, 'S');")
                  .arg(g.chave())
                  .arg(extra)
                  .arg(ordpg));
        // Just the first instalment is marked as read by a record, so a NULL cannot land on a
        // later order, where no record would notice it.
        g.add(ordem(g, ordpg, parcela, data, true, i == 0));
        g.add(cheque(g, ordpg, 90010, parcela));
    }
}

// A revenue entry of the IPTU typed on one to three rows (record 12 with its items 13).
void receitaEmLinhas(Gerador &g) {
    const int nlanc = g.chave();
    const QString data = g.data();
    for (int i = 0, n = g.entre(1, 3); i < n; ++i)
        g.add(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD, CODIF) "
                             "VALUES (%1, %2, 90301, %3, %3, %4, %5, 90010, 1, 90008);")
                  .arg(g.chave())
                  .arg(nlanc)
                  .arg(data, g.talvezNulo(g.valor(), QStringLiteral("Valor da receita")), g.texto()));
}

// A commitment with one to three items, one possibly without unit value (record 2).
void empenhoComItens(Gerador &g) {
    const int pkemp = g.chave();
    // The commitment's value is drawn apart from its items, so quantity times unit value need not
    // add up to it.
    g.add(empenho(g, pkemp, 1, g.valor()));
    for (int i = 1, n = g.entre(1, 3); i <= n; ++i)
        g.add(QStringLiteral("INSERT INTO DESPESITEM (PKEMP, ITEM, QTD, VLUNIT, DESCR) VALUES (%1, %2, %3, %4, %5);")
                  .arg(pkemp)
                  .arg(i)
                  .arg(g.entre(1, 9))
                  .arg(g.talvezNulo(g.valor(), QStringLiteral("Valor unitário do item do empenho")), g.texto()));
}

} // namespace

const QList<Forma> &kFormasRegistros() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<Forma> formas = {
        {"transferência entre contas em 1 a 3 linhas", &transferenciaContas},
        {"transferência entre entidades em 1 a 3 linhas", &transferenciaEntidades},
        {"ordem de pagamento de 1 a 3 liquidações", &ordemDeLiquidacoes},
        {"ordem extraorçamentária de 1 a 3 subempenhos e 2 contas", &ordemExtraorcamentaria},
        {"retenção de 1 a 3 credores paga em 1 a 3 parcelas", &retencaoEmParcelas},
        {"receita em 1 a 3 linhas", &receitaEmLinhas},
        {"empenho com 1 a 3 itens", &empenhoComItens},
    };
    return formas;
}

Base constroi(unsigned semente) {
    Base b;
    // Seeds 0 to 2 give 2018, 3 to 5 give 2019 and 6 to 8 give 2020, after which the cycle
    // repeats.
    b.ano = 2018 + int((semente / 3) % 3);
    Gerador g(semente, b.ano);
    // Must be set before the shapes run, since talvezNulo reads it. Seeds 1, 4 and 7 turn it on,
    // so nine consecutive seeds cover each year both with and without the NULL setting.
    g.plantaNulo = semente % 3 == 1;
    for (int i = 1; i <= 7; ++i)
        b.opcoes[i] = g.moeda();
    // Every shape at least once, some twice, in the seed's order.
    for (const Forma &f : kFormasRegistros())
        for (int i = 0, n = g.entre(1, 2); i < n; ++i)
            f.gera(g);
    // The year's basic movements come first and the generated shapes are added after them.
    b.sql = recordtest::movimentos(b.ano) + g.sql.join(u'\n');
    b.nulos = g.nulos;
    return b;
}

} // namespace registroshostis
