// Register rows stored twice: the suite keeps organs, creditors and fichas under codes it does not
// hold unique (a second row typed over an import, a copy left by a merge of two databases), and the
// files read them by those codes. Each copy keeps every column of the row it copies but its key, so
// the register answers two identical rows for one code; a record that reads the code must still be
// one record, with its own amount once.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

// One seed in two some organs (TABORGAO, read by power and organ) stored once, twice or three
// times more.
void orgaoRepetido(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto orgaos = s.consulta(QStringLiteral(
        "SELECT MIN(PK_TABORGAO) FROM TABORGAO GROUP BY PODER, ORGAO ORDER BY 1"));
    for (const QStringList &g : s.alguns(orgaos, 2))
        for (int i = s.filhos(); i > 0; --i)
            s.copiaLinha(QStringLiteral("TABORGAO"), QStringLiteral("PK_TABORGAO"), g[0], {});
}

// One seed in two some creditors (DESFOR, read by CODIF) that commitments name stored again.
void credorRepetido(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto credores = s.consulta(QStringLiteral(
        "SELECT MIN(F.PK_DESFOR) FROM DESFOR F WHERE EXISTS (SELECT 1 FROM DESPES D WHERE D.CODIF = F.CODIF)"
        " GROUP BY F.CODIF ORDER BY 1"));
    for (const QStringList &f : s.alguns(credores, 2))
        for (int i = s.filhos(); i > 0; --i)
            s.copiaLinha(QStringLiteral("DESFOR"), QStringLiteral("PK_DESFOR"), f[0], {});
}

// Creditors with one, two or three bank accounts, several of them marked the default one (PADRAO
// 'S'), now and then with no mark at all or a blank one.
void contasDoCredor(Semeador &s) {
    const auto credores = s.consulta(QStringLiteral(
        "SELECT DISTINCT F.CODIF FROM DESFOR F WHERE EXISTS (SELECT 1 FROM DESPES D WHERE D.CODIF = F.CODIF)"
        " ORDER BY 1"));
    for (const QStringList &f : s.alguns(credores, 2)) {
        const int contas = s.filhos();
        for (int i = 0; i < contas; ++i) {
            const QString pk = QString::number(s.chave());
            const QString padrao = i < 2 ? QStringLiteral("'S'")
                                         : s.umDe({QStringLiteral("'N'"), QStringLiteral("NULL"),
                                                   QStringLiteral("' '")});
            s.sql(QStringLiteral("INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, DB, CODIF, BANCO, AGENCIA, CONTA, PADRAO)"
                                 " VALUES (%1, 1, %2, '%3', '%4', '%5-%6', %7)")
                      .arg(pk, f[0])
                      .arg(1 + s.sorteia(999), 3, 10, QLatin1Char('0'))
                      .arg(1 + s.sorteia(9999))
                      .arg(pk)
                      .arg(s.sorteia(10))
                      .arg(padrao));
        }
    }
}

// One seed in two some fichas (DESDIS, read by FICHA) of commitments, of extra-budget expense and of
// transfers stored again.
void fichaRepetida(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto fichas = s.consulta(QStringLiteral(
        "SELECT MIN(B.PK_DESDIS) FROM DESDIS B WHERE EXISTS (SELECT 1 FROM DESPES D WHERE D.FICHA = B.FICHA)"
        " OR EXISTS (SELECT 1 FROM TRANSFENTIDADE T WHERE T.FICHADESPESA = B.FICHA) GROUP BY B.FICHA ORDER BY 1"));
    for (const QStringList &f : s.alguns(fichas, 2))
        s.copiaLinha(QStringLiteral("DESDIS"), QStringLiteral("PK_DESDIS"), f[0], {});
}

// One seed in two the expense and the revenue fichas that transfers name (FICHADESPESA,
// FICHARECEITA) stored again, once or twice.
void fichasDosRepasses(Semeador &s) {
    if (!s.umaEm(2))
        return;
    const auto despesa = s.consulta(QStringLiteral(
        "SELECT MIN(B.PK_DESDIS) FROM DESDIS B WHERE EXISTS (SELECT 1 FROM TRANSFENTIDADE T WHERE"
        " T.FICHADESPESA = B.FICHA) GROUP BY B.FICHA ORDER BY 1"));
    for (const QStringList &f : s.alguns(despesa, 2))
        for (int i = s.umaEm(2) ? 2 : 1; i > 0; --i)
            s.copiaLinha(QStringLiteral("DESDIS"), QStringLiteral("PK_DESDIS"), f[0], {});
    const auto receita = s.consulta(QStringLiteral(
        "SELECT MIN(R.PK_RECDIS) FROM RECDIS R WHERE EXISTS (SELECT 1 FROM TRANSFENTIDADE T WHERE"
        " T.FICHARECEITA = R.FICHA) GROUP BY R.FICHA ORDER BY 1"));
    for (const QStringList &f : s.alguns(receita, 2))
        for (int i = s.umaEm(2) ? 2 : 1; i > 0; --i)
            s.copiaLinha(QStringLiteral("RECDIS"), QStringLiteral("PK_RECDIS"), f[0], {});
}

const std::vector<Forma> kFormas = {
    {"orgao guardado duas vezes",
     {"empenho", "liquidacao", "pagamento", "estorno", "restos", "receita", "extra", "repasse", "convenio"},
     2021,
     2025,
     orgaoRepetido},
    {"credor guardado duas vezes",
     {"empenho", "liquidacao", "pagamento", "estorno", "restos", "extra", "convenio"},
     2021,
     2025,
     credorRepetido},
    {"contas bancarias do credor 2021 e 2022", {"pagamento", "extra"}, 2021, 2022, contasDoCredor},
    {"ficha guardada duas vezes 2021 a 2024",
     {"empenho", "liquidacao", "pagamento", "estorno", "restos", "extra", "repasse"},
     2021,
     2024,
     fichaRepetida},
    {"fichas dos repasses guardadas duas vezes 2022 a 2024", {"repasse"}, 2022, 2024, fichasDosRepasses},
};

} // namespace

const std::vector<Forma> &formasDuplicados2124() {
    return kFormas;
}

} // namespace vesko::test::hostil
