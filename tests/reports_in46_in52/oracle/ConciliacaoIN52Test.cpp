// The IN 52/2017 files written from the accounting database tie out with the ledger. For each seed,
// the hostile database of 2026 (support/hostil, the IN 52 shapes in FormasIN52.cpp) is written by
// each item's data module as the hub runs it, and the file is read back: each line the court reads as
// one (a revenue nature, a deduction, a unit's category, a unit's programme and project, a budget
// category, a remainders' category, an agreement, a decree's credit, an advance) appears once, with
// the amounts that plain SUM and COUNT queries over the base tables give, written here from what the
// court's layout says one line is and sharing no text with the writers; so do the file's totals.
// Where a value a line reads is NULL or blank in the database, the item must name it and keep its
// file back; a forecast left NULL (a revenue allocation's, a deduction's) counts as none forecast. A failure prints the seed, the item, the key and the file's figure against the
// ledger's. VESKO_SEMENTES_IN52=n runs n seeds per shard.
#include "reports_in46_in52/advances/TDM_CAM06.h"
#include "reports_in46_in52/in52/PastaDadosIN52.h"
#include "reports_in46_in52/in52/budget/TDM_UBO.h"
#include "reports_in46_in52/in52/computed/TDM_IN52Calculado.h"
#include "support/FakeDialogService.h"
#include "support/hostil/BancoHostil.h"

#include "core/modules/PrincipalMA.h"
#include "platform/data/TFDConnection.h"
#include "platform/sys/TextCodec.h"

#include <QMap>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

constexpr int kShards = 5;
constexpr int kAno = 2026;

int sementesPorShard() {
    const int n = qEnvironmentVariableIntValue("VESKO_SEMENTES_IN52");
    return n > 0 ? n : 10; // 50 seeds in all
}

qint64 c(const QString &t) {
    return vesko::test::hostil::centavos(t).value_or(0);
}

// A column of a control row; NULL as the empty text.
QString nulo(const QString &t) {
    return t == QLatin1String("<null>") ? QString() : t;
}

QString soDigitos(const QString &t) {
    QString d;
    for (QChar ch : t)
        if (ch.isDigit())
            d += ch;
    return d;
}

// The court's cut of an eight-digit code: 1.1.1.1.22.3.4, a missing part empty.
QString corte(const QString &d) {
    return QStringList{d.mid(0, 1), d.mid(1, 1), d.mid(2, 1), d.mid(3, 1), d.mid(4, 2), d.mid(6, 1), d.mid(7, 1)}.join(u'.');
}

// Per key: the lines and the amounts of each amount field, in cents.
struct Figura {
    int linhas = 0;
    QList<qint64> valores;
    void soma(const QList<qint64> &v) {
        ++linhas;
        if (valores.size() < v.size())
            valores.resize(v.size());
        for (int i = 0; i < v.size(); ++i)
            valores[i] += v[i];
    }
};
using PorChave = QMap<QString, Figura>;

std::string texto(const QList<qint64> &v) {
    QStringList s;
    for (qint64 x : v)
        s << QString::number(x);
    return s.join(u'/').toStdString();
}

// Each key once in the file (unless `unicos` is false), the file's amounts equal to the ledger's, and
// the totals too.
void confere(const QString &rotulo, const PorChave &arquivo, const PorChave &livro, bool unicos = true) {
    const std::string r = rotulo.toStdString();
    Figura totalArquivo, totalLivro;
    for (auto it = arquivo.cbegin(); it != arquivo.cend(); ++it) {
        totalArquivo.soma(it->valores);
        if (unicos)
            EXPECT_EQ(it->linhas, 1) << r << " chave " << it.key().toStdString() << " repetida";
        if (!livro.contains(it.key()))
            ADD_FAILURE() << r << " chave " << it.key().toStdString() << ": arquivo " << texto(it->valores)
                          << ", ausente do livro";
        else
            EXPECT_EQ(it->valores, livro[it.key()].valores)
                << r << " chave " << it.key().toStdString() << ": arquivo " << texto(it->valores) << ", livro "
                << texto(livro[it.key()].valores);
    }
    for (auto it = livro.cbegin(); it != livro.cend(); ++it) {
        totalLivro.soma(it->valores);
        if (!arquivo.contains(it.key()))
            ADD_FAILURE() << r << " chave " << it.key().toStdString() << ": livro " << texto(it->valores)
                          << ", ausente do arquivo";
    }
    EXPECT_EQ(totalArquivo.valores, totalLivro.valores) << r << " totais";
}

// The rows of a control query, each its columns.
QList<QStringList> linhasDe(vesko::test::TestDatabase &db, const QString &sql) {
    QList<QStringList> out;
    for (const QString &r : db.rows(sql))
        out << r.split(u'|');
    return out;
}

bool algum(vesko::test::TestDatabase &db, const QString &sql) {
    return !db.rows(QStringLiteral("SELECT FIRST 1 1 FROM RDB$DATABASE WHERE EXISTS (%1)").arg(sql)).isEmpty();
}

// A file's lines, each its fields; none for the placeholder line.
QList<QStringList> doArquivo(const QString &caminho, const QString &placeholder) {
    const QByteArray bytes = in52test::le(caminho);
    QList<QStringList> out;
    const QString t = vesko::text::fromWin1252(bytes);
    if (t == placeholder)
        return out;
    EXPECT_TRUE(t.isEmpty() || t.endsWith(QStringLiteral("\r\n"))) << caminho.toStdString();
    for (const QString &l : t.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        EXPECT_FALSE(l.contains(u'\n') || l.contains(u'\r')) << l.toStdString();
        out << l.split(u'|');
    }
    return out;
}

// A code field as the court reads it: never with blanks around it.
void semBrancos(const QString &rotulo, const QStringList &linha, std::initializer_list<int> campos) {
    for (int i : campos)
        EXPECT_EQ(linha.value(i), linha.value(i).trimmed())
            << rotulo.toStdString() << " campo " << i + 1 << " com brancos: " << linha.join(u'|').toStdString();
}

// --- What one line is, per item -------------------------------------------------------------------

const QString kAnoInteiro = QStringLiteral("DATE '2026-01-01'"), kDepoisDoAno = QStringLiteral("DATE '2027-01-01'");

// D002A: a revenue nature (its eight digits) with the year's receipts of its allocations that have a
// title in RECTAB, codes beginning with "9" left out; then each deduction under "9" and the nature's
// other seven digits, the sum of its rows with the sign reversed.
PorChave livroD002A(vesko::test::TestDatabase &db, bool deducoes) {
    PorChave m;
    if (!deducoes) {
        for (const QStringList &r : linhasDe(db, QStringLiteral(
                 "SELECT R.CODRE, SUM(E.VAREC) FROM RECDIS R JOIN RECEIT E ON E.FICHA = R.FICHA "
                 "WHERE EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = R.CODRE) GROUP BY R.CODRE"))) {
            const QString d = soDigitos(r[0]).left(8);
            if (!d.startsWith(u'9'))
                m[corte(d)].valores = {m[corte(d)].valores.value(0) + c(r[1])};
        }
    } else {
        for (const QStringList &r : linhasDe(db, QStringLiteral(
                 "SELECT D.CODRE, SUM(D.VALOR) FROM RECORC_DEDUCOES D "
                 "WHERE EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = D.CODRE) GROUP BY D.CODRE"))) {
            const QString d = u'9' + soDigitos(r[0]).mid(1, 7);
            m[corte(d)].valores = {m[corte(d)].valores.value(0) - c(r[1])};
        }
    }
    for (Figura &f : m)
        f.linhas = 1;
    return m;
}

// D002B: a unit's court code and a category, the commitments of its budget allocations (an
// extra-budget allocation's are no budget expense).
const char *const kD002B =
    "SELECT U.CODAUDESP, TRIM(D.CATEC), SUM(P.VADEM) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA "
    "JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO "
    "WHERE D.EXTRA IS DISTINCT FROM 'S' GROUP BY 1, 2";

// D006 and D011: a unit's court code, function, subfunction, programme and project (the project in
// TABPROJATIV): the allocations; D011 also the special and extraordinary ones, the authorised and the
// commitments, each over the unit's own allocations of that programme and project.
QString chavePrograma(const QStringList &r) {
    return QStringList{r[0].trimmed(), r[1].trimmed(), r[2].trimmed(), r[3].trimmed(), r[4].trimmed()}.join(u'|');
}
const char *const kProgramas =
    "SELECT U.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, SUM(D.DOTAC), "
    "SUM(CASE WHEN D.CREDITO IN ('ES', 'EX') THEN D.DOTAC END), "
    "SUM(CASE WHEN D.CREDITO = 'OR' OR D.DOTAC > 0 THEN D.DOTAC END) "
    "FROM DESDIS D JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO "
    "WHERE EXISTS (SELECT 1 FROM TABPROJATIV P WHERE P.PROJATIV = D.PROJATIV) GROUP BY 1, 2, 3, 4, 5";
const char *const kEmpenhadoPorPrograma =
    "SELECT U.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, SUM(P.VADEM) FROM DESPES P "
    "JOIN DESDIS D ON D.FICHA = P.FICHA JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO "
    "WHERE EXISTS (SELECT 1 FROM TABPROJATIV J WHERE J.PROJATIV = D.PROJATIV) GROUP BY 1, 2, 3, 4, 5";

// BO02: a budget category with a title, its allocations, credits, commitments (none of an 'RD' one
// or pointing at one), liquidations and payments of the whole year.
QString livroBO02Sql(const QString &entidade) {
    const QString e = entidade.isEmpty() ? QString() : QStringLiteral(" AND D.EMPRESA = %1").arg(entidade);
    return QStringLiteral(
               "SELECT K.CATEC, "
               "(SELECT SUM(D.DOTAC) FROM DESDIS D WHERE D.CATEC = K.CATEC%1), "
               "(SELECT SUM(A.VALOR) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE D.CATEC = K.CATEC%1), "
               "(SELECT SUM(P.VADEM) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.CATEC = K.CATEC%1 "
               " AND P.TPEM IS DISTINCT FROM 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES X WHERE X.TPEM = 'RD' "
               " AND X.PKEMP = P.PKEMPA)), "
               "(SELECT SUM(L.VADEM) FROM VIEWLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP JOIN DESDIS D "
               " ON D.FICHA = P.FICHA WHERE D.CATEC = K.CATEC%1), "
               "(SELECT SUM(G.VAPAG) FROM VIEWVAPAG G JOIN DESPES P ON P.PKEMP = G.PKEMP JOIN DESDIS D "
               " ON D.FICHA = P.FICHA WHERE D.CATEC = K.CATEC%1) "
               "FROM (SELECT DISTINCT D.CATEC FROM DESDIS D WHERE D.CATEC IS NOT NULL%1 "
               " AND EXISTS (SELECT 1 FROM TABCATEC T WHERE T.CATEC = D.CATEC)) K")
        .arg(e);
}

// BO03 (not processed) and BO04 (processed): a remainders' category with a title, of the remainders
// with their unit of origin and outside modality 91: committed in the years before the previous one,
// in the previous one, liquidated (BO03) and paid up to the period's end, cancelled.
QString livroRestosSql(bool bo03, const QString &entidade) {
    const QString cond = QStringLiteral("P.CATEC_ANT = K.CATEC_ANT AND SUBSTRING(K.CATEC_ANT FROM 5 FOR 2) <> '91' "
                                        "AND P.CODLO_ANT IS NOT NULL AND D.RPROC = '%1'%2")
                             .arg(bo03 ? QStringLiteral("N") : QStringLiteral("S"))
                             .arg(entidade.isEmpty() ? QString() : QStringLiteral(" AND D.EMPRESA = %1").arg(entidade));
    const QString de = QStringLiteral("FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA");
    QStringList s{QStringLiteral("(SELECT SUM(P.VADEM) %1 WHERE %2 AND EXTRACT(YEAR FROM P.DATAE) < 2025)"),
                  QStringLiteral("(SELECT SUM(P.VADEM) %1 WHERE %2 AND EXTRACT(YEAR FROM P.DATAE) = 2025)")};
    if (bo03)
        s << QStringLiteral("(SELECT SUM(L.VADEM) %1 JOIN VIEWLIQ L ON L.PKEMP = P.PKEMP WHERE %2 AND L.DATAE < DATE '2027-01-01')");
    s << QStringLiteral("(SELECT SUM(G.VAPAG) %1 JOIN VIEWVAPAG G ON G.PKEMP = P.PKEMP WHERE %2 AND G.DTPAG < DATE '2027-01-01')")
      << QStringLiteral("(SELECT SUM(P.VADEM) %1 WHERE %2 AND P.VADEM < 0 AND P.DATAE < DATE '2027-01-01')");
    for (QString &x : s)
        x = x.arg(de, cond);
    return QStringLiteral("SELECT K.CATEC_ANT, %1 FROM (SELECT DISTINCT P.CATEC_ANT FROM DESPES P "
                          "WHERE EXISTS (SELECT 1 FROM TABCATEC T WHERE T.CATEC = P.CATEC_ANT)) K")
        .arg(s.join(QStringLiteral(", ")));
}

// --- The values a line reads that the ledger lacks ------------------------------------------------

struct Falta {
    const char *item;
    const char *nome; // the words the item's message names it with
    QString sql;      // a row for each
};

QList<Falta> faltas(const QString &entidade) {
    const QString e = entidade.isEmpty() ? QString() : QStringLiteral(" AND D.EMPRESA = %1").arg(entidade);
    const QString unidadeProjeto = QStringLiteral(
        "FROM DESDIS D JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO WHERE EXISTS (SELECT 1 FROM TABPROJATIV P "
        "WHERE P.PROJATIV = D.PROJATIV)");
    // A local unit code (CODLO) two units of different court codes share: its allocations belong to
    // no one unit. The same unit stored twice is one unit (the controls read each code and court
    // code once).
    const QString doisCodigos = QStringLiteral(
        "SELECT 1 FROM TABUNIDADE A JOIN TABUNIDADE B ON B.CODLO = A.CODLO AND B.CODAUDESP <> A.CODAUDESP "
        "WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.CODLO = A.CODLO)");
    const QString codigosPrograma = QStringLiteral(
        "(TRIM(COALESCE(D.FUNCAO, '')) = '' OR TRIM(COALESCE(D.SUBFUNCAO, '')) = '' OR "
        "TRIM(COALESCE(D.PROGRAMA, '')) = '')");
    return {
        {"D002A", "Valor da receita",
         QStringLiteral("SELECT 1 FROM RECDIS R JOIN RECEIT E ON E.FICHA = R.FICHA WHERE E.VAREC IS NULL AND R.CODRE NOT "
                        "STARTING WITH '9' AND EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = R.CODRE)")},
        {"D002B", "Valor do empenho",
         QStringLiteral("SELECT 1 FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO "
                        "WHERE P.VADEM IS NULL")},
        {"D002B", "Código da unidade no Tribunal",
         QStringLiteral("SELECT 1 FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO "
                        "WHERE U.CODAUDESP IS NULL")},
        {"D002B", "Categoria econômica",
         QStringLiteral("SELECT 1 FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO "
                        "WHERE TRIM(COALESCE(D.CATEC, '')) = ''")},
        {"D002B", "Código único da unidade no Tribunal", doisCodigos},
        {"D006", "Código único da unidade no Tribunal", doisCodigos},
        {"D011", "Código único da unidade no Tribunal", doisCodigos},
        {"D006", "Dotação", QStringLiteral("SELECT 1 %1 AND D.DOTAC IS NULL").arg(unidadeProjeto)},
        {"D006", "Código da unidade no Tribunal", QStringLiteral("SELECT 1 %1 AND U.CODAUDESP IS NULL").arg(unidadeProjeto)},
        {"D006", "Função, subfunção ou programa", QStringLiteral("SELECT 1 %1 AND %2").arg(unidadeProjeto, codigosPrograma)},
        {"D011", "Dotação", QStringLiteral("SELECT 1 %1 AND D.DOTAC IS NULL").arg(unidadeProjeto)},
        {"D011", "Valor do empenho",
         QStringLiteral("SELECT 1 FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA JOIN (SELECT DISTINCT CODLO, CODAUDESP FROM TABUNIDADE) U ON U.CODLO = D.CODLO "
                        "WHERE P.VADEM IS NULL AND EXISTS (SELECT 1 FROM TABPROJATIV J WHERE J.PROJATIV = D.PROJATIV)")},
        {"D011", "Código da unidade no Tribunal", QStringLiteral("SELECT 1 %1 AND U.CODAUDESP IS NULL").arg(unidadeProjeto)},
        {"D011", "Função, subfunção ou programa", QStringLiteral("SELECT 1 %1 AND %2").arg(unidadeProjeto, codigosPrograma)},
        {"CAM02", "Valor do convênio",
         QStringLiteral("SELECT 1 FROM CADCONV A JOIN DESFOR C ON C.CODIF = A.CODIF_CONC JOIN DESFOR F ON F.CODIF = A.CODIF "
                        "WHERE A.TIPO = '2' AND A.VALOR IS NULL")},
        {"CAM02", "Data do convênio",
         QStringLiteral("SELECT 1 FROM CADCONV A JOIN DESFOR C ON C.CODIF = A.CODIF_CONC JOIN DESFOR F ON F.CODIF = A.CODIF "
                        "WHERE A.TIPO = '2' AND A.DATA IS NULL")},
        {"CAM02", "Vencimento do convênio",
         QStringLiteral("SELECT 1 FROM CADCONV A JOIN DESFOR C ON C.CODIF = A.CODIF_CONC JOIN DESFOR F ON F.CODIF = A.CODIF "
                        "WHERE A.TIPO = '2' AND A.DTVENC IS NULL")},
        {"CAM02", "CNPJ do convenente",
         QStringLiteral("SELECT 1 FROM CADCONV A JOIN DESFOR C ON C.CODIF = A.CODIF_CONC JOIN DESFOR F ON F.CODIF = A.CODIF "
                        "WHERE A.TIPO = '2' AND TRIM(COALESCE(F.INSMF, '')) = ''")},
        {"CAM03", "Valor do crédito",
         QStringLiteral("SELECT 1 FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE A.VALOR IS NULL%1").arg(e)},
        {"CAM03", "Número do decreto",
         QStringLiteral("SELECT 1 FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE A.VALOR > 0 AND "
                        "TRIM(COALESCE(A.DECRETO, '')) = ''%1")
             .arg(e)},
        {"CAM03", "Dotação",
         QStringLiteral("SELECT 1 FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE A.VALOR > 0 AND D.DOTAC IS NULL%1")
             .arg(e)},
        {"CAM06", "Valor do adiantamento",
         QStringLiteral("SELECT 1 FROM DESPES P JOIN DESFOR F ON F.CODIF = P.CODIF JOIN DESDIS D ON D.FICHA = P.FICHA "
                        "WHERE P.TPEM = 'AD' AND P.REFORCO IS DISTINCT FROM 'S' AND P.VADEM IS NULL")},
        {"CAM06", "Número do empenho",
         QStringLiteral("SELECT 1 FROM DESPES P JOIN DESFOR F ON F.CODIF = P.CODIF JOIN DESDIS D ON D.FICHA = P.FICHA "
                        "WHERE P.TPEM = 'AD' AND P.REFORCO IS DISTINCT FROM 'S' AND P.NEMPG IS NULL")},
        {"CAM06", "Valor devolvido",
         QStringLiteral("SELECT 1 FROM DESPES P JOIN DESFOR F ON F.CODIF = P.CODIF JOIN DESDIS D ON D.FICHA = P.FICHA "
                        "JOIN DESPES R ON R.PKEMPA = P.PKEMP AND R.PKEMP <> P.PKEMP WHERE P.TPEM = 'AD' "
                        "AND P.REFORCO IS DISTINCT FROM 'S' AND R.VAPAG IS NULL")},
        {"BO01", "Valor da receita",
         QStringLiteral("SELECT 1 FROM RECDIS D JOIN RECEIT E ON E.FICHA = D.FICHA WHERE D.EXTRA IS DISTINCT FROM 'S' AND "
                        "E.VAREC IS NULL AND E.DTLAN >= %2 AND E.DTLAN < %3%1")
             .arg(e, kAnoInteiro, kDepoisDoAno)},
        {"BO02", "Dotação",
         QStringLiteral("SELECT 1 FROM DESDIS D JOIN TABCATEC T ON T.CATEC = D.CATEC WHERE D.DOTAC IS NULL%1").arg(e)},
        {"BO02", "Valor do empenho",
         QStringLiteral("SELECT 1 FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA JOIN TABCATEC T ON T.CATEC = D.CATEC "
                        "WHERE P.VADEM IS NULL%1")
             .arg(e)},
        {"BO02", "Valor da liquidação",
         QStringLiteral("SELECT 1 FROM VIEWLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA "
                        "JOIN TABCATEC T ON T.CATEC = D.CATEC WHERE L.VADEM IS NULL%1")
             .arg(e)},
        {"BO02", "Valor do pagamento",
         QStringLiteral("SELECT 1 FROM VIEWVAPAG G JOIN DESPES P ON P.PKEMP = G.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA "
                        "JOIN TABCATEC T ON T.CATEC = D.CATEC WHERE G.VAPAG IS NULL%1")
             .arg(e)},
        {"BO02", "Valor do crédito",
         QStringLiteral("SELECT 1 FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA JOIN TABCATEC T ON T.CATEC = D.CATEC "
                        "WHERE A.VALOR IS NULL%1")
             .arg(e)},
    };
}

// The remainders' values BO03 and BO04 read.
QList<Falta> faltasRestos(bool bo03, const QString &entidade) {
    const char *item = bo03 ? "BO03" : "BO04";
    const QString cond = QStringLiteral("P.CODLO_ANT IS NOT NULL AND D.RPROC = '%1' AND EXISTS (SELECT 1 FROM TABCATEC T "
                                        "WHERE T.CATEC = P.CATEC_ANT)%2")
                             .arg(bo03 ? QStringLiteral("N") : QStringLiteral("S"))
                             .arg(entidade.isEmpty() ? QString() : QStringLiteral(" AND D.EMPRESA = %1").arg(entidade));
    QList<Falta> l{{item, "Valor do empenho",
                    QStringLiteral("SELECT 1 FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE P.VADEM IS NULL AND %1").arg(cond)},
                   {item, "Valor do pagamento",
                    QStringLiteral("SELECT 1 FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA JOIN VIEWVAPAG G ON G.PKEMP = "
                                   "P.PKEMP WHERE G.VAPAG IS NULL AND %1")
                        .arg(cond)}};
    if (bo03)
        l.append({item, "Valor da liquidação",
                  QStringLiteral("SELECT 1 FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA JOIN VIEWLIQ L ON L.PKEMP = "
                                 "P.PKEMP WHERE L.VADEM IS NULL AND %1")
                      .arg(cond)});
    return l;
}

class ConciliacaoIN52 : public testing::TestWithParam<int> {
protected:
    in52test::PastaDadosIN52 pasta;
    vesko::test::FakeDialogService dialogos;
    QMap<QString, int> conferidos; // the seeds whose file of the item was written and compared

    // Runs an item into its file; true when the file was written. A file kept back for values the
    // ledger lacks must name each of them and leave no file.
    bool executa(vesko::test::TestDatabase &db, const QString &codigo, const QList<Falta> &todas,
                 const std::function<void()> &gera) {
        SCOPED_TRACE(codigo.toStdString());
        const QString caminho = pasta.arquivoDo(codigo);
        QFile::remove(caminho);
        QStringList esperadas;
        for (const Falta &f : todas)
            if (codigo == QLatin1String(f.item) && algum(db, f.sql))
                esperadas << QString::fromUtf8(f.nome);
        dialogos.shown.clear();
        try {
            gera();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "erro: " << e.what();
        }
        const QString mensagens = dialogos.texts().join(u'\n');
        if (!esperadas.isEmpty()) {
            EXPECT_FALSE(QFile::exists(caminho)) << esperadas.join(u',').toStdString();
            for (const QString &nome : esperadas)
                EXPECT_TRUE(mensagens.contains(nome + QStringLiteral(" não informad")))
                    << nome.toStdString() << " não nomeado em\n" << mensagens.toStdString();
            return false;
        }
        EXPECT_TRUE(QFile::exists(caminho)) << mensagens.toStdString();
        ++conferidos[codigo];
        return QFile::exists(caminho);
    }
};

TEST_P(ConciliacaoIN52, EveryLineOnceAndEveryAmountAsTheLedgerSays) {
    for (int i = 0; i < sementesPorShard(); ++i) {
        const unsigned semente = unsigned(GetParam() + i * kShards);
        SCOPED_TRACE(testing::Message() << "ano " << kAno << " semente " << semente);
        vesko::test::hostil::BancoHostil banco(kAno, semente);
        vesko::test::TestDatabase &db = banco.db();
        vesko::data::TFDConnection conexao{QStringLiteral("Conexao")};
        conexao.Params() = db.settings();
        conexao.Open();
        // The entity's runs (BO01 to BO04, CAM03) for entity 1 and consolidated, in turn.
        const QString entidade = semente % 4 < 2 ? QStringLiteral("1") : QString();
        QList<Falta> todas = faltas(entidade);
        todas << faltasRestos(true, entidade) << faltasRestos(false, entidade);

        // D002A: the revenues, then the deductions.
        if (executa(db, QStringLiteral("D002A"), todas, [&] { TDM_UD002A(conexao).imprimir(); })) {
            PorChave receitas, deducoes;
            for (const QStringList &l : doArquivo(ArquivoCSV, QStringLiteral("0.0.0.0.00.0.0|0|0,00"))) {
                ASSERT_EQ(l.size(), 3) << l.join(u'|').toStdString();
                (l[0].startsWith(u'9') ? deducoes : receitas)[l[0]].soma({c(l[2])});
            }
            confere(QStringLiteral("D002A receitas"), receitas, livroD002A(db, false));
            confere(QStringLiteral("D002A deduções"), deducoes, livroD002A(db, true));
        }
        // D002B: per unit and category.
        if (executa(db, QStringLiteral("D002B"), todas, [&] { TDM_UD002B(conexao).Imprimir(); })) {
            PorChave arquivo, livro;
            for (const QStringList &l : doArquivo(ArquivoCSV, QStringLiteral("0|0.0.00.00.00|0|0,00"))) {
                ASSERT_EQ(l.size(), 4) << l.join(u'|').toStdString();
                semBrancos(QStringLiteral("D002B"), l, {0, 1});
                arquivo[l[0].trimmed() + u'|' + l[1].trimmed()].soma({c(l[3])});
            }
            for (const QStringList &r : linhasDe(db, QString::fromLatin1(kD002B)))
                livro[r[0] + u'|' + r[1]].soma({c(r[2])});
            confere(QStringLiteral("D002B"), arquivo, livro);
        }
        // D006 and D011: per unit, function, subfunction, programme and project.
        PorChave programas;
        for (const QStringList &r : linhasDe(db, QString::fromLatin1(kProgramas)))
            programas[chavePrograma(r)].soma({c(r[5]), c(r[6]), c(r[7])});
        QMap<QString, qint64> empenhado;
        for (const QStringList &r : linhasDe(db, QString::fromLatin1(kEmpenhadoPorPrograma)))
            empenhado[chavePrograma(r)] += c(r[5]);
        if (executa(db, QStringLiteral("D006"), todas, [&] { TDM_UD006(conexao).Imprimir(); })) {
            PorChave arquivo, livro;
            for (const QStringList &l : doArquivo(ArquivoCSV, QStringLiteral("0|00|000|0000|0000|0|0,00"))) {
                ASSERT_EQ(l.size(), 7) << l.join(u'|').toStdString();
                semBrancos(QStringLiteral("D006"), l, {0, 1, 2, 3, 4});
                arquivo[chavePrograma(l)].soma({c(l[6])});
            }
            for (auto it = programas.cbegin(); it != programas.cend(); ++it)
                livro[it.key()].soma({it->valores[0]});
            confere(QStringLiteral("D006"), arquivo, livro);
        }
        if (executa(db, QStringLiteral("D011"), todas, [&] { TDM_UD011(conexao).Imprimir(); })) {
            PorChave arquivo, livro;
            for (const QStringList &l : doArquivo(ArquivoCSV, QStringLiteral("0|00|000|0000|0000|0|0,00|0,00|0,00"))) {
                ASSERT_EQ(l.size(), 9) << l.join(u'|').toStdString();
                semBrancos(QStringLiteral("D011"), l, {0, 1, 2, 3, 4});
                arquivo[chavePrograma(l)].soma({c(l[6]), c(l[7]), c(l[8])});
            }
            for (auto it = programas.cbegin(); it != programas.cend(); ++it)
                livro[it.key()].soma({it->valores[1], it->valores[2], empenhado.value(it.key())});
            confere(QStringLiteral("D011"), arquivo, livro);
        }
        // CAM02: one line per agreement of type 2 between two registered parties.
        if (executa(db, QStringLiteral("CAM02"), todas, [&] { TDM_CAM02(conexao).Imprimir(); })) {
            PorChave arquivo, livro;
            for (const QStringList &l : doArquivo(
                     ArquivoCSV, QStringLiteral("00000000000000|00000000000000|02/01/2017|0,00|0|02/01/2017|02/01/2017|0"))) {
                ASSERT_EQ(l.size(), 8) << l.join(u'|').toStdString();
                EXPECT_EQ(l[2], l[5]);
                arquivo[QStringList{l[0], l[1], l[2], l[6], l[7]}.join(u'|')].soma({c(l[3])});
            }
            for (const QStringList &r : linhasDe(db, QStringLiteral(
                     "SELECT C.INSMF, F.INSMF, A.DATA, A.DTVENC, A.VALOR, CASE WHEN EXISTS (SELECT 1 FROM DESPES E "
                     "JOIN DESPESPRESTACAO P ON P.PKEMP = E.PKEMP WHERE E.CONVENIO = A.CONVENIO) THEN 'S' ELSE 'N' END "
                     "FROM CADCONV A JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA JOIN DESFOR C ON C.CODIF = A.CODIF_CONC "
                     "JOIN DESFOR F ON F.CODIF = A.CODIF WHERE A.TIPO = '2'"))) {
                auto cnpj = [](QString t) { return nulo(t).remove(u'.').remove(u'-').remove(u'/'); };
                const QString concedente = nulo(r[0]).trimmed().isEmpty() ? QStringLiteral("00000000000000") : cnpj(r[0]);
                auto data = [](const QString &t) { return QDate::fromString(t.left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")); };
                const QString situacao = r[5] == QLatin1String("S") ? QStringLiteral("Prestação de Zadiva Aprovada")
                                                                    : QStringLiteral("Em Execução");
                livro[QStringList{concedente, cnpj(r[1]), data(r[2]), data(r[3]), situacao}.join(u'|')].soma({c(r[4])});
            }
            for (auto it = livro.cbegin(); it != livro.cend(); ++it)
                EXPECT_EQ(arquivo.value(it.key()).linhas, it->linhas) << "CAM02 convênios de " << it.key().toStdString();
            confere(QStringLiteral("CAM02"), arquivo, livro, false);
        }
        // CAM03: per decree, day and kind of credit, the credits posted; each line's appropriation
        // before it is the entity's allocations plus the credits of the lines above.
        if (executa(db, QStringLiteral("CAM03"), todas, [&] { TDM_DMT3_52(conexao).Imprime(entidade, {}, {}); })) {
            PorChave arquivo, livro;
            const QString e = entidade.isEmpty() ? QString() : QStringLiteral(" WHERE D.EMPRESA = %1").arg(entidade);
            qint64 saldo = c(db.rows(QStringLiteral("SELECT SUM(D.DOTAC) FROM DESDIS D%1").arg(e)).value(0));
            for (const QStringList &l : doArquivo(ArquivoCSV, QString())) {
                ASSERT_EQ(l.size(), 6) << l.join(u'|').toStdString();
                EXPECT_EQ(l[0], QStringLiteral("Decreto"));
                EXPECT_EQ(c(l[5]), saldo) << "CAM03 dotação antes do crédito: " << l.join(u'|').toStdString();
                saldo += c(l[4]);
                arquivo[QStringList{l[1], l[2].left(10), l[3]}.join(u'|')].soma({c(l[4])});
            }
            for (const QStringList &r : linhasDe(db, QStringLiteral(
                     "SELECT TRIM(A.DECRETO), A.DTLAN, TRIM(CASE WHEN A.IE = 1 THEN 'suplementar por anulacao' WHEN A.IE = 2 "
                     "THEN 'Suplementar por excesso de arrecadacao' WHEN A.IE = 3 THEN 'Suplementar por superavit "
                     "financeiro' WHEN D.DOTAC = 0 AND D.CREDITO = 'ES' THEN 'Especial' WHEN D.DOTAC = 0 AND "
                     "D.CREDITO = 'EX' THEN 'Extraordinario' ELSE '' END), SUM(A.VALOR) FROM DESALD A JOIN DESDIS D "
                     "ON D.FICHA = A.FICHA WHERE A.VALOR > 0%1 GROUP BY 1, 2, 3")
                     .arg(entidade.isEmpty() ? QString() : QStringLiteral(" AND D.EMPRESA = %1").arg(entidade))))
                livro[QStringList{r[0], QDate::fromString(r[1].left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")), r[2]}
                          .join(u'|')]
                    .soma({c(r[3])});
            confere(QStringLiteral("CAM03"), arquivo, livro, false);
        }
        // CAM06: one line per advance, its committed value.
        if (executa(db, QStringLiteral("CAM06"), todas, [&] { TDM_CAM06(conexao).Imprimir(); })) {
            PorChave arquivo, livro;
            for (const QStringList &l : doArquivo(ArquivoCSV, QStringLiteral("0|00000000000|0|02/01/2020|0,00|0|02/01/2020|0"))) {
                ASSERT_EQ(l.size(), 8) << l.join(u'|').toStdString();
                EXPECT_EQ(l[1], soDigitos(l[1])) << l.join(u'|').toStdString();
                arquivo[l[0]].soma({c(l[4])});
            }
            for (const QStringList &r : linhasDe(db, QStringLiteral(
                     "SELECT D.EMPRESA || '-' || P.NEMPG, P.VADEM FROM DESPES P JOIN DESFOR F ON F.CODIF = P.CODIF "
                     "JOIN DESDIS D ON D.FICHA = P.FICHA JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                     "WHERE P.TPEM = 'AD' AND P.REFORCO IS DISTINCT FROM 'S'")))
                livro[r[0]].soma({c(r[1])});
            confere(QStringLiteral("CAM06"), arquivo, livro);
        }
        // BO01: per level of the revenue natures (but the "95" ones), the forecast and the year's
        // receipts of the allocations.
        const int opcao = entidade.isEmpty() ? 1 : 0;
        const QDate ini(kAno, 1, 1), fim(kAno, 12, 31);
        auto bo = [&](QuadroBO q) {
            TDM_UBO dm(q, conexao);
            dm.CodEnt = entidade;
            dm.Imprimir(ini, fim, opcao);
        };
        if (executa(db, QStringLiteral("BO01"), todas, [&] { bo(QuadroBO::BO01); })) {
            PorChave arquivo, livro;
            for (const QStringList &l : doArquivo(ArquivoCSV, QStringLiteral("0.0.0.0.00.0.0|0|0,00|0,00|0,00"))) {
                ASSERT_EQ(l.size(), 5) << l.join(u'|').toStdString();
                arquivo[l[0]].soma({c(l[2]), c(l[3]), c(l[4])});
            }
            for (const QStringList &r : linhasDe(db, QStringLiteral(
                     "SELECT D.CODRE, D.ORCADA, (SELECT SUM(E.VAREC) FROM RECEIT E WHERE E.FICHA = D.FICHA AND "
                     "E.DTLAN >= %1 AND E.DTLAN < %2) FROM RECDIS D WHERE D.EXTRA IS DISTINCT FROM 'S'%3")
                     .arg(kAnoInteiro, kDepoisDoAno,
                          entidade.isEmpty() ? QString() : QStringLiteral(" AND D.EMPRESA = %1").arg(entidade)))) {
                const QString d = soDigitos(r[0]);
                for (int n : {1, 2, 3, 4, 6, 7, 8})
                    if (d.size() >= n && !d.left(n).startsWith(QStringLiteral("95"))) {
                        Figura &f = livro[corte(d.left(n))];
                        f.soma({c(r[1]), c(r[1]), c(r[2])});
                        f.linhas = 1;
                    }
            }
            confere(QStringLiteral("BO01"), arquivo, livro);
        }
        // BO02: per budget category.
        if (executa(db, QStringLiteral("BO02"), todas, [&] { bo(QuadroBO::BO02); })) {
            PorChave arquivo, livro;
            for (const QStringList &l : doArquivo(ArquivoCSV, QStringLiteral("0.0.0.0.00.0.0|0|0,00|0,00|0,00|0,00|0,00"))) {
                ASSERT_EQ(l.size(), 7) << l.join(u'|').toStdString();
                arquivo[l[0]].soma({c(l[2]), c(l[3]), c(l[4]), c(l[5]), c(l[6])});
            }
            for (const QStringList &r : linhasDe(db, livroBO02Sql(entidade)))
                livro[corte(soDigitos(r[0]))].soma({c(r[1]), c(r[1]) + c(r[2]), c(r[3]), c(r[4]), c(r[5])});
            confere(QStringLiteral("BO02"), arquivo, livro);
        }
        // BO03 and BO04: per remainders' category with any value, each value as a positive amount.
        for (const bool bo03 : {true, false}) {
            const QString codigo = bo03 ? QStringLiteral("BO03") : QStringLiteral("BO04");
            if (!executa(db, codigo, todas, [&] { bo(bo03 ? QuadroBO::BO03 : QuadroBO::BO04); }))
                continue;
            PorChave arquivo, livro;
            for (const QStringList &l : doArquivo(ArquivoCSV, bo03 ? QStringLiteral("0.0.00.00.00|0|0,00|0,00|0,00|0,00|0,00")
                                                                    : QStringLiteral("0.0.00.00.00|0|0,00|0,00|0,00|0,00"))) {
                ASSERT_EQ(l.size(), bo03 ? 7 : 6) << l.join(u'|').toStdString();
                QList<qint64> v;
                for (int i = 2; i < l.size(); ++i)
                    v << c(l[i]);
                arquivo[l[0]].soma(v);
            }
            for (const QStringList &r : linhasDe(db, livroRestosSql(bo03, entidade))) {
                QList<qint64> v;
                bool algumValor = false;
                for (int i = 1; i < r.size(); ++i) {
                    v << qAbs(c(r[i]));
                    algumValor |= c(r[i]) != 0;
                }
                if (algumValor)
                    livro[r[0]].soma(v);
            }
            confere(codigo, arquivo, livro);
        }
        conexao.Close();
    }
    // The odd seeds mostly keep files back; the even ones must write and compare every item.
    for (const char *codigo : {"D002A", "D002B", "D006", "D011", "CAM02", "CAM03", "CAM06", "BO01", "BO02", "BO03", "BO04"})
        EXPECT_GE(conferidos.value(QString::fromLatin1(codigo)), sementesPorShard() / 2 - 1) << codigo << " pouco conferido";
}

INSTANTIATE_TEST_SUITE_P(Sementes, ConciliacaoIN52, testing::Range(0, kShards));

} // namespace
