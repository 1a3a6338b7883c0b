#include "reports_in09/AnexosTestSupport.h"
#include "reports_in09/common/EmpenhosSeed.h"

#include "platform/db/StatementRecorder.h"
#include "platform/report/Rtf.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/ListagemEmpenhos.h"

using namespace vesko;

namespace {

class Listagem : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(xxvtest::kEmpenhos)); }
};

QStringList numeros(const QList<LinhaConsulta> &linhas) {
    QStringList out;
    for (const LinhaConsulta &l : linhas)
        out << l.value(QStringLiteral("NEMPG")).toString();
    return out;
}

const LinhaConsulta &linha(const QList<LinhaConsulta> &linhas, int nempg) {
    for (const LinhaConsulta &l : linhas)
        if (l.value(QStringLiteral("NEMPG")).toInt() == nempg)
            return l;
    static const LinhaConsulta vazia;
    ADD_FAILURE() << "no commitment " << nempg;
    return vazia;
}

QString valor(const LinhaConsulta &l, const char *campo) {
    return Valor(l.value(QString::fromLatin1(campo))).toString(2);
}

TEST_F(Listagem, KindFlagsMonthAndEntityChooseTheCommitments) {
    const struct {
        bool orc, restos, extra;
        int mes;
        const char *entidade;
        QStringList esperados;
    } casos[] = {
        {false, false, false, 3, "", {"41", "44", "45", "49", "46"}}, // none: every kind
        {true, false, false, 3, "", {"41", "49", "46"}},
        {false, true, false, 3, "", {"44"}},
        {false, false, true, 3, "", {"45"}},
        {true, true, true, 3, "", {"41", "44", "45", "49", "46"}},
        {false, false, false, 0, "", {"41", "44", "45", "49", "46", "47"}}, // the whole year
        {false, false, false, 3, "2", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.orc << c.restos << c.extra << " mes " << c.mes << " ent " << c.entidade);
        FiltroEmpenhos f;
        f.orcamentario = c.orc;
        f.restos = c.restos;
        f.extra = c.extra;
        f.mes = c.mes;
        f.entidade = QString::fromLatin1(c.entidade);
        EXPECT_EQ(numeros(ListagemEmpenhos(f).Le()), c.esperados);
    }
}

TEST_F(Listagem, AmountsSumTheRowsOfTheSamePeriodAndPayments) {
    FiltroEmpenhos marco;
    marco.mes = 3;
    const auto linhas = ListagemEmpenhos(marco).Le();
    // 41: the April reinforcement is of another month and does not count.
    const LinhaConsulta &l41 = linha(linhas, 41);
    EXPECT_EQ(valor(l41, "VADEM"), QStringLiteral("500.00"));
    EXPECT_EQ(valor(l41, "REFORCO"), QStringLiteral("100.00"));
    EXPECT_EQ(valor(l41, "VADEMANULADO"), QStringLiteral("30.00"));
    EXPECT_EQ(valor(l41, "VALIQ"), QStringLiteral("0.00"));
    EXPECT_EQ(valor(l41, "APAGAR"), QStringLiteral("570.00"));
    EXPECT_EQ(l41.value(QStringLiteral("NOME_ORGAO")).toString(), QStringLiteral("SECRETARIA DE SAÚDE"));
    EXPECT_EQ(l41.value(QStringLiteral("HISTORICO")).toString(), QStringLiteral("AQUISIÇÃO DE MATERIAL"));
    EXPECT_EQ(l41.value(QStringLiteral("FONTE")).toString(), QStringLiteral("_.__.__"));
    const LinhaConsulta &l46 = linha(linhas, 46);
    EXPECT_EQ(valor(l46, "VALIQ"), QStringLiteral("150.00"));
    EXPECT_EQ(valor(l46, "ALIQUIDAR"), QStringLiteral("50.00"));
    EXPECT_EQ(valor(l46, "VAPAG"), QStringLiteral("120.00"));
    EXPECT_EQ(valor(l46, "APAGAR"), QStringLiteral("80.00"));
    EXPECT_EQ(l46.value(QStringLiteral("ORDEMPAGAMENTO")).toInt(), 7);
    EXPECT_EQ(l46.value(QStringLiteral("CHEQUE")).toString(), QStringLiteral("000123"));
    // A payment through a discount account is paid but names no order or cheque.
    const LinhaConsulta &l49 = linha(linhas, 49);
    EXPECT_EQ(valor(l49, "APAGAR"), QStringLiteral("0.00"));
    EXPECT_TRUE(l49.value(QStringLiteral("CHEQUE")).isNull());

    FiltroEmpenhos ano;
    EXPECT_EQ(valor(linha(ListagemEmpenhos(ano).Le(), 41), "REFORCO"), QStringLiteral("125.00"));
}

TEST_F(Listagem, OrderAndGroupingFollowTheChoices) {
    EXPECT_EQ(ListagemEmpenhos::Ordem(-1, false), (QStringList{"DATAE", "NEMPG"}));
    EXPECT_EQ(ListagemEmpenhos::Ordem(0, false), (QStringList{"DATAE", "NEMPG"}));
    EXPECT_EQ(ListagemEmpenhos::Ordem(1, false), (QStringList{"NEMPG", "DATAE"}));
    EXPECT_EQ(ListagemEmpenhos::Ordem(1, true), (QStringList{"CODLO", "NEMPG", "DATAE"}));

    FiltroEmpenhos f;
    f.orcamentario = true;
    f.mes = 3;
    ListagemEmpenhos l(f);
    l.DefineOrdem(1, false);
    EXPECT_EQ(numeros(l.Le()), (QStringList{"41", "46", "49"}));
    l.DefineOrdem(0, true);
    EXPECT_EQ(numeros(l.Le()), (QStringList{"41", "49", "46"}));
}

// A vínculo that looks like an alias stays a value: the statements carry it only as a parameter, and
// the reinforcement and annulment of the same vínculo still count. The listing reads a fixed number
// of statements, whatever the number of commitments.
TEST_F(Listagem, TheVinculoIsBoundInEverySubQuery) {
    FiltroEmpenhos f;
    f.grupoVinculo = QStringLiteral("A.1");
    f.mes = 3;
    db::StatementRecorder gravador;
    const auto linhas = ListagemEmpenhos(f).Le();
    ASSERT_EQ(numeros(linhas), QStringList{QStringLiteral("41")});
    EXPECT_EQ(valor(linhas[0], "REFORCO"), QStringLiteral("100.00"));
    EXPECT_EQ(valor(linhas[0], "VADEMANULADO"), QStringLiteral("30.00"));
    const auto gravados = gravador.statements();
    ASSERT_EQ(gravados.size(), 6u);
    int marcas = 0;
    for (const auto &g : gravados) {
        EXPECT_FALSE(g.sql.contains(QStringLiteral("A.1"))) << g.sql.toStdString();
        EXPECT_FALSE(g.sql.contains(QStringLiteral("Z.1")));
        marcas += int(g.sql.count(QStringLiteral(":LE_VING")));
        if (!g.sql.contains(QStringLiteral(":LE_VING")))
            continue;
        bool vinculado = false;
        for (const db::Value &v : g.values)
            vinculado = vinculado || v.toString() == QLatin1String("A.1");
        EXPECT_TRUE(vinculado) << g.sql.toStdString();
    }
    EXPECT_GE(marcas, 1);
}

// Commitments with the shapes a year's data has, for the comparison of the reading with the listing
// as one statement of sums per commitment:
//   61 budget, unit 0301 by its former unit, vínculo A.1/X, a description of two lines with "|";
//      stored twice (the same key under two rows); reinforced by 62 (Mar, A.1), 63 (Apr, A.1) and 64
//      (amount left empty), annulled by 65 (Mar, A.1) and by 66 on another entity's line; liquidated
//      100 + 50 and through 62 by 10; paid by entity 1 with cheques 000010 and 000020, through a
//      discount account and without a cheque, by entity 2 with 000099, and through 62 with 000030
//      (and by entity 2 with 000031)
//   70 remainders, its description in RTF, its line listed twice (entities 1 and 2), liquidated,
//      paid by entity 2; 71 another entity's line, paid only through a discount account; 72 a line
//      without entity, paid
//   73 extra-budget, negative; 74 zero; 75 amount left empty; 76 the date of 61, another number
//   77 a reinforcement of a commitment that does not exist, liquidated; 68 a reinforcement of 61
//      whose creditor is not registered (it counts; a commitment of its own, 80, is not listed)
//   78 without a number, a former unit of blanks (its line's 0401 counts, registered as "0401 "), a
//      creditor code registered twice; 79 a line without a unit; 81 a former unit registered nowhere
// Unit 0201 is registered twice, so its commitments come twice.
const char *const kHostis = R"(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (1, 1, 'FORNECEDOR | UM');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (2, 2, 'FORNECEDOR DOIS');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME) VALUES (1, '0201', 'SECRETARIA DE SAÚDE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME) VALUES (2, '0201', 'SECRETARIA DE SAÚDE (2)');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME) VALUES (3, '0301', 'SECRETARIA DE EDUCAÇÃO');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO, CFPRO, CATEC) VALUES (701, 701, 1, 'N', '3311', '0201', '10.301', '3.3.90.30.00');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (702, 702, 1, 'S', '321110000', '0301');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (703, 703, 2, 'N', '3311', '0301');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (704, 704, NULL, 'N', '3311', '0301');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (705, 705, 1, 'S', '218810100', '0201');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (706, 702, 2, 'S', '321110000', '0301');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (707, 707, 1, 'N', '3311', '0401');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (708, 708, 1, 'N', '3311', NULL);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME) VALUES (4, '0401 ', 'SECRETARIA DE OBRAS');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (3, 3, 'CREDOR TRÊS');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (4, 3, 'CREDOR TRÊS (2)');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, PKEMPA, REFORCO) VALUES (68, 68, 701, 68, '2025-03-08', 7, 9, 'A.1', 61, 'S');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CODLO_ANT) VALUES (78, 78, 707, NULL, '2025-03-03', 40, 3, '   ');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (79, 79, 708, 79, '2025-03-02', 50, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (80, 80, 701, 80, '2025-03-09', 60, 9);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CODLO_ANT) VALUES (81, 81, 707, 81, '2025-05-01', 70, 1, '0501');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO, TPEM, PRODU, CODLO_ANT) VALUES (61, 61, 701, 61, '2025-03-03', 300, 1, 'A.1', 'X', 'OR', 'MATERIAL' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'DE | CONSUMO', '0301');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO, TPEM, PRODU, CODLO_ANT) VALUES (67, 61, 701, 61, '2025-03-03', 300, 1, 'A.1', 'X', 'OR', 'MATERIAL', '0301');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO, PKEMPA, REFORCO) VALUES (62, 62, 701, 62, '2025-03-03', 10, 1, 'A.1', 'X', 61, 'S');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, PKEMPA, REFORCO) VALUES (63, 63, 701, 63, '2025-04-04', 20, 1, 'A.1', 61, 'S');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, PKEMPA, REFORCO) VALUES (64, 64, 701, 64, '2025-03-05', NULL, 1, 61, 'S');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, PKEMPA) VALUES (65, 65, 701, 65, '2025-03-06', -5, 1, 'A.1', 61);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, PKEMPA) VALUES (66, 66, 703, 66, '2025-03-07', -6, 1, 61);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, TPEM, PRODU) VALUES (70, 70, 702, 70, '2025-03-10', 80, 2, 'OR', '{\rtf1\ansi AQUISI\''c7\''c3O {\b DE} BENS\par}');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (71, 71, 703, 71, '2025-03-11', 90, 2);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (72, 72, 704, 72, '2025-03-12', 33, 2);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (73, 73, 705, 73, '2025-04-13', -15, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (74, 74, 701, 74, '2025-03-14', 0, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (75, 75, 701, 75, '2025-03-15', NULL, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO) VALUES (76, 76, 701, 76, '2025-03-03', 120, 2, 'A.1', 'X');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, PKEMPA, REFORCO) VALUES (77, 77, 701, 77, '2025-03-16', 5, 1, 999, 'S');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (1, 61, 1, 701, '2025-03-20', 100);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (2, 61, 2, 701, '2025-04-20', 50);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (3, 62, 1, 701, '2025-03-21', 10);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (4, 77, 1, 701, '2025-03-21', 5);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (1, 61, 1, 1, '2025-03-25', 60, 1, '000010');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (2, 61, 1, 1, '2025-03-26', 40, 2, '000020');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (3, 61, 1, 1, '2025-03-27', 5, 3, 'DESCON7');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (4, 61, 1, 1, '2025-03-28', 7, 4, NULL);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (5, 61, 1, 2, '2025-03-29', 9, 5, '000099');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (6, 62, 1, 1, '2025-03-29', 10, 6, '000030');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (7, 72, 1, 1, '2025-03-30', 33, 7, '000040');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (10, 62, 1, 2, '2025-03-30', 8, 9, '000031');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (5, 70, 1, 702, '2025-03-22', 30);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (11, 70, 1, 2, '2025-03-30', 20, 10, '000060');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (12, 71, 1, 2, '2025-03-30', 4, 13, 'DESCON1');
)";

class ListagemHostil : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kHostis)); }
};

// The rows of the listing as the one statement gives them, its descriptions read as the listing reads
// them (the text of an RTF description, the first 255 characters of it).
QList<LinhaConsulta> comoUmaInstrucao(const ListagemEmpenhos &l) {
    QList<LinhaConsulta> linhas =
        LeConsulta(l.SqlPorEmpenho(), [&](vesko::data::TFDQuery &q) { l.Vincula(q); });
    for (LinhaConsulta &r : linhas) {
        const QString texto = report::rtfToPlainText(r.value(QStringLiteral("HISTORICO_COMPLETO")).toString());
        r.insert(QStringLiteral("HISTORICO"), texto.left(255));
        r.insert(QStringLiteral("HISTORICO_COMPLETO"), texto);
    }
    return linhas;
}

QString textoDaLinha(const LinhaConsulta &l) {
    QStringList partes;
    for (const QString &c : ListagemEmpenhos::Colunas()) {
        const QVariant v = l.value(c);
        partes << c + u'=' + (v.isNull() ? QStringLiteral("<null>") : v.metaType().name() + u':' + v.toString());
    }
    return partes.join(u'|');
}

QStringList ordenadas(const QList<LinhaConsulta> &linhas) {
    QStringList out;
    for (const LinhaConsulta &l : linhas)
        out << textoDaLinha(l);
    out.sort();
    return out;
}

// The reading by sets gives the rows of the one statement of sums per commitment, value for value
// and in its order, under every filter and choice of the two reports.
TEST_F(ListagemHostil, TheReadingGivesTheRowsOfTheStatementOfSumsPerCommitment) {
    const struct {
        bool orc, restos, extra;
        int mes;
        const char *entidade, *grupo, *codigo;
        ListagemEmpenhos::Valor valor;
        int ordem;
        bool agrupa;
    } casos[] = {
        {false, false, false, 0, "", "", "", ListagemEmpenhos::Valor::Positivo, 0, false},
        {false, false, false, 0, "", "", "", ListagemEmpenhos::Valor::NaoZero, 1, true},
        {true, true, true, 0, "", "", "", ListagemEmpenhos::Valor::NaoZero, -1, false},
        {true, false, false, 3, "", "", "", ListagemEmpenhos::Valor::Positivo, 1, false},
        {false, true, false, 0, "1", "", "", ListagemEmpenhos::Valor::Positivo, 0, true},
        {false, false, true, 0, "", "", "", ListagemEmpenhos::Valor::NaoZero, 0, false},
        {false, false, false, 3, "1", "A.1", "", ListagemEmpenhos::Valor::Positivo, 0, false},
        {false, false, false, 0, "", "A.1", "X", ListagemEmpenhos::Valor::NaoZero, 1, false},
        {false, false, false, 0, "", "  ", "X", ListagemEmpenhos::Valor::Positivo, 0, true},
        {false, false, false, 4, "2", "", "", ListagemEmpenhos::Valor::NaoZero, 0, false},
        {false, false, false, 12, "", "", "", ListagemEmpenhos::Valor::Positivo, 0, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.orc << c.restos << c.extra << " mes " << c.mes << " ent " << c.entidade
                                        << " vinculo " << c.grupo << "/" << c.codigo << " ordem " << c.ordem
                                        << " agrupa " << c.agrupa);
        FiltroEmpenhos f;
        f.orcamentario = c.orc;
        f.restos = c.restos;
        f.extra = c.extra;
        f.mes = c.mes;
        f.entidade = QString::fromLatin1(c.entidade);
        f.grupoVinculo = QString::fromLatin1(c.grupo);
        f.codigoVinculo = QString::fromLatin1(c.codigo);
        ListagemEmpenhos l(f, c.valor);
        l.DefineOrdem(c.ordem, c.agrupa);
        const QList<LinhaConsulta> lidas = l.Le(), esperadas = comoUmaInstrucao(l);
        EXPECT_EQ(ordenadas(lidas), ordenadas(esperadas));
        // The same order; rows of the same sort key (a commitment stored twice, a unit registered twice)
        // are alike but for what the key does not hold.
        const QStringList chave = ListagemEmpenhos::Ordem(c.ordem, c.agrupa);
        auto chaves = [&](const QList<LinhaConsulta> &linhas) {
            QStringList out;
            for (const LinhaConsulta &r : linhas) {
                QStringList k;
                for (const QString &campo : chave)
                    k << r.value(campo).toString();
                out << k.join(u'|');
            }
            return out;
        };
        EXPECT_EQ(chaves(lidas), chaves(esperadas));
    }
    // The fixture holds what it says: every shape reaches the year's listing.
    FiltroEmpenhos ano;
    const auto todas = ListagemEmpenhos(ano, ListagemEmpenhos::Valor::NaoZero).Le();
    // The annulments are commitment rows of their own (no reinforcement mark), negative: listed here.
    EXPECT_EQ(numeros(todas),
              (QStringList{"79", "", "", "61", "61", "76", "76", "65", "65", "66", "70", "70", "71", "72", "73", "73", "81"}));
    const LinhaConsulta &l61 = linha(todas, 61);
    EXPECT_EQ(valor(l61, "REFORCO"), QStringLiteral("37.00"));
    EXPECT_EQ(valor(l61, "VADEMANULADO"), QStringLiteral("11.00"));
    EXPECT_EQ(valor(l61, "VALIQ"), QStringLiteral("310.00"));     // the two rows of 61 double its own
    EXPECT_EQ(valor(l61, "VAPAG"), QStringLiteral("234.00"));     // (60 + 40 + 5 + 7) twice, and 10
    EXPECT_EQ(l61.value(QStringLiteral("CHEQUE")).toString(), QStringLiteral("000020"));
    EXPECT_EQ(l61.value(QStringLiteral("ORDEMPAGAMENTO")).toInt(), 2);
    EXPECT_EQ(l61.value(QStringLiteral("CODLO")).toString(), QStringLiteral("0301"));
    EXPECT_EQ(linha(todas, 70).value(QStringLiteral("HISTORICO")).toString().trimmed(), QStringLiteral("AQUISIÇÃO DE BENS"));
    EXPECT_TRUE(linha(todas, 72).value(QStringLiteral("CHEQUE")).isNull()); // its line names no entity
    for (const LinhaConsulta &r : todas)
        if (r.value(QStringLiteral("PKEMP")).toInt() == 70) {
            EXPECT_EQ(valor(r, "VALIQ"), QStringLiteral("60.00")); // once per listing of its line
            EXPECT_EQ(valor(r, "VAPAG"), QStringLiteral("20.00")); // entity 2's, through its listing
        }
    EXPECT_EQ(linha(todas, 81).value(QStringLiteral("CODLO")).toString(), QStringLiteral("0501"));
    EXPECT_TRUE(linha(todas, 81).value(QStringLiteral("NOME_ORGAO")).isNull());
    EXPECT_TRUE(linha(todas, 79).value(QStringLiteral("CODLO")).isNull());
    for (const LinhaConsulta &r : todas)
        if (r.value(QStringLiteral("PKEMP")).toInt() == 78) {
            EXPECT_EQ(r.value(QStringLiteral("CODLO")).toString(), QStringLiteral("0401"));
            EXPECT_EQ(r.value(QStringLiteral("NOME_ORGAO")).toString(), QStringLiteral("SECRETARIA DE OBRAS"));
        }
    const LinhaConsulta &l71 = linha(todas, 71);
    EXPECT_EQ(valor(l71, "VAPAG"), QStringLiteral("4.00"));
    EXPECT_TRUE(l71.value(QStringLiteral("CHEQUE")).isNull());
}

// Splits of one cheque: the cheque is the commitment's last, and of its splits the latest order.
TEST_F(ListagemHostil, SplitsOfTheLastChequeShowItsLatestOrder) {
    inst->executa(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, "
                                 "ORDPGSEQ, CHEQN) VALUES (8, 76, 1, 1, '2025-03-30', 3, 12, '000050')"));
    inst->executa(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, "
                                 "ORDPGSEQ, CHEQN) VALUES (9, 76, 2, 1, '2025-03-30', 4, 11, '000050')"));
    const auto linhas = ListagemEmpenhos(FiltroEmpenhos{}).Le();
    const LinhaConsulta &l76 = linha(linhas, 76);
    EXPECT_EQ(l76.value(QStringLiteral("CHEQUE")).toString(), QStringLiteral("000050"));
    EXPECT_EQ(l76.value(QStringLiteral("ORDEMPAGAMENTO")).toInt(), 12);
    EXPECT_EQ(valor(l76, "VAPAG"), QStringLiteral("7.00"));
}

} // namespace
