/*
 * Fills an attached accounting database with budget lines and the movements that refer to them,
 * through two functions that do not call each other. Each opens one transaction, prepares its
 * INSERTs in it, rebinds them row after row and commits after the last row. The varying values
 * come from loop counters and remainders, with nothing random, so equal arguments give equal rows.
 * Both number DESDIS and DESPES from 1, so their keys coincide if both fill the same database.
 */
#pragma once

#include "platform/db/Attachment.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The years of rows the report benchmarks print, shared by the benchmarks that time them and by the
// comparison run that prints them with two builds of the program.

// 200 budget lines over 20 units; per commitment a liquidation and a payment, every tenth with a
// reinforcement, every fifteenth with an annulment, spread over the months.
inline void semeiaEmpenhos(vesko::db::Attachment &banco, int empenhos) {
    using namespace vesko;
    db::Transaction tr(banco);
    // The only supplier inserted here; the DESPES insert below writes its code 1 as a literal
    // CODIF.
    db::Statement fo(tr, QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (1, 1, 'FORNECEDOR')"));
    fo.execute();
    db::Statement dd(tr, QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO, CATEC) "
                                        "VALUES (:PK, :PK2, 1, :EXTRA, :BALCO, :CODLO, '3.3.90.30.00')"));
    for (int f = 1; f <= 200; ++f) {
        // PK and PK2 take the same number, so a line's FICHA equals its key and the commitments
        // can name it by the loop number.
        dd.bind(QStringLiteral("PK"), f);
        dd.bind(QStringLiteral("PK2"), f);
        dd.bind(QStringLiteral("EXTRA"), f % 10 ? QStringLiteral("N") : QStringLiteral("S"));
        dd.bind(QStringLiteral("BALCO"), f % 20 ? QStringLiteral("3319") : QStringLiteral("321110000"));
        dd.bind(QStringLiteral("CODLO"), QStringLiteral("%1").arg(f % 20, 4, 10, QLatin1Char('0')));
        dd.execute();
    }
    db::Statement de(tr, QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, "
                                        "TPEM, PRODU, PKEMPA, REFORCO) VALUES (:PK, :PK2, :FICHA, :PK3, :DATA, :VALOR, "
                                        "1, 'OR', 'AQUISIÇÃO DE MATERIAL DE CONSUMO', :PKEMPA, :REFORCO)"));
    db::Statement li(tr, QStringLiteral("INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES "
                                        "(:PK, :PKEMP, 1, :FICHA, :DATA, :VALOR)"));
    db::Statement pg(tr, QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, "
                                        "DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (:PK, :PKEMP, 1, 1, :DATA, :VALOR, :PK2, "
                                        ":CHEQN)"));
    int pk = 0;
    // Binds each parameter on every call, nulls included, so that no PKEMPA or REFORCO of the
    // previous row can remain. pkempa is the key of the commitment being reinforced or annulled.
    auto empenho = [&](int pkemp, int ficha, QDate data, int valor, const db::Value &pkempa, const db::Value &reforco) {
        de.bind(QStringLiteral("PK"), pkemp);
        de.bind(QStringLiteral("PK2"), pkemp);
        de.bind(QStringLiteral("PK3"), pkemp);
        de.bind(QStringLiteral("FICHA"), ficha);
        de.bind(QStringLiteral("DATA"), data);
        de.bind(QStringLiteral("VALOR"), Currency::fromInt(valor));
        de.bind(QStringLiteral("PKEMPA"), pkempa);
        de.bind(QStringLiteral("REFORCO"), reforco);
        de.execute();
    };
    for (int e = 1; e <= empenhos; ++e) {
        const int ficha = 1 + e % 200;
        // Days stop at 28, so the date exists in February too: e = 30 gives month 7, day 3.
        const QDate data(2025, 1 + e % 12, 1 + e % 28);
        empenho(e, ficha, data, 100 + e % 900, nullptr, nullptr);
        // Ranges keep the keys apart: with N for empenhos, commitments take 1 to N, reinforcements
        // N + e and annulments 2N + e. With N = 1000, e = 30 gets both, as 1030 and 2030, and its
        // 130 becomes 130 + 50 - 20 = 160.
        if (e % 10 == 0)
            empenho(empenhos + e, ficha, data, 50, e, QStringLiteral("S"));
        if (e % 15 == 0)
            empenho(2 * empenhos + e, ficha, data, -20, e, nullptr);
        // The fixed 50 here and the 40 paid below stay under the smallest commitment, 100, even
        // after an annulment of 20.
        li.bind(QStringLiteral("PK"), e);
        li.bind(QStringLiteral("PKEMP"), e);
        li.bind(QStringLiteral("FICHA"), ficha);
        li.bind(QStringLiteral("DATA"), data);
        li.bind(QStringLiteral("VALOR"), Currency::fromInt(50));
        li.execute();
        pg.bind(QStringLiteral("PK"), ++pk);
        pg.bind(QStringLiteral("PK2"), pk);
        pg.bind(QStringLiteral("PKEMP"), e);
        pg.bind(QStringLiteral("DATA"), data);
        pg.bind(QStringLiteral("VALOR"), Currency::fromInt(40));
        pg.bind(QStringLiteral("CHEQN"), QString::number(100000 + pk));
        pg.execute();
    }
    tr.commit();
}

// A year of budget lines of two powers over 50 locals, each with an appropriation, changes and
// commitments spread over the months; a journal of revenue, expense and cash entries.
inline void semeiaAnexos(vesko::db::Attachment &banco, int linhas, int lancamentos) {
    using namespace vesko;
    db::Transaction tr(banco);
    db::Statement dd(tr, QStringLiteral(
                             "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, CODLO, CFPRO, PROJATIV, "
                             "CATEC, DOTAC, CREDITO) VALUES (:PK, :PK2, 1, 'N', :PODER, :ORGAO, :CODLO, :CFPRO, '2001', "
                             "'3.3.90.30.00', :DOTAC, :CREDITO)"));
    db::Statement da(tr, QStringLiteral("INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (:PK, :FICHA, "
                                        ":DATA, 1, :VALOR)"));
    db::Statement de(tr, QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (:PK, "
                                        ":PK2, :FICHA, :PK3, :DATA, :VALOR)"));
    int pkAlt = 0, pkEmp = 0;
    for (int f = 1; f <= linhas; ++f) {
        const int local = f % 50;
        dd.bind(QStringLiteral("PK"), f);
        dd.bind(QStringLiteral("PK2"), f);
        // local runs from 0 to 49, and below 5 local / 5 is 0, so PODER 01 goes with ORGAO 00
        // alone; local 7 gives PODER 02, ORGAO 01 and CODLO 000007.
        dd.bind(QStringLiteral("PODER"), local < 5 ? QStringLiteral("01") : QStringLiteral("02"));
        dd.bind(QStringLiteral("ORGAO"), QStringLiteral("%1").arg(local / 5, 2, 10, QLatin1Char('0')));
        dd.bind(QStringLiteral("CODLO"), QStringLiteral("%1").arg(local, 6, 10, QLatin1Char('0')));
        dd.bind(QStringLiteral("CFPRO"), QStringLiteral("04.122.0002.2001.%1").arg(f % 7, 4, 10, QLatin1Char('0')));
        dd.bind(QStringLiteral("DOTAC"), Currency::fromInt(f % 3 ? 1000 + f : 0));
        dd.bind(QStringLiteral("CREDITO"), f % 3 ? QStringLiteral("OR") : QStringLiteral("ES"));
        dd.execute();
        for (int k = 0; k < 2; ++k) {
            da.bind(QStringLiteral("PK"), ++pkAlt);
            da.bind(QStringLiteral("FICHA"), f);
            da.bind(QStringLiteral("DATA"), QDate(2025, 1 + (f + k) % 12, 10));
            da.bind(QStringLiteral("VALOR"), Currency::fromInt(k ? -(f % 40) : 100 + f % 90));
            da.execute();
        }
        for (int k = 0; k < 4; ++k) {
            de.bind(QStringLiteral("PK"), ++pkEmp);
            de.bind(QStringLiteral("PK2"), pkEmp);
            de.bind(QStringLiteral("PK3"), pkEmp);
            de.bind(QStringLiteral("FICHA"), f);
            de.bind(QStringLiteral("DATA"), QDate(2025, 1 + (f + 3 * k) % 12, 1 + k * 7));
            de.bind(QStringLiteral("VALOR"), Currency::fromInt(10 + (f + k) % 200));
            de.execute();
        }
    }
    db::Statement cp(tr, QStringLiteral("INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) "
                                        "VALUES (:PK, :BALCO, 'F', 'A')"));
    // The journal picks accounts by i % 8 and takes the side from the first digit: four of these
    // start with 1, 3 or 5 and are debited, the other four credited. An account added here must
    // suit that test.
    const QStringList contas{QStringLiteral("621200000"), QStringLiteral("621310000"), QStringLiteral("522920101"),
                             QStringLiteral("111110101"), QStringLiteral("218810100"), QStringLiteral("113810100"),
                             QStringLiteral("451120000"), QStringLiteral("351120000")};
    for (int i = 0; i < contas.size(); ++i) {
        cp.bind(QStringLiteral("PK"), i + 1);
        cp.bind(QStringLiteral("BALCO"), contas[i]);
        cp.execute();
    }
    db::Statement cd(tr, QStringLiteral("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE, "
                                        "CDFUNCAO) VALUES (:PK, :BALCO, :UG, :DATA, :IE, :DEBIT, :CREDI, :CODRE, :FUNCAO)"));
    for (int i = 1; i <= lancamentos; ++i) {
        const QString &conta = contas[i % contas.size()];
        const bool debito = conta.startsWith(u'5') || conta.startsWith(u'1') || conta.startsWith(u'3');
        cd.bind(QStringLiteral("PK"), i);
        cd.bind(QStringLiteral("BALCO"), conta);
        cd.bind(QStringLiteral("UG"), 1 + i % 3);
        cd.bind(QStringLiteral("DATA"), QDate(2025, 1 + i % 12, 1 + i % 28));
        cd.bind(QStringLiteral("IE"), i % 97 == 0 ? 1 : 5);
        cd.bind(QStringLiteral("DEBIT"), Currency::fromInt(debito ? 10 + i % 500 : 0));
        cd.bind(QStringLiteral("CREDI"), Currency::fromInt(debito ? 0 : 10 + i % 500));
        cd.bind(QStringLiteral("CODRE"), QStringLiteral("1%1120000").arg(1 + i % 9));
        // Shares i % 28 with the day of DATAE, so a line dated the 5th carries 05 here.
        cd.bind(QStringLiteral("FUNCAO"), QStringLiteral("%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        cd.execute();
    }
    tr.commit();
}
