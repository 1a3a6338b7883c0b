// The shapes of the revenue side: budget revenue and its deductions, extra-budget receipts and the
// transfers between entities, as the revenue, extra-budget and transfer files read them.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

// Histories as users type them: a line break, the record files' separator, quotes, nothing at all.
QString historico(Semeador &s, const QString &base) {
    switch (s.sorteia(5)) {
    case 0:
        return QStringLiteral("NULL");
    case 1:
        return QStringLiteral("'%1 | parcela' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'segunda linha'").arg(base);
    case 2:
        return QStringLiteral("'%1 d''água  '").arg(base);
    default:
        return QStringLiteral("'%1'").arg(base);
    }
}

// Transfers between entities in the first and the last bimester: one, two or three rows of one
// transfer (its number, date, entities, history and account alike, the amount in parts, a part now
// and then the largest amount), copies of the fixture's transfers under new numbers.
void repasses(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral("SELECT PK_TRANSFENTIDADE FROM TRANSFENTIDADE ORDER BY 1"));
    for (const QStringList &t : s.alguns(fonte, 2)) {
        const int n = s.filhos();
        const QStringList partes = s.partes(s.valor(), n);
        const QString numero = QString::number(s.chave());
        const QString dia = s.dataNoBimestre(s.umaEm(2) ? 1 : 6);
        const QString histo = historico(s, QStringLiteral("Repasse %1").arg(numero));
        for (int i = 0; i < n; ++i)
            s.copiaLinha(QStringLiteral("TRANSFENTIDADE"), QStringLiteral("PK_TRANSFENTIDADE"), t[0],
                         {{QStringLiteral("TRANSFENTIDADE"), numero},
                          {QStringLiteral("DTLAN"), dia},
                          {QStringLiteral("HISTO"), histo},
                          {QStringLiteral("VALOR"), partes[i]}});
    }
}

// Extra-budget receipts in the first and the last bimester, each entry (NLANC) held on one, two or
// three rows of its account, its amount in parts (a withholding of two natures is stored so), now
// and then a reversal; copies of the fixture's receipts under new entry numbers.
void receitasExtraEmLinhas(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral(
        "SELECT A.PK_RECEIT FROM RECEIT A JOIN RECDIS B ON B.PK_RECDIS = A.FK_FICHA WHERE B.EXTRA = 'S'"
        " ORDER BY 1"));
    for (const QStringList &r : s.alguns(fonte, 2)) {
        const int n = s.filhos();
        QString total = s.valor();
        if (s.umaEm(4))
            total.prepend(u'-');
        const QStringList partes = s.partes(total, n);
        const QString nlanc = QString::number(s.chave());
        const QString dia = s.dataNoBimestre(s.umaEm(2) ? 1 : 6);
        for (int i = 0; i < n; ++i) {
            QList<QPair<QString, QString>> m{{QStringLiteral("NLANC"), nlanc},
                                             {QStringLiteral("DTLAN"), dia},
                                             {QStringLiteral("VAREC"), partes[i]}};
            // A receipt's second line typed without its creditor, as the suite lets it be.
            if (i == 1)
                m << qMakePair(QStringLiteral("CODIF"), QStringLiteral("NULL"))
                  << qMakePair(QStringLiteral("FK_DESFOR"), QStringLiteral("NULL"));
            s.copiaLinha(QStringLiteral("RECEIT"), QStringLiteral("PK_RECEIT"), r[0], m);
        }
    }
}

// Budget receipts and deductions in the first and the last bimester, one, two or three per ficha and
// month, receipts and reversals mixed; and the validity row of a deducted code stored twice.
void receitasOrcamentarias(Semeador &s) {
    const auto fonte = s.consulta(QStringLiteral(
        "SELECT A.PK_RECEIT FROM RECEIT A JOIN RECDIS B ON B.PK_RECDIS = A.FK_FICHA WHERE B.EXTRA = 'N'"
        " ORDER BY 1"));
    for (const QStringList &r : s.alguns(fonte, 2)) {
        const QString dia = s.dataNoBimestre(s.umaEm(2) ? 1 : 6);
        for (int i = s.filhos(); i > 0; --i) {
            QString valor = s.valor();
            if (s.umaEm(4))
                valor.prepend(u'-');
            s.copiaLinha(QStringLiteral("RECEIT"), QStringLiteral("PK_RECEIT"), r[0],
                         {{QStringLiteral("NLANC"), QString::number(s.chave())},
                          {QStringLiteral("DTLAN"), s.umaEm(2) ? dia : s.dataNoBimestre(s.umaEm(2) ? 1 : 6)},
                          {QStringLiteral("VAREC"), valor}});
        }
    }
    if (s.umaEm(2))
        for (const QStringList &w :
             s.consulta(QStringLiteral("SELECT PK_RECTAB FROM RECTAB WHERE VALIDO = 'S' ORDER BY 1")))
            s.copiaLinha(QStringLiteral("RECTAB"), QStringLiteral("PK_RECTAB"), w[0], {});
}

// A receipt or a transfer without amount, one time in three per kind: the file that reads it must
// name it and be refused.
void valoresAusentesNaReceita(Semeador &s) {
    const QStringList consultas = {
        // budget receipts, deductions, extra-budget receipts
        QStringLiteral("SELECT A.PK_RECEIT FROM RECEIT A JOIN RECDIS B ON B.PK_RECDIS = A.FK_FICHA WHERE"
                       " B.EXTRA = 'N' AND A.FICHADEDUZ IS NULL ORDER BY 1"),
        QStringLiteral("SELECT A.PK_RECEIT FROM RECEIT A WHERE A.FICHADEDUZ IS NOT NULL ORDER BY 1"),
        QStringLiteral("SELECT A.PK_RECEIT FROM RECEIT A JOIN RECDIS B ON B.PK_RECDIS = A.FK_FICHA WHERE"
                       " B.EXTRA = 'S' ORDER BY 1"),
    };
    for (const QString &c : consultas) {
        if (!s.umaEm(3))
            continue;
        const auto linhas = s.consulta(c);
        if (!linhas.isEmpty())
            s.sql(QStringLiteral("UPDATE RECEIT SET VAREC = NULL WHERE PK_RECEIT = %1")
                      .arg(linhas.at(s.sorteia(int(linhas.size())))[0]));
    }
    if (s.umaEm(3)) {
        const auto linhas = s.consulta(QStringLiteral("SELECT PK_TRANSFENTIDADE FROM TRANSFENTIDADE ORDER BY 1"));
        if (!linhas.isEmpty())
            s.sql(QStringLiteral("UPDATE TRANSFENTIDADE SET VALOR = NULL WHERE PK_TRANSFENTIDADE = %1")
                      .arg(linhas.at(s.sorteia(int(linhas.size())))[0]));
    }
}

const std::vector<Forma> kFormas = {
    {"repasses", {"repasse"}, 2023, 2025, repasses},
    {"receitas extra em linhas", {"extra"}, 2023, 2025, receitasExtraEmLinhas},
    {"receitas orcamentarias", {"receita", "deducao"}, 2023, 2025, receitasOrcamentarias},
    {"valores ausentes na receita", {"receita", "deducao", "extra", "repasse"}, 2023, 2025, valoresAusentesNaReceita},
};

} // namespace

const std::vector<Forma> &formasReceita() {
    return kFormas;
}

} // namespace vesko::test::hostil
