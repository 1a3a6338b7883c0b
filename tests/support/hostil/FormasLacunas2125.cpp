// The shapes of codes and kinds left empty that the other tables do not reach: the 2021 planning
// files' organs and units without court code, revenue fichas without their kind in 2021 and 2023 to
// 2025, and journal lines of accounts the court's chart (or, from 2024, its matrix) does not hold.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

// One seed in three an organ of the plan's actions or of the budget loses its court code (NULL): the
// programme, action, appropriation and budget-change files would write 000000000. (A unit without
// its code stops the whole 2021 run before any file, as the run's checks say.) One of the other
// seeds in two gives every organ without code one, so that those files are written, and
// reconciled, in some seeds.
void codigosDoPlanejamento2021(Semeador &s) {
    if (!s.umaEm(3)) {
        if (s.umaEm(2))
            s.sql(
                QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 700 + PK_TABORGAO WHERE CODAUDESP IS NULL"));
        return;
    }
    const auto orgaos = s.consulta(
        s.umaEm(2)
            ? QStringLiteral("SELECT DISTINCT G.PK_TABORGAO FROM TABORGAO G JOIN PPA_ACOES A ON A.PODER ="
                             " G.PODER AND A.ORGAO = G.ORGAO ORDER BY 1")
            : QStringLiteral(
                  "SELECT DISTINCT G.PK_TABORGAO FROM TABORGAO G JOIN DESORC D ON D.PODER = G.PODER"
                  " AND D.ORGAO = G.ORGAO ORDER BY 1"));
    if (!orgaos.isEmpty())
        s.sql(QStringLiteral("UPDATE TABORGAO SET CODAUDESP = NULL WHERE PK_TABORGAO = %1")
                  .arg(orgaos.at(s.sorteia(int(orgaos.size())))[0]));
}

// One seed in four a budget revenue ficha with receipts or deductions loses its kind (EXTRA NULL or
// blank): neither the budget nor the extra-budget revenue would read it. 2022 has its own shape.
void fichaDeReceitaSemTipo(Semeador &s) {
    if (s.ano() == 2022 || !s.umaEm(4))
        return;
    const bool a2025 = s.ano() >= 2025;
    const auto fichas = s.consulta(
        a2025 ? QStringLiteral(
                    "SELECT R.PK_RECDIS FROM RECDIS R WHERE R.EXTRA = 'N' AND (EXISTS (SELECT 1 FROM RECEIT A"
                    " WHERE A.FK_FICHA = R.PK_RECDIS) OR EXISTS (SELECT 1 FROM RECORC_DEDUCOES D WHERE D.DB"
                    " = R.DB AND D.FICHA = R.FICHA)) ORDER BY 1")
              : QStringLiteral(
                    "SELECT DISTINCT R.FICHA FROM RECDIS R WHERE R.EXTRA = 'N' AND (EXISTS (SELECT 1 FROM"
                    " RECEIT A WHERE A.FICHA = R.FICHA) OR EXISTS (SELECT 1 FROM RECORC_DEDUCOES D WHERE"
                    " D.FICHA = R.FICHA)) ORDER BY 1"));
    if (fichas.isEmpty())
        return;
    s.sql(QStringLiteral("UPDATE RECDIS SET EXTRA = %1 WHERE %2 = %3")
              .arg(s.umDe({QStringLiteral("NULL"), QStringLiteral("' '")}),
                   a2025 ? QStringLiteral("PK_RECDIS") : QStringLiteral("FICHA"),
                   fichas.at(s.sorteia(int(fichas.size())))[0]));
}

// One seed in three one to three journal lines post to an account the court's chart does not hold,
// or (2024 and 2025) one the chart holds without its matrix row; dated in the first or the last
// bimester, with one side's amount.
void contaForaDoPlano(Semeador &s) {
    if (!s.umaEm(3))
        return;
    const auto linhas = s.consulta(QStringLiteral("SELECT PK_CONDIA_TCE FROM CONDIA_TCE ORDER BY 1"));
    if (linhas.isEmpty())
        return;
    QString conta = QStringLiteral("999999999");
    if (s.ano() >= 2024 && s.umaEm(2)) {
        const auto plano = s.consulta(QStringLiteral("SELECT PK_CONPLA_TCE FROM CONPLA_TCE ORDER BY 1"));
        if (!plano.isEmpty()) {
            conta = QStringLiteral("999999998");
            s.copiaLinha(QStringLiteral("CONPLA_TCE"), QStringLiteral("PK_CONPLA_TCE"),
                         plano.at(s.sorteia(int(plano.size())))[0],
                         {{QStringLiteral("BALCO"), u'\'' + conta + u'\''}});
        }
    }
    for (int i = s.filhos(); i > 0; --i) {
        const bool debito = s.umaEm(2);
        s.copiaLinha(QStringLiteral("CONDIA_TCE"), QStringLiteral("PK_CONDIA_TCE"),
                     linhas.at(s.sorteia(int(linhas.size())))[0],
                     {{QStringLiteral("BALCO"), u'\'' + conta + u'\''},
                      {QStringLiteral("DATAE"), s.dataNoBimestre(s.umaEm(2) ? 1 : 6)},
                      {QStringLiteral("DEBIT"), debito ? s.valor() : QStringLiteral("0")},
                      {QStringLiteral("CREDI"), debito ? QStringLiteral("0") : s.valor()}});
    }
}

const std::vector<Forma> kFormas = {
    {"codigos do planejamento 2021", {"dotacao", "planejamento"}, 2021, 2021, codigosDoPlanejamento2021},
    {"ficha de receita sem tipo 2021 e 2023 a 2025", {"receita"}, 2021, 2025, fichaDeReceitaSemTipo},
    {"conta fora do plano do tribunal", {"balancete"}, 2022, 2025, contaForaDoPlano},
};

} // namespace

const std::vector<Forma> &formasLacunas2125() {
    return kFormas;
}

} // namespace vesko::test::hostil
