// More registers stored twice, as a merge of two databases leaves them: units (read by power, organ
// and unit, or by their local code), extra-budget accounts, revenue fichas and the acts of the
// budget changes, every year. Each copy keeps every column of the row it copies
// but its key. And commitments whose link to a register was left empty.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

// One seed in two some units stored once or twice more, the treasury's among them now and then.
void unidadeRepetida(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto unidades = s.consulta(QStringLiteral(
        "SELECT MIN(PK_TABUNIDADE) FROM TABUNIDADE GROUP BY PODER, ORGAO, UNIDADE, CODLO ORDER BY 1"));
    for (const QStringList &u : s.alguns(unidades, 2))
        for (int i = s.umaEm(2) ? 2 : 1; i > 0; --i)
            s.copiaLinha(QStringLiteral("TABUNIDADE"), QStringLiteral("PK_TABUNIDADE"), u[0], {});
}

// One seed in two some extra-budget accounts (EXTRA, read by number and entity) that receipts or
// payments reach stored again.
void contaExtraRepetida(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto contas =
        s.consulta(QStringLiteral("SELECT MIN(PK_EXTRA) FROM EXTRA GROUP BY EXTRA, EMPRESA ORDER BY 1"));
    for (const QStringList &c : s.alguns(contas, 2))
        for (int i = s.umaEm(2) ? 2 : 1; i > 0; --i)
            s.copiaLinha(QStringLiteral("EXTRA"), QStringLiteral("PK_EXTRA"), c[0], {});
}

// One seed in two some revenue fichas with receipts or deductions (RECDIS, read by number) stored
// again.
void fichaDeReceitaRepetida(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto fichas = s.consulta(QStringLiteral("SELECT MIN(R.PK_RECDIS) FROM RECDIS R WHERE EXISTS "
                                                  "(SELECT 1 FROM RECEIT A WHERE A.FICHA = R.FICHA) OR"
                                                  " EXISTS (SELECT 1 FROM RECORC_DEDUCOES D WHERE D.FICHA = "
                                                  "R.FICHA) GROUP BY R.FICHA, R.DB ORDER BY 1"));
    for (const QStringList &f : s.alguns(fichas, 2))
        s.copiaLinha(QStringLiteral("RECDIS"), QStringLiteral("PK_RECDIS"), f[0], {});
}

// One seed in two some acts of the budget changes (CADDECRETO, read by DECRETO) stored again.
void decretoRepetido(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto atos =
        s.consulta(QStringLiteral("SELECT MIN(PK_CADDECRETO) FROM CADDECRETO GROUP BY DECRETO ORDER BY 1"));
    for (const QStringList &a : s.alguns(atos, 2))
        s.copiaLinha(QStringLiteral("CADDECRETO"), QStringLiteral("PK_CADDECRETO"), a[0], {});
}

// One seed in two a budget commitment or two typed without their creditor or with their nature
// left NULL or blank, as the suite lets a user leave them, and an extra-budget one without its
// creditor: the commitment, its liquidations and its payments reach their files or are named,
// never left out.
void empenhoSemCredorOuNatureza(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto extras = s.consulta(QStringLiteral(
        "SELECT A.PK_DESPES FROM DESPES A WHERE A.VADEM > 0 AND EXISTS (SELECT 1 FROM DESDIS B WHERE"
        " B.FICHA = A.FICHA AND B.EXTRA = 'S') ORDER BY 1"));
    for (const QStringList &e : s.alguns(extras, 4))
        s.sql(QStringLiteral("UPDATE DESPES SET CODIF = NULL, FK_DESFOR = NULL WHERE PK_DESPES = %1").arg(e[0]));
    const auto empenhos = s.consulta(QStringLiteral(
        "SELECT A.PK_DESPES FROM DESPES A WHERE A.VADEM > 0 AND EXISTS (SELECT 1 FROM DESDIS B WHERE"
        " B.FICHA = A.FICHA AND B.EXTRA = 'N') ORDER BY 1"));
    for (const QStringList &e : s.alguns(empenhos, 4)) {
        if (s.umaEm(2))
            s.sql(QStringLiteral("UPDATE DESPES SET CODIF = NULL, FK_DESFOR = NULL WHERE PK_DESPES = %1").arg(e[0]));
        else
            s.sql(QStringLiteral("UPDATE DESPES SET CATEC = %1 WHERE PK_DESPES = %2")
                      .arg(s.umDe({QStringLiteral("NULL"), QStringLiteral("''"), QStringLiteral("'   '")}), e[0]));
    }
}

const std::vector<Forma> kFormas = {
    {"unidade guardada duas vezes",
     {"empenho", "liquidacao", "pagamento", "estorno", "restos", "receita", "extra", "despesa extra",
      "repasse", "convenio"},
     2021,
     2025,
     unidadeRepetida},
    {"conta extraorcamentaria guardada duas vezes",
     {"extra", "despesa extra"},
     2021,
     2025,
     contaExtraRepetida},
    {"ficha de receita guardada duas vezes", {"receita", "extra"}, 2021, 2025, fichaDeReceitaRepetida},
    {"decreto guardado duas vezes", {"dotacao"}, 2021, 2025, decretoRepetido},
    {"empenho sem credor ou natureza", {"empenho", "liquidacao", "pagamento", "estorno", "extra", "despesa extra"},
     2021, 2025,
     empenhoSemCredorOuNatureza},
};

} // namespace

const std::vector<Forma> &formasDuplicados2125b() {
    return kFormas;
}

} // namespace vesko::test::hostil
