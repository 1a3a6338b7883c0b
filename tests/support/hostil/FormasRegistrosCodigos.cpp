// The codes the 2018-2020 record files send as they stand, in a table after the others so that the
// shapes before it keep their keys: a revenue entry's creditor of each kind (none, a person, an
// extraordinary creditor, a managing unit; codes stored blank-padded), an agreement's revenue with
// and without the court's agreement code and instalment, a revenue allocation without revenue code;
// a withholding booked on a carried-over commitment, on a budget line or on an extra-budget line with
// or without a balance of an earlier year, paid on and now and then reversed (the reversal now and
// then undated, or its order undated); a liquidation's reversal without date nor a dated liquidation;
// an entity of the group without court code; an extra-budget order reversed once or twice, each
// reversal with its payment request (now and then the order undated); a revenue entry reversed,
// annulled or paid back (now and then without amount or of no entry, the restitution too). In the
// odd seeds now and then a code is NULL, blank, blank-padded to nothing or of nothing: the log must name it (and the file be kept back, but for the
// agreement's code and instalment, which are only listed).
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

const QString kNulo = QStringLiteral("NULL");

bool estraga(Semeador &s, int vezes = 3) {
    return s.semente() % 2 == 1 && s.umaEm(vezes);
}

QString umDia(Semeador &s, int mesDe = 1, int mesAte = 12) {
    return s.data(mesDe + s.sorteia(mesAte - mesDe + 1), 1 + s.sorteia(28));
}

// A text code that is none: NULL, blank, blank-padded to nothing.
QString semCodigo(Semeador &s) {
    return s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'   '")});
}
// A unit code that reaches no unit.
QString semUnidade(Semeador &s) {
    return s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'   '"), QStringLiteral("'999999'")});
}

// A revenue entry of the IPTU on one or two rows, all rows under one creditor (record 13 fields 5 to
// 8). Good: none, a person with a document, a document stored with blanks around it, the INSS as an
// extraordinary creditor, one whose code is blank-padded, the pension institute as a managing unit
// (the entity's SAE code set). Spoilt: a creditor code of no creditor, a person without document,
// an extraordinary creditor without code, a managing unit while the entity has no SAE code.
void receitaComCredor(Semeador &s) {
    QString codif;
    const qint64 novo = s.chave();
    auto credor = [&](const char *codtip, const QString &insmf, const QString &sae) {
        s.sql(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, CODIGO_SAE) VALUES (%1, 'CREDOR DA RECEITA', "
                             "'%2', %3, %4)")
                  .arg(novo)
                  .arg(QLatin1String(codtip), insmf, sae));
        codif = QString::number(novo);
    };
    if (estraga(s)) {
        switch (s.sorteia(4)) {
        case 0:
            codif = QStringLiteral("99999999");
            break;
        case 1:
            credor("01", s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'   '"), QStringLiteral("'.-/'")}), kNulo);
            break;
        case 2:
            credor("10", kNulo, semCodigo(s));
            break;
        default:
            codif = QStringLiteral("90010");
            break;
        }
    } else {
        switch (s.sorteia(6)) {
        case 0:
            codif = kNulo;
            break;
        case 1:
            codif = QStringLiteral("90008");
            break;
        case 2:
            credor("02", QStringLiteral("' 11.222.333/0001-81 '"), kNulo);
            break;
        case 3:
            codif = QStringLiteral("90009");
            break;
        case 4:
            credor("10", kNulo, QStringLiteral("'  EXTRA7  '"));
            break;
        default:
            s.sql(QStringLiteral("UPDATE TABEMPRESA SET COD_SAE_MUN = 2101 WHERE EMPRESA = 1"));
            codif = QStringLiteral("90010");
            break;
        }
    }
    const qint64 nlanc = s.chave();
    const QString data = umDia(s);
    for (int i = 1 + s.sorteia(2); i > 0; --i)
        s.sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD, CODIF) "
                             "VALUES (%1, %2, 90301, %3, %3, %4, 'RECEITA COM CREDOR', 90010, 1, %5)")
                  .arg(s.chave())
                  .arg(nlanc)
                  .arg(data, s.valor(), codif));
}

// An agreement's revenue (nature 1718.10, record 13 fields 10 and 11): the court's agreement code
// stored as typed or blank-padded, the instalment 1 to 3. In the odd seeds now and then the code is
// NULL, blank or blank-padded to nothing, the entry names no agreement or one not registered, or the
// instalment is NULL: listed, the file written.
void receitaDeConvenio(Semeador &s) {
    const qint64 convenio = s.chave();
    const bool semCodigoTce = estraga(s);
    s.sql(QStringLiteral("INSERT INTO CADCONV (PK_CADCONV, CONVENIO, NUMCONV, NUMCONV_PADRAOTCE) VALUES (%1, %1, 'CV-%1', %2)")
              .arg(convenio)
              .arg(semCodigoTce ? semCodigo(s)
                                : s.umDe({QStringLiteral("'20190001'"), QStringLiteral("'  20190002  '")})));
    const QString vinculo = estraga(s, 4) ? s.umDe({kNulo, QStringLiteral("99999999")}) : QString::number(convenio);
    const QString parcela = estraga(s, 4) ? kNulo : QString::number(1 + s.sorteia(3));
    s.sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD, CONVENIO, "
                         "PARC_CONVENIO) VALUES (%1, %1, 90302, %2, %2, %3, 'CONVENIO', 90010, 1, %4, %5)")
              .arg(s.chave())
              .arg(umDia(s), s.valor(), vinculo, parcela));
}

// In the odd seeds now and then, a revenue entry on an allocation without revenue code (NULL, blank
// or blank-padded): its item has no nature.
void receitaSemNatureza(Semeador &s) {
    if (!estraga(s))
        return;
    const qint64 ficha = s.chave();
    s.sql(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (%1, 1, 'N', %2)").arg(ficha).arg(semCodigo(s)));
    s.sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD) "
                         "VALUES (%1, %1, %2, %3, %3, %4, 'SEM NATUREZA', 90010, 1)")
              .arg(s.chave())
              .arg(ficha)
              .arg(umDia(s), s.valor()));
}

// A withholding of the ISS allocation paid on by one order (record 11 part A, records 7 and 8),
// booked by a revenue entry that names the withheld commitment: one carried over from the year
// before (the unit its earlier code names), one of a budget line (the line's unit), or one of an
// extra-budget line with a balance of an earlier year (the balance's unit) or without (no unit). Now
// and then the order is reversed (records 21 and 22). In the odd seeds now and then the unit the
// record reads is missing (its code NULL, blank, blank-padded or of no unit), the reversed order's
// allocation has none, or the reversal has no date.
void retencao(Semeador &s, bool ordemSemData, bool duasVezes = false) {
    // Lines of their own for each shape that calls it (the paid one ten thousand after the withheld).
    const qint64 origem = s.chave(), ficha = (ordemSemData ? 920000 : duasVezes ? 980000 : 960000) + origem % 10000, extra = s.chave(), nlanc = s.chave();
    const qint64 codretencao = s.chave(), codretpago = s.chave(), ordpg = s.chave();
    const int tipo = s.sorteia(4);
    const bool semUnidadeRetido = estraga(s);
    const QString unidade = semUnidadeRetido ? semUnidade(s) : QStringLiteral("'020101'");
    // The withheld commitment's line: carried over (0), budget (1), extra-budget (2 with a balance, 3 without).
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, CODLO) VALUES (%1, 1, '%2', %3, %4)")
              .arg(ficha)
              .arg(tipo == 1 ? QStringLiteral("N") : QStringLiteral("S"),
                   tipo == 0 ? s.umDe({QStringLiteral("'N'"), QStringLiteral("'S'")}) : kNulo,
                   tipo == 1 ? unidade : QStringLiteral("'020101'")));
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, CODLO_ANT, PRODU) "
                         "VALUES (%1, %2, %1, %3, 3000000000, 'OR', 90008, '3.3.90.39.00', %4, 'EMPENHO RETIDO')")
              .arg(origem)
              .arg(ficha)
              .arg(tipo == 0 ? QStringLiteral("DATE '%1-06-01'").arg(s.ano() - 1) : s.data(1, 1 + s.sorteia(28)),
                   tipo == 0 ? unidade : QStringLiteral("'020101'")));
    s.sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE) VALUES (%1, 1, %2)").arg(origem).arg(s.data(2, 10)));
    if (tipo == 2)
        s.sql(QStringLiteral("INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, ANO_EMPENHO, NEMPG, "
                             "FICHA_EXTRA, CODLO) VALUES (%1, %1, '%2', %3, %4, %5)")
                  .arg(codretencao)
                  .arg(s.ano() - 1)
                  .arg(origem)
                  .arg(ficha)
                  .arg(unidade));
    // The paid allocation: the ISS one, or in the odd seeds now and then one without unit.
    QString pago = QStringLiteral("97100");
    if (estraga(s, 4)) {
        pago = QString::number(ficha + 10000);
        s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) VALUES (%1, 1, 'S', %2, '218810108')")
                  .arg(pago, semUnidade(s)));
    }
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) "
                         "VALUES (%1, %2, %1, %3, 3000000000, 'OR', 90007, 'ISS RETIDO')")
              .arg(extra)
              .arg(pago, s.data(3, 1)));
    const QString valor = s.valor(), dataReceita = s.data(3, 2);
    s.sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, PKEMP, NUMSUB, DTLAN, VAREC, CODIF) "
                         "VALUES (%1, %2, %3, 1, %4, %5, 90008)")
              .arg(s.chave())
              .arg(nlanc)
              .arg(origem)
              .arg(dataReceita, valor));
    s.sql(QStringLiteral("INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, "
                         "VALOR) VALUES (%1, %2, 1, %3, %4, %5, %6)")
              .arg(s.chave())
              .arg(extra)
              .arg(codretencao)
              .arg(codretpago)
              .arg(nlanc)
              .arg(valor));
    const QString data = s.data(4, 1 + s.sorteia(28));
    s.sql(QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, DTPAG, ORDPG, VAPAG) VALUES (%1, 1, %2, %3, %4)")
              .arg(extra)
              .arg(data)
              .arg(ordpg)
              .arg(valor));
    s.sql(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (%1, %2, 1, %3, 'S')")
              .arg(s.chave())
              .arg(extra)
              .arg(ordpg));
    s.sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (%1, %2, %3, %4, %5)")
              .arg(ordpg)
              .arg(ordpg % 1000000)
              .arg(data, ordemSemData ? kNulo : data, valor));
    s.sql(QStringLiteral("INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) "
                         "VALUES (%1, %2, 90010, 1, '%3', 2, %4)")
              .arg(s.chave())
              .arg(ordpg)
              .arg(100000 + s.sorteia(900000))
              .arg(valor));
    if (ordemSemData) {
        s.sql(QStringLiteral("INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR, DEVOLUCAO) VALUES (%1, %2, %3, 'N')")
                  .arg(ordpg)
                  .arg(s.data(10, 1 + s.sorteia(28)), valor));
    } else if (duasVezes) {
        // In part, on two days of different months.
        const QStringList partes = s.partes(valor, 2);
        for (int i = 0; i < 2; ++i)
            s.sql(QStringLiteral("INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR, DEVOLUCAO) VALUES (%1, %2, %3, 'N')")
                      .arg(ordpg)
                      .arg(s.data(10 + i, 1 + s.sorteia(28)), partes.value(i)));
    } else if (s.umaEm(2))
        s.sql(QStringLiteral("INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR, DEVOLUCAO) VALUES (%1, %2, %3, 'N')")
                  .arg(ordpg)
                  .arg(estraga(s, 4) ? kNulo : s.data(10, 1 + s.sorteia(28)), valor));
}

void retencaoPorOrigem(Semeador &s) {
    retencao(s, false);
}

// In the odd seeds now and then, the same withholding paid on and reversed, its order stored
// without date (the order's date is the year of the consignment's id in records 11 and 21).
void retencaoOrdemSemData(Semeador &s) {
    if (estraga(s))
        retencao(s, true);
}

// In the odd seeds now and then, an entity of the group without its court code: the unit of its
// revenue records (12, 13), their reversals (23 to 25) and its transfers (14). The suite keeps the
// code as a whole number, so a missing one is NULL.
void entidadeSemCodigo(Semeador &s) {
    if (!estraga(s))
        return;
    const int entidade = 1 + s.sorteia(3);
    s.sql(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = %1").arg(entidade));
    // The chamber has no revenue of its own: a transfer from its account is the record that names it.
    if (entidade == 2)
        s.sql(QStringLiteral("INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, "
                             "DTLAN, VALOR, NOME) VALUES (%1, 90020, 1, 90010, 1, %2, %3, 'DEVOLUCAO DE DUODECIMO')")
                  .arg(s.chave())
                  .arg(umDia(s), s.valor()));
}

// An order paying an extra-budget allocation, reversed once or twice, each reversal with a payment
// request of its own (record 20 before record 22): each reversed request once in the file. In the
// odd seeds now and then the order has no date (the year of the request's id).
void estornoComSolicitacao(Semeador &s) {
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) SELECT 8503, 1, 'S', '020101', "
                         "'218910101' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM DESDIS WHERE FICHA = 8503)"));
    const qint64 pkemp = s.chave(), ordpg = s.chave();
    const QString data = umDia(s, 1, 9), valor = s.valor();
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) "
                         "VALUES (%1, 8503, %1, %2, 3000000000, 'OR', 90008, 'EXTRA COM SOLICITACAO')")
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
    s.sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (%1, %2, %3, %4, %5)")
              .arg(ordpg)
              .arg(ordpg % 1000000)
              .arg(data, estraga(s) ? kNulo : data, valor));
    s.sql(QStringLiteral("INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) "
                         "VALUES (%1, %2, 90010, 1, '%3', 2, %4)")
              .arg(s.chave())
              .arg(ordpg)
              .arg(100000 + s.sorteia(900000))
              .arg(valor));
    const int estornos = 1 + s.sorteia(2);
    const QStringList partes = s.partes(valor, estornos);
    for (int i = 0; i < estornos; ++i)
        s.sql(QStringLiteral("INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR, DEVOLUCAO, SOLICITACAO) "
                             "VALUES (%1, %2, %3, 'N', %4)")
                  .arg(ordpg)
                  .arg(s.data(10 + i, 1 + s.sorteia(28)), partes.value(i))
                  .arg(s.chave()));
}

// A revenue entry of the IPTU on one to three rows, reversed in full (record 23) or annulled in part
// once or twice (record 24), and from 2019 now and then paid back (record 25). In the odd seeds now
// and then a reversal or the restitution has no amount or no date, or a reversal names no entry
// (NULL or of no entry), or the restitution an entry the database does not hold.
void estornoDeReceita(Semeador &s) {
    const qint64 nlanc = s.chave();
    const QString valor = s.valor(), data = umDia(s, 1, 6);
    const int linhas = s.filhos();
    const QStringList partes = s.partes(valor, linhas);
    for (int i = 0; i < linhas; ++i)
        s.sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD) "
                             "VALUES (%1, %2, 90301, %3, %3, %4, 'RECEITA ESTORNADA', 90010, 1)")
                  .arg(s.chave())
                  .arg(nlanc)
                  .arg(data, partes.value(i)));
    const bool total = s.umaEm(2);
    const QStringList anulacoes = s.partes(s.partes(valor, 2).value(0), 2);
    const int estornos = total ? 1 : 1 + s.sorteia(2);
    for (int i = 0; i < estornos; ++i) {
        QString origem = QString::number(nlanc), quanto = total ? valor : anulacoes.value(i), dia = umDia(s, 7, 12);
        if (estraga(s, 4))
            quanto = kNulo;
        else if (estraga(s, 4))
            origem = s.umDe({kNulo, QStringLiteral("99999999")});
        else if (estraga(s, 4))
            dia = kNulo;
        s.sql(QStringLiteral("INSERT INTO RECEIT_ESTORNO (NLANC, FICHA, NLANC_ORIGEM, DTLAN, TIPOANULACAO, VALOR, HISTO) "
                             "VALUES (%1, 90301, %2, %3, '%4', %5, 'ESTORNO')")
                  .arg(s.chave())
                  .arg(origem, dia, total ? QStringLiteral("1") : QStringLiteral("2"), quanto));
    }
    if (s.ano() != 2018 && s.umaEm(2)) {
        const bool semValor = estraga(s, 4), semData = !semValor && estraga(s, 4),
                   semLancamento = !semValor && !semData && estraga(s, 4);
        s.sql(QStringLiteral("INSERT INTO RECEIT_RESTITUICAO (NLANC, DTLAN, TIPOANULACAO, NUMEROCHEQUE, VALOR, HISTO) "
                             "VALUES (%1, %2, 2, NULL, %3, 'RESTITUICAO')")
                  .arg(semLancamento ? qint64(99999999) : nlanc)
                  .arg(semData ? kNulo : umDia(s, 7, 12), semValor ? kNulo : s.partes(valor, 2).value(0)));
    }
}

// In the odd seeds now and then, a reversal of a liquidation of a commitment carried over (no other
// record reads it) without date, whose liquidation number is NULL or of no liquidation: no period
// can be told, and every run must name it (record 17).
void estornoSemDataNemLiquidacao(Semeador &s) {
    if (!estraga(s))
        return;
    const qint64 pkemp = s.chave(), ficha = 950000 + pkemp % 10000;
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (%1, %2, 'S', '020101')")
              .arg(ficha)
              .arg(1 + s.sorteia(3)));
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, PRODU) "
                         "VALUES (%1, %2, %1, DATE '%3-06-01', 3000000000, 'OR', 90008, '3.3.90.39.00', 'ESTORNO SEM DATA')")
              .arg(pkemp)
              .arg(ficha)
              .arg(s.ano() - 1));
    s.sql(QStringLiteral("INSERT INTO VIEWLIQ_ESTORNO (PKEMP, NUMSUB, DATAE, VALOR) VALUES (%1, %2, NULL, %3)")
              .arg(pkemp)
              .arg(s.umDe({kNulo, QStringLiteral("99")}), s.valor()));
}

const std::vector<Forma> kFormas = {
    {"registros: receita com credor de cada tipo", {QStringLiteral("registros:receita")}, 2018, 2020, &receitaComCredor},
    {"registros: receita de convênio com e sem código", {QStringLiteral("registros:receita")}, 2018, 2020,
     &receitaDeConvenio},
    {"registros: receita em ficha sem natureza", {QStringLiteral("registros:receita")}, 2018, 2020, &receitaSemNatureza},
    {"registros: retenção de empenho de resto, de dotação ou de saldo, paga e estornada",
     {QStringLiteral("registros:consignacao"), QStringLiteral("registros:extra"), QStringLiteral("registros:estorno")}, 2018,
     2020, &retencaoPorOrigem},
    {"registros: estorno de liquidação sem data e sem liquidação", {QStringLiteral("registros:estorno")}, 2018, 2020,
     &estornoSemDataNemLiquidacao},
};

// A withholding paid on by one order and that order reversed twice, in part, on different days: with
// the consignments read per period (option 2 on) as with them read per order, one record 21 per
// consignment id.
void retencaoEstornadaDuasVezes(Semeador &s) {
    retencao(s, false, true);
}

// A unit code registered with its court code ('020601', '010101', blank-padded now and then), of no
// unit, of a unit without court code, or none at all (NULL, blank).
QString unidadeQualquer(Semeador &s) {
    return s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'   '"), QStringLiteral("'020601'"),
                   QStringLiteral("'  010101  '"), QStringLiteral("'999999'"), QStringLiteral("'020901'")});
}

void unidadeSemCodigo(Semeador &s) {
    s.sql(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) SELECT '02', '09', '01', '020901', "
                         "'UNIDADE SEM CÓDIGO' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE WHERE "
                         "CODLO = '020901')"));
}

// An extra-budget commitment of the year (record 11 part B) whose earlier unit (CODLO_ANT) is any of
// unidadeQualquer, paid through one to three sub-commitments by one order: its unit is the earlier
// one's when that has a court code, else its allocation's. In the odd seeds now and then the
// allocation's unit is missing too (NULL, blank or of no unit; an allocation of a unit without court
// code stops the run before any record): named.
void extraComUnidadeAnterior(Semeador &s) {
    unidadeSemCodigo(s);
    const bool semUnidade = estraga(s);
    const int ficha = semUnidade ? 8602 : 8601;
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) VALUES (%1, 1, 'S', %2, '218910101')")
              .arg(ficha)
              .arg(semUnidade ? s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'999999'")})
                              : QStringLiteral("'020101'")));
    const qint64 pkemp = s.chave(), ordpg = s.chave();
    const QString data = umDia(s), valor = s.valor();
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU, CODLO_ANT) "
                         "VALUES (%1, %2, %1, %3, 3000000000, 'OR', 90008, 'EXTRA DO ANO', %4)")
              .arg(pkemp)
              .arg(ficha)
              .arg(s.data(1, 2), unidadeQualquer(s)));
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
    s.sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (%1, %2, %3, %3, %4)")
              .arg(ordpg)
              .arg(ordpg % 1000000)
              .arg(data, valor));
    s.sql(QStringLiteral("INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) "
                         "VALUES (%1, %2, 90010, 1, '%3', 2, %4)")
              .arg(s.chave())
              .arg(ordpg)
              .arg(100000 + s.sorteia(900000))
              .arg(valor));
}

// An order paying a commitment of the court account 1138108 or 1138109 (record 11 part C), its court
// code (CODIGO_VESKO) a liquidation's ("LQ", the year, a commitment of the fixture and its
// sub-commitment), the paid commitment's own ("NE", the year, its number; its earlier unit
// registered), or none (NULL, blank, another text: the entity's unit). In the odd seeds now and then
// the code names no unit: cut short, a letter among its digits, a commitment that does not exist or
// whose earlier unit is missing.
void ordemDaContaComCodigo(Semeador &s) {
    unidadeSemCodigo(s);
    s.sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) SELECT 97300, 1, 'S', '020101', "
                         "'113810901' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM DESDIS WHERE FICHA = 97300)"));
    const qint64 pkemp = s.chave(), ordpg = s.chave();
    const QString yy = QString::number(s.ano() % 100), ne = QStringLiteral("NE") + yy + QString::number(pkemp).rightJustified(8, u'0');
    const QString data = umDia(s), valor = s.valor();
    QString codigo, anterior = s.umDe({QStringLiteral("'020601'"), QStringLiteral("'010101'")});
    if (estraga(s)) {
        codigo = s.umDe({QStringLiteral("LQ"), QStringLiteral("LQ") + yy, QStringLiteral("LQ") + yy + QStringLiteral("9A061001"),
                         QStringLiteral("LQ") + yy + QStringLiteral("99999001"), QStringLiteral("NE"),
                         QStringLiteral("NE") + yy + QStringLiteral("123"), QStringLiteral("NEXX") + ne.mid(4),
                         QStringLiteral("NE") + yy + QStringLiteral("12A45678"), ne});
        if (codigo == ne)
            anterior = s.umDe({kNulo, QStringLiteral("'999999'"), QStringLiteral("'020901'")});
        codigo = QStringLiteral("'%1'").arg(codigo);
    } else {
        const QString lq = QStringLiteral("'LQ") + yy;
        codigo = s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'OUTRO'"), lq + QStringLiteral("90061001'"),
                         lq + QStringLiteral("90050001'"), lq + QStringLiteral("90051001'"), QStringLiteral("'%1'").arg(ne)});
    }
    s.sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU, CODLO_ANT) "
                         "VALUES (%1, %2, %1, %3, 3000000000, 'OR', 90007, 'TARIFA COM CÓDIGO', %4)")
              .arg(pkemp)
              .arg(s.umDe({QStringLiteral("97200"), QStringLiteral("97300")}), s.data(1, 2), anterior));
    s.sql(QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, DTPAG, ORDPG, VAPAG) VALUES (%1, 1, %2, %3, %4)")
              .arg(pkemp)
              .arg(data)
              .arg(ordpg)
              .arg(valor));
    s.sql(QStringLiteral("INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (%1, %2, 1, %3, 'S')")
              .arg(s.chave())
              .arg(pkemp)
              .arg(ordpg));
    s.sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR, CODIGO_VESKO) VALUES (%1, %2, %3, %3, %4, %5)")
              .arg(ordpg)
              .arg(ordpg % 1000000)
              .arg(data, valor, codigo));
    s.sql(QStringLiteral("INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) "
                         "VALUES (%1, %2, 90010, 1, '%3', 1, %4)")
              .arg(s.chave())
              .arg(ordpg)
              .arg(100000 + s.sorteia(900000))
              .arg(valor));
}

// The units of record 11's extra-budget parts and the repeated consignment reversals: a table of their
// own, last.
const std::vector<Forma> kFormasUnidades = {
    {"registros: retenção paga e estornada duas vezes em dias diferentes",
     {QStringLiteral("registros:extra"), QStringLiteral("registros:estorno")}, 2018, 2020, &retencaoEstornadaDuasVezes},
    {"registros: pagamento extra de empenho com e sem unidade anterior", {QStringLiteral("registros:extra")}, 2019, 2020,
     &extraComUnidadeAnterior},
    {"registros: pagamento da conta 1138108/1138109 com código da ordem de cada forma",
     {QStringLiteral("registros:extra")}, 2019, 2020, &ordemDaContaComCodigo},
};

// The shapes added after the later tables: a table of their own, last, so that those keep their keys.
const std::vector<Forma> kFormasEstornos = {
    {"registros: retenção paga por ordem sem data e estornada",
     {QStringLiteral("registros:extra"), QStringLiteral("registros:estorno")}, 2018, 2020, &retencaoOrdemSemData},
    {"registros: entidade sem código do TCE", {QStringLiteral("registros:receita")}, 2018, 2020, &entidadeSemCodigo},
    {"registros: pagamento extra estornado com solicitação", {QStringLiteral("registros:estorno")}, 2018, 2020,
     &estornoComSolicitacao},
    {"registros: receita estornada, anulada ou restituída", {QStringLiteral("registros:receita")}, 2018, 2020,
     &estornoDeReceita},
};

} // namespace

const std::vector<Forma> &formasRegistrosCodigos() {
    return kFormas;
}

const std::vector<Forma> &formasRegistrosEstornos() {
    return kFormasEstornos;
}

const std::vector<Forma> &formasRegistrosUnidades() {
    return kFormasUnidades;
}

} // namespace vesko::test::hostil
