// The shapes of the budget fichas: the classification the commitment files write as codes.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

// A budget ficha without sub-function, programme or source (NULL or a blank), one time in three:
// the commitment file writes them as fixed-width codes and must name the ficha and be refused.
void fichasSemClassificacao(Semeador &s) {
    if (!s.umaEm(3))
        return;
    const auto fichas = s.consulta(QStringLiteral("SELECT PK_DESDIS FROM DESDIS WHERE EXTRA = 'N' ORDER BY 1"));
    if (fichas.isEmpty())
        return;
    const QString ficha = fichas.at(s.sorteia(int(fichas.size())))[0];
    const QString vazio = s.umDe({QStringLiteral("NULL"), QStringLiteral("' '")});
    const QString coluna = s.umDe({QStringLiteral("SUBFUNCAO"), QStringLiteral("PROGRAMA"), QStringLiteral("FONTE")});
    const QString atribuicao = coluna != u"FONTE"
                                   ? QStringLiteral("%1 = %2").arg(coluna, vazio)
                                   : QStringLiteral("FONTE_STN = %1, FONINDUSO = %1, FONGRUPO = %1, FONRO = %1").arg(vazio);
    s.sql(QStringLiteral("UPDATE DESDIS SET %1 WHERE PK_DESDIS = %2").arg(atribuicao, ficha));
}

const std::vector<Forma> kFormas = {
    {"fichas sem classificacao", {"empenho"}, 2023, 2025, fichasSemClassificacao},
};

} // namespace

const std::vector<Forma> &formasFichas() {
    return kFormas;
}

} // namespace vesko::test::hostil
