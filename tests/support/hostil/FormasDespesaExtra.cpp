// The shapes of the extra-budget expense: payments of the commitment lines on extra-budget fichas
// (the retentions paid over, the payable remainders paid), as the extra-budget expense file reads
// them with their retentions, notes, liquidations and creditors.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

QString ouNulo(const QString &v) {
    return v.isEmpty() ? QStringLiteral("NULL") : v;
}

// The payment splits of the fixture on extra-budget fichas (by either key of the ficha), with their
// commitment line.
QList<QStringList> rateiosExtra(Semeador &s) {
    return s.consulta(QStringLiteral(
        "SELECT RP.PK_RATEIO_PAGAMENTO, RP.DB, RP.PKEMP, RP.NUMSUB FROM RATEIO_PAGAMENTO RP WHERE EXISTS (SELECT 1"
        " FROM DESPES D JOIN DESDIS B ON B.PK_DESDIS = D.FK_DESDIS OR B.FICHA = D.FICHA WHERE D.PKEMP = RP.PKEMP AND"
        " B.EXTRA = 'S') ORDER BY 1"));
}

// Each extra-budget line paid one, two or three times more, in the first and the last bimester (so
// in and outside the period of each run): each payment under its own number, now and then in two
// cheques (two split rows under one number), now and then a reversal, now and then the largest
// amount; one time in two one, two or three retentions paid with it (under the payment's
// CODRETPAGO), their receipt now and then missing, now and then brought from an earlier year's
// saldo stored once or twice. One time in four a payment, and one time in four a retention, without
// amount.
void pagamentosExtra(Semeador &s) {
    const QStringList receitas = {QStringLiteral("101"), QStringLiteral("102"), QString()};
    QStringList pagamentos, retencoes;
    for (const QStringList &r : rateiosExtra(s)) {
        for (int i = s.filhos(); i > 0; --i) {
            const QString id = QString::number(s.chave());
            const QString codretpago = QString::number(s.chave() % 1000);
            QString total = s.valor();
            if (s.umaEm(5))
                total.prepend(u'-');
            const int cheques = s.umaEm(3) ? 2 : 1;
            const QStringList partes = s.partes(total, cheques);
            const QString dia = s.dataNoBimestre(s.umaEm(2) ? 1 : 6);
            for (int c = 0; c < cheques; ++c) {
                s.copiaLinha(QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("PK_RATEIO_PAGAMENTO"), r[0],
                             {{QStringLiteral("ID"), id},
                              {QStringLiteral("DTLAN"), dia},
                              {QStringLiteral("VALOR"), partes[c]},
                              {QStringLiteral("CODRETPAGO"), codretpago}});
                pagamentos << id;
            }
            if (!s.umaEm(2))
                continue;
            const int k = s.filhos();
            const QStringList retidos = s.partes(s.valor(), k);
            for (int j = 0; j < k; ++j) {
                const QString codretencao = QString::number(s.chave());
                const QString pk = QString::number(s.chave());
                s.sql(QStringLiteral("INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, DB, PKEMP, NUMSUB, CODRETENCAO,"
                                     " CODRETPAGO, RECEIT, VALOR) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                          .arg(pk, ouNulo(r[1]), r[2], ouNulo(r[3]), codretencao, codretpago,
                               ouNulo(s.umDe(receitas)), retidos[j]));
                retencoes << pk;
                if (s.umaEm(4))
                    for (int v = s.umaEm(2) ? 2 : 1; v > 0; --v)
                        s.sql(QStringLiteral("INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, DB,"
                                             " CODRETENCAO, RECEIT_ANT, CODRETENCAO_ANT, ANO_EMPENHO) VALUES (%1, %2, %3,"
                                             " %4, NULL, '%5')")
                                  .arg(QString::number(s.chave()), ouNulo(r[1]), codretencao,
                                       ouNulo(s.umDe(receitas)), QString::number(s.ano() - 1)));
            }
        }
    }
    if (!pagamentos.isEmpty() && s.umaEm(4))
        s.sql(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET VALOR = NULL WHERE PK_RATEIO_PAGAMENTO = (SELECT"
                             " MIN(PK_RATEIO_PAGAMENTO) FROM RATEIO_PAGAMENTO WHERE ID = %1)")
                  .arg(s.umDe(pagamentos)));
    if (!retencoes.isEmpty() && s.umaEm(4))
        s.sql(QStringLiteral("UPDATE DESSUB_RETENCAO SET VALOR = NULL WHERE PK_DESSUB_RETENCAO = %1")
                  .arg(s.umDe(retencoes)));
}

// One, two or three notes per extra-budget line (numbers missing now and then, kinds blank-padded,
// dates in another bimester), and now and then the line liquidated twice.
void notasDaDespesaExtra(Semeador &s) {
    const auto linhas = s.consulta(QStringLiteral(
        "SELECT DISTINCT RP.DB, RP.PKEMP, RP.NUMSUB FROM RATEIO_PAGAMENTO RP WHERE EXISTS (SELECT 1 FROM DESPES D JOIN"
        " DESDIS B ON B.PK_DESDIS = D.FK_DESDIS OR B.FICHA = D.FICHA WHERE D.PKEMP = RP.PKEMP AND B.EXTRA = 'S')"
        " AND RP.NUMSUB IS NOT NULL ORDER BY 2, 3, 1"));
    for (const QStringList &l : linhas) {
        s.sql(QStringLiteral("DELETE FROM NOTA WHERE PKEMP = %1 AND NUMSUB = %2").arg(l[1], l[2]));
        const QStringList partes = s.partes(s.valor(), s.filhos());
        for (const QString &p : partes) {
            const QString numero = s.umaEm(5) ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(s.chave());
            const QString tipo = s.umDe({QStringLiteral("'01'"), QStringLiteral("'04  '"), QStringLiteral("'07'"),
                                         QStringLiteral("'55'"), QStringLiteral("NULL")});
            s.sql(QStringLiteral("INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, TIPO_PB,"
                                 " NFE_CHAVE_ACESSO, VALOR) VALUES (%1, %2, %3, %4, %5, '1', %6, %7, NULL, %8)")
                      .arg(QString::number(s.chave()), ouNulo(l[0]), l[1], l[2], numero,
                           s.dataNoBimestre(1 + s.sorteia(6)), tipo, p));
        }
        if (s.umaEm(3)) {
            const auto v = s.consulta(QStringLiteral("SELECT MIN(PK_VIEWLIQ) FROM VIEWLIQ WHERE PKEMP = %1 AND NUMSUB = %2")
                                          .arg(l[1], l[2]));
            if (!v.isEmpty() && !v[0][0].isEmpty())
                s.copiaLinha(QStringLiteral("VIEWLIQ"), QStringLiteral("PK_VIEWLIQ"), v[0][0], {});
        }
    }
}

// One time in three an extra-budget commitment's creditor is a person or a company without its
// document (NULL or blank): the file must name it and be refused (from 2021).
void credorSemDocumento(Semeador &s) {
    if (!s.umaEm(3))
        return;
    // 2021 and 2022 read the payable remainders (3211) in files of their own, where the reconciliation
    // of these payments does not look.
    const auto empenhos = s.consulta(QStringLiteral(
        "SELECT D.PK_DESPES FROM DESPES D WHERE EXISTS (SELECT 1 FROM DESDIS B WHERE (B.PK_DESDIS = D.FK_DESDIS OR"
        " B.FICHA = D.FICHA) AND B.EXTRA = 'S'%1) ORDER BY 1")
                                         .arg(s.ano() <= 2022 ? QStringLiteral(" AND COALESCE(B.BALCO, '') NOT STARTING"
                                                                               " WITH '3211'")
                                                              : QString()));
    if (empenhos.isEmpty())
        return;
    const QString credor = QString::number(s.chave());
    s.sql(QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (%1, 1, %1, 'CREDOR"
                         " SEM DOCUMENTO', %2, %3)")
              .arg(credor, s.umDe({QStringLiteral("NULL"), QStringLiteral("'   '")}),
                   s.umDe({QStringLiteral("'01'"), QStringLiteral("'02'")})));
    s.sql(QStringLiteral("UPDATE DESPES SET FK_DESFOR = %1, CODIF = %1 WHERE PK_DESPES = %2")
              .arg(credor, empenhos.at(s.sorteia(int(empenhos.size())))[0]));
}

const std::vector<Forma> kFormas = {
    {"pagamentos extra", {"despesa extra"}, 2023, 2025, pagamentosExtra},
    {"notas da despesa extra", {"despesa extra"}, 2023, 2025, notasDaDespesaExtra},
    {"credor sem documento na despesa extra", {"despesa extra", "extra"}, 2021, 2025, credorSemDocumento},
};

} // namespace

const std::vector<Forma> &formasDespesaExtra() {
    return kFormas;
}

} // namespace vesko::test::hostil
