// The revenue estimate's shapes: a code estimated on one, two or three fichas, some without amount
// or source, at the largest amounts; one, two or three deductions for the education fund per ficha,
// some without amount, one now and then as large as its estimate and of its sign, more on the
// fichas receipts deduct from; an estimate row and a code of the revenue table stored twice.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

QString fonteNula(int ano) {
    if (ano == 2021)
        return QStringLiteral("FONRO");
    return ano <= 2023 ? QStringLiteral("FONINDUSO") : QStringLiteral("FONTE_STN");
}

// Estimate rows of a code, copies of the fixture's under new fichas: one to three per code; one seed
// in three some of them without amount (the others are reconciled); one time in six without source.
void estimativasPorCodigo(Semeador &s) {
    const bool semValor = s.umaEm(3);
    const auto linhas =
        s.consulta(QStringLiteral("SELECT MIN(PK_RECORC) FROM RECORC GROUP BY CODRE ORDER BY 1"));
    for (const QStringList &r : s.alguns(linhas, 2))
        for (int i = s.filhos(); i > 0; --i) {
            QList<QPair<QString, QString>> m = {
                {QStringLiteral("FICHA"), QString::number(s.chave())},
                {QStringLiteral("TOTOR"), semValor && s.umaEm(2) ? QStringLiteral("NULL") : s.valor()}};
            if (s.umaEm(6))
                m.append({fonteNula(s.ano()), QStringLiteral("NULL")});
            s.copiaLinha(QStringLiteral("RECORC"), QStringLiteral("PK_RECORC"), r[0], m);
        }
}

// Deductions for the education fund on estimate fichas: one to three each; one seed in four some of
// them without amount; one seed in three one of them carries its ficha's whole estimate with its
// sign.
void deducoesPorFicha(Semeador &s) {
    const bool semValor = s.umaEm(4);
    const auto fichas = s.consulta(QStringLiteral(
        "SELECT R.FICHA, R.DB, R.CODRE, COALESCE(CAST(R.TOTOR AS VARCHAR(30)), 'NULL') FROM RECORC R WHERE"
        " R.PK_RECORC = (SELECT MIN(X.PK_RECORC) FROM RECORC X WHERE X.FICHA = R.FICHA) AND EXISTS (SELECT 1"
        " FROM RECTAB T WHERE T.CODRE = R.CODRE) ORDER BY 1"));
    const bool inteira = s.umaEm(3);
    for (const QStringList &f : s.alguns(fichas, 2))
        for (int i = s.filhos(); i > 0; --i) {
            const QString valor = inteira && i == 1        ? f[3]
                                  : semValor && s.umaEm(2) ? QStringLiteral("NULL")
                                                           : QStringLiteral("-") + s.valor();
            s.sql(QStringLiteral(
                      "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, FICHA, CODRE, CODRE_REF, VALOR)"
                      " VALUES (%1, %2, %3, '%4', '9510%5', %6)")
                      .arg(QString::number(s.chave()), f[1].isEmpty() ? QStringLiteral("NULL") : f[1], f[0],
                           f[2])
                      .arg(s.sorteia(10))
                      .arg(valor));
        }
}

// One seed in two the deduction fichas that receipts deduct from (FICHADEDUZ) get one or two more
// deduction rows, copies of one they hold with an amount of their own.
void deducoesDaFichaDeduzida(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto deducoes = s.consulta(QStringLiteral(
        "SELECT MIN(D.PK_RECORC_DEDUCOES) FROM RECORC_DEDUCOES D WHERE EXISTS (SELECT 1 FROM RECEIT A WHERE"
        " A.FICHADEDUZ = D.FICHA) GROUP BY D.FICHA ORDER BY 1"));
    for (const QStringList &d : s.alguns(deducoes, 2))
        for (int i = s.umaEm(2) ? 2 : 1; i > 0; --i)
            s.copiaLinha(QStringLiteral("RECORC_DEDUCOES"), QStringLiteral("PK_RECORC_DEDUCOES"), d[0],
                         {{QStringLiteral("VALOR"), QStringLiteral("-") + s.valor()}});
}

// One seed in two an estimate row stored a second time (same ficha), and a code of the revenue
// table the estimate reads stored once or twice more.
void estimativaECodigoRepetidos(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto linhas =
        s.consulta(QStringLiteral("SELECT MIN(PK_RECORC) FROM RECORC GROUP BY FICHA ORDER BY 1"));
    for (const QStringList &r : s.alguns(linhas, 3))
        s.copiaLinha(QStringLiteral("RECORC"), QStringLiteral("PK_RECORC"), r[0], {});
    const auto codigos = s.consulta(QStringLiteral(
        "SELECT MIN(T.PK_RECTAB) FROM RECTAB T WHERE EXISTS (SELECT 1 FROM RECORC R WHERE R.CODRE = T.CODRE) "
        "OR"
        " EXISTS (SELECT 1 FROM RECORC_DEDUCOES D WHERE D.CODRE = T.CODRE) GROUP BY T.CODRE ORDER BY 1"));
    for (const QStringList &t : s.alguns(codigos, 2))
        for (int i = s.umaEm(2) ? 2 : 1; i > 0; --i)
            s.copiaLinha(QStringLiteral("RECTAB"), QStringLiteral("PK_RECTAB"), t[0], {});
}

const std::vector<Forma> kFormas = {
    {"estimativas da receita por codigo", {"receita prevista"}, 2021, 2025, estimativasPorCodigo},
    {"deducoes da estimativa por ficha", {"receita prevista"}, 2021, 2025, deducoesPorFicha},
    {"deducoes da ficha deduzida pelas receitas",
     {"receita prevista", "receita"},
     2021,
     2025,
     deducoesDaFichaDeduzida},
    {"estimativa e codigo da receita guardados duas vezes",
     {"receita prevista", "receita"},
     2021,
     2025,
     estimativaECodigoRepetidos},
};

} // namespace

const std::vector<Forma> &formasPrevista() {
    return kFormas;
}

} // namespace vesko::test::hostil
