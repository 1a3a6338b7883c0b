/*
 * Writes the budget changes of a period. Seleciona opens the year's query in CdsAux, and
 * GravaRegistro turns its current row into named elements, handed to GravaElementos with the
 * year's order list. 2022 takes its own path, one record per movement; the other years sum the
 * changes that share a classification, act and type. The change type is decided in SQL from 2024,
 * and in C++ before that, from columns the queries keep for it, so a query and its type rule must
 * change together.
 */
#include "sinc/layouts/planning/GeraAtualizacaoOrcamentaria.h"

#include "core/modules/funcoes.h"
#include "sinc/writer/SincFilhos.h"
#include "sinc/writer/SincFormatos.h"
#include "sinc/writer/SincWriterShell.h"

namespace {

// In alphabetical order, unlike the two lists below, which hold the same thirteen names in other
// orders. The names are also the keys under which the record's elements are filled, so a rename
// must be made in both places.
const QStringList kOrdem2025 = {"cnpj_ug",       "cod_acao",      "cod_funcao",     "cod_natureza_despesa",
                                "cod_programa",  "cod_subfuncao", "cod_uo",         "data_ato",
                                "fonte_recurso", "numero_ato",    "tipo_alteracao", "tipo_ato",
                                "valor"};
const QStringList kOrdem2024 = {"cnpj_ug",
                                "cod_uo",
                                "cod_funcao",
                                "cod_subfuncao",
                                "cod_programa",
                                "cod_acao",
                                "cod_natureza_despesa",
                                "fonte_recurso",
                                "tipo_ato",
                                "numero_ato",
                                "data_ato",
                                "tipo_alteracao",
                                "valor"};
// Serves 2022 as well, through GravaRegistro2022. The act comes before the nature and the source
// here, after them in 2024.
const QStringList kOrdem2023 = {
    "cnpj_ug",  "cod_uo",     "cod_funcao", "cod_subfuncao",  "cod_programa",         "cod_acao",
    "tipo_ato", "numero_ato", "data_ato",   "tipo_alteracao", "cod_natureza_despesa", "fonte_recurso",
    "valor"};

// The court's change types (01 by surplus, 02 extraordinary, 03 special, 04 supplementary, 11
// reduction, 12/13 transfer out/in, 15 transposition), decided per change row. An allocation counts
// as budgeted when it has an appropriation, or none under an ordinary credit; a NULL DOTAC is
// neither budgeted nor zero.
const char *const kOrcado = "(D.DOTAC <> 0 OR (D.DOTAC = 0 AND D.CREDITO = 'OR'))";
const char *const kEspecial = "(D.DOTAC = 0 AND D.CREDITO = 'ES')";

// Builds one SQL CASE for a change row, used from 2024. The first WHEN that holds wins, so the
// order of the pieces matters. With DOTAC 1000, IE 2 and VALOR 500 the kOrcado test answers '03'.
QString tipoAlteracao(int ano) {
    QString c = QStringLiteral("CASE");
    // Both kinds of allocation map IE to the same types: 3 to 02, 2 to 03, 1 to 04, 4 to 01. The
    // first pair is spelled out because a bare brace list would give the loop no type to deduce.
    for (const char *credito : {kOrcado, kEspecial})
        for (const auto &[ie, tipo] : {std::pair{3, "02"}, {2, "03"}, {1, "04"}, {4, "01"}})
            c += QStringLiteral(" WHEN %1 AND A.VALOR > 0 AND A.IE = %2 THEN '%3'")
                     .arg(QLatin1String(credito))
                     .arg(ie)
                     .arg(QLatin1String(tipo));
    // A reduction is recognised by sign and IE alone, so it holds for a NULL DOTAC too. The
    // extraordinary credit needs IE 3 and a positive amount here, which TipoAlteracao2023 does not
    // ask.
    c += QStringLiteral(" WHEN A.VALOR < 0 AND A.IE IN (1, 2, 3, 4) THEN '11'"
                        " WHEN D.DOTAC = 0 AND D.CREDITO = 'EX' AND A.VALOR > 0 AND A.IE = 3 THEN '01'");
    // From 2025 IE 9 is split by sign: -200 is '12', 200 is '13'. In 2024 both signs stay '15', as
    // IE 8 does.
    if (ano >= 2025)
        c += QStringLiteral(" WHEN A.IE = 8 THEN '15'"
                            " WHEN A.IE = 9 AND A.VALOR < 0 THEN '12'"
                            " WHEN A.IE = 9 AND A.VALOR > 0 THEN '13'");
    else
        c += QStringLiteral(" WHEN A.IE IN (8, 9) THEN '15'");
    // The ELSE keeps the column from being NULL: a change without amount under IE 1, for instance,
    // ends as '11'.
    return c + QStringLiteral(" ELSE '11' END");
}

// The act of a budget change, read by its number: an act stored twice is read once, its first row.
QString decretoDaAlteracao() {
    // Finds the act by A.DECRETO, for the years whose query does not join by key; from 2025 sql()
    // joins CADDECRETO through A.FK_DECRETO instead.
    return sincfilhos::PrimeiraQue(QStringLiteral("CADDECRETO"), QStringLiteral("R"), QStringLiteral("PK_CADDECRETO"),
                                   QStringLiteral("%1.DECRETO = A.DECRETO"), true);
}

// The court's kind of act: "2" a decree ('D'), "3" an ordinance ('P'), "4" any other; an act whose
// kind the suite lacks has none (the element is named).
const char *const kTipoAto = "CASE WHEN R.DECRETOTIPO = 'D' THEN '2' WHEN R.DECRETOTIPO = 'P' THEN '3'"
                             " WHEN COALESCE(R.DECRETOTIPO, '') = '' THEN NULL ELSE '4' END";

// A change reaches its file even when its ficha, its act or the ficha's entity is missing: the record
// names what is missing (the change belongs to no entity then, and so to every run's file).
QString semCadastro(const QString &entidade = QStringLiteral("E.EMPRESA")) {
    // Works only in a query that has the aliases A, D and R, with D and R joined by LEFT JOIN so
    // that their keys are NULL when nothing matches. The entity's column is a parameter because
    // the 2021 query has no alias E.
    return sincfilhos::SemCadastro({{QStringLiteral("D.PK_DESDIS"), QStringLiteral("'ficha ' || A.FICHA")},
                                    {QStringLiteral("R.PK_CADDECRETO"), QStringLiteral("'ato ' || A.DECRETO")},
                                    {entidade, QStringLiteral("'entidade da ficha ' || D.FICHA")}});
}

// Records by CNPJ, unit, function, subfunction, programme, action, act, nature, source and change
// type.
QString sql(int ano, const QString &filtroEntidades) {
    // From 2025 the ficha, unit and act are reached by foreign key, before that by their codes.
    const bool chaves = ano >= 2025;
    const QString juncoes =
        chaves ? QStringLiteral(" LEFT JOIN DESDIS D ON D.PK_DESDIS = A.FK_DESDIS"
                                " LEFT JOIN TABUNIDADE T ON T.PK_TABUNIDADE = D.FK_TABUNIDADE"
                                " LEFT JOIN CADDECRETO R ON R.PK_CADDECRETO = A.FK_DECRETO"
                                " LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA")
               // A ficha, a unit or a decree stored twice under its code is read once: its changes are
               // not doubled.
               : sincfilhos::FichaDaDespesa(QStringLiteral("D"), QStringLiteral("A.FICHA"), true) +
                     sincfilhos::UnidadeDe(QStringLiteral("T"), QStringLiteral("D"), true) + decretoDaAlteracao() +
                     QStringLiteral(" LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA") +
                     sincfilhos::InstalacaoDoBanco(QStringLiteral("C"), QStringLiteral("D.DB"));
    // Alias C exists only in the joins used before 2025, so an expression that reads C.CGC must
    // stay within those years.
    const QString cnpj = ano <= 2023 ? sincfilhos::CnpjPeloTipo(QStringLiteral("E"), QStringLiteral("C.CGC"))
                                     : QStringLiteral("E.CGC");
    // From 2024 the source is FONTE_STN without its dots: a stored '1.500' becomes '1500'.
    const QString fonte = ano <= 2023 ? sincfilhos::CodigoDePartes({QStringLiteral("D.FONINDUSO"), QStringLiteral("D.FONGRUPO")})
                                      : QStringLiteral("REPLACE(D.FONTE_STN, '.', '')");
    // 2023 groups by the allocation's credit and the change's IE and decides the type afterwards;
    // 2024 groups by the credit too.
    QString extras;
    // Extra columns come in two forms: `extras` for the inner SELECT, with table aliases, and
    // `grupoExtras` for the outer SELECT and GROUP BY, which see only the inner names. Each starts
    // with a comma because it is appended to a list.
    QString grupoExtras;
    if (ano <= 2023) {
        // The outer query sums DOTAC over the change rows, so an allocation of 1000 with two
        // changes arrives as 2000. TipoAlteracao2023 only asks whether it is NULL, zero or
        // something else.
        extras = QStringLiteral(", D.CREDITO, A.IE, D.DOTAC");
        grupoExtras = QStringLiteral(", CREDITO, IE");
    } else {
        // From 2024 the name IE carries the finished change type, such as '04', and no longer the
        // stored A.IE. GravaRegistro relies on this when it copies IE into the record.
        extras = QStringLiteral(", %1 AS IE").arg(tipoAlteracao(ano));
        // With CREDITO in the 2024 key, changes of 100 under 'OR' and 50 under 'ES' with the same
        // type stay two records; in 2025 they become one of 150.
        grupoExtras = ano == 2024 ? QStringLiteral(", CREDITO, IE") : QStringLiteral(", IE");
        if (ano == 2024)
            extras += QStringLiteral(", D.CREDITO");
    }
    // One list for SELECT, GROUP BY and ORDER BY, so the three cannot drift apart.
    const QString chave =
        QStringLiteral("CNPJUG, CODUO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, TIPOATO, NUMATO, DATAATO,"
                       " CATEGORIA, FONTE");
    // The first arg call fills %1 to %9 and the second %10 to %12, so no text inserted by the
    // first may contain a place marker. The entity filter follows 1 = 1 and must be empty or begin
    // with AND. From 2025 HAVING drops groups that cancel out: IE 8 changes of 500 and -500 share
    // type 15 and leave no record, nor does a group with no amount at all.
    return QStringLiteral(
               "SELECT %1%2,%3 SUM(VALOR) AS VALOR, MAX(SEMCADASTRO) AS SEMCADASTRO FROM ("
               " SELECT %4 AS CNPJUG, D.CODLO AS CODUO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV,"
               "  %11 AS TIPOATO,"
               "  R.DECRETONUM AS NUMATO, R.DTLAN AS DATAATO,"
               "  %10 AS CATEGORIA, %5 AS FONTE%6, A.VALOR, %12 AS SEMCADASTRO"
               "  FROM DESALD A%7"
               "  WHERE (D.EMPRESA IS NULL OR (1 = 1%8)) AND A.DTLAN BETWEEN :INICIO AND :FIM) Q"
               " GROUP BY %1%2%9 ORDER BY %1%2")
        .arg(chave, grupoExtras, ano <= 2023 ? QStringLiteral(" SUM(DOTAC) AS DOTAC,") : QString(), cnpj,
             fonte, extras, juncoes, filtroEntidades,
             ano >= 2025 ? QStringLiteral(" HAVING SUM(VALOR) <> 0") : QString())
        .arg(sincfilhos::CodigoDePartes({QStringLiteral("D.CATEGORIA"), QStringLiteral("D.GRUPO"), QStringLiteral("D.MODALIDADE")}),
             QLatin1String(kTipoAto), semCadastro());
}

// 2022: one record per movement of the period, with the counts its change type needs. Records by
// entity, date, line and movement.
QString sql2022(const QString &filtroEntidades, bool ano2021) {
    // 2021 names the organ and the unit by the court's codes and the source by its one column; the
    // entity and the line's local code name an organ or unit without court code to the user.
    const QString unidade = ano2021
                                ? QStringLiteral("G.CODAUDESP AS CODUG, T.CODAUDESP AS CODUO, D.EMPRESA,"
                                                 " D.PODER || D.ORGAO || D.UNIDADE AS CODLOCAL")
                                : (sincfilhos::CnpjPeloTipo(QStringLiteral("E"), QStringLiteral("C.CGC")) +
                                   QStringLiteral(" AS CNPJUG, %1 AS CODUO"))
                                      .arg(sincfilhos::CodigoDePartes({QStringLiteral("D.PODER"), QStringLiteral("D.ORGAO")}));
    const QString fonte = ano2021 ? QStringLiteral("D.FONRO")
                                  : sincfilhos::CodigoDePartes({QStringLiteral("D.FONINDUSO"), QStringLiteral("D.FONGRUPO")});
    // The 2021 form joins neither TABEMPRESA nor CADCLI, so nothing in it may use E or C. For 2022
    // FIRST 1 keeps the installation join from repeating each movement once per CADCLI row.
    const QString juncao =
        ano2021 ? sincfilhos::OrgaoPorCodigo(QStringLiteral("G"), QStringLiteral("D.PODER"), QStringLiteral("D.ORGAO"), true)
                : QStringLiteral(" LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA"
                                 " LEFT JOIN (SELECT FIRST 1 CGC FROM CADCLI ORDER BY PK_CADCLI) C"
                                 " ON 1 = 1");
    // M gives one row per ficha, so it multiplies no movement. It counts from the first movement
    // on record, not from :INICIO: with numbered movements on 10 January and 28 February and :FIM
    // on 28 February, ATEFIM is 2 and ANTESFIM 1. A ficha absent from M gets 0 for both. All nine
    // texts go in with a single arg call, so markers may appear in any order.
    return QStringLiteral(
               "SELECT %2, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV,"
               " %8 AS TIPOATO,"
               " R.DECRETONUM AS NUMATO, R.DTLAN AS DATAATO,"
               " %7 AS CATEGORIA, %9 AS SEMCADASTRO,"
               " %3 AS FONTE, D.DOTAC, D.CREDITO, A.IE, A.VALOR, A.FICHA, A.NLANC,"
               " COALESCE(M.ATEFIM, 0) AS ATEFIM, COALESCE(M.ANTESFIM, 0) AS ANTESFIM"
               " FROM DESALD A%5%6"
               "%4"
               " LEFT JOIN (SELECT B.FICHA, COUNT(*) AS ATEFIM,"
               "  SUM(CASE WHEN B.DTLAN < :FIM THEN 1 ELSE 0 END) AS ANTESFIM"
               "  FROM DESALD B WHERE B.NLANC IS NOT NULL AND B.DTLAN <= :FIM GROUP BY B.FICHA) M"
               "  ON M.FICHA = A.FICHA"
               " WHERE (D.EMPRESA IS NULL OR (1 = 1%1)) AND A.DTLAN BETWEEN :INICIO AND :FIM"
               " ORDER BY D.EMPRESA, A.DTLAN, A.FICHA, A.NLANC, A.PK_DESALD")
        .arg(filtroEntidades, unidade, fonte, juncao,
             sincfilhos::FichaDaDespesa(QStringLiteral("D"), QStringLiteral("A.FICHA"), true),
             sincfilhos::UnidadeDe(QStringLiteral("T"), QStringLiteral("D"), true) + decretoDaAlteracao(),
             sincfilhos::CodigoDePartes({QStringLiteral("D.CATEGORIA"), QStringLiteral("D.GRUPO"),
                                         QStringLiteral("D.MODALIDADE"), QStringLiteral("D.ELEMENTO")}),
             QLatin1String(kTipoAto), semCadastro(ano2021 ? QStringLiteral("D.EMPRESA") : QStringLiteral("E.EMPRESA")));
}

// NULL equals no number, which keeps a missing DOTAC apart from a zero one in both type rules.
bool igual(const vesko::db::Value &v, int n) {
    return !v.isNull() && v.toCurrency() == vesko::Currency::fromInt(n);
}

} // namespace

QString GeraAtualizacaoOrcamentaria::Selecao2022(const QString &filtroEntidades, bool ano2021) {
    return sql2022(filtroEntidades, ano2021);
}

// Follows the order of the CASE in tipoAlteracao, but on a summed row: DOTAC 0, credit 'ES', IE 2
// and VALOR 300 give "03".
QString GeraAtualizacaoOrcamentaria::TipoAlteracao2023(const vesko::db::Value &dotac, const QString &credito,
                                                       const vesko::db::Value &ie,
                                                       const vesko::db::Value &valor) {
    const bool zero = igual(dotac, 0);
    const bool orcado = (!dotac.isNull() && !zero) || (zero && credito == u"OR");
    const bool especial = zero && credito == u"ES";
    const vesko::Currency v = valor.toCurrency();
    // A missing or zero amount is neither positive nor negative, so it skips the sign tests and is
    // typed by credit or IE alone.
    const bool positivo = !valor.isNull() && v > vesko::Currency();
    const bool negativo = !valor.isNull() && v < vesko::Currency();
    // -1 stands for a NULL IE and matches none of the types tested below.
    const int tipo = ie.isNull() ? -1 : int(ie.toInt64());
    if ((orcado || especial) && positivo) {
        switch (tipo) {
        case 3:
            return QStringLiteral("02");
        case 2:
            return QStringLiteral("03");
        case 1:
            return QStringLiteral("04");
        case 4:
            return QStringLiteral("01");
        default:
            break;
        }
    }
    // Must come before the 'EX' test: a reduction of an extraordinary credit without appropriation
    // is "11", not "01".
    if (negativo && tipo >= 1 && tipo <= 4)
        return QStringLiteral("11");
    // This year's writer takes an extraordinary credit without appropriation as by surplus,
    // whatever the change.
    if (zero && credito == u"EX")
        return QStringLiteral("01");
    if (tipo == 8 || tipo == 9)
        return QStringLiteral("15");
    return QStringLiteral("11");
}

// Tests run from the most specific to the least, and the first that holds answers. Unlike the 2023
// rule it tells the opening of a special credit from its reinforcement, by the two counts of
// Selecao2022.
QString GeraAtualizacaoOrcamentaria::TipoAlteracao2022(const vesko::db::Value &dotac, const QString &credito,
                                                       const vesko::db::Value &ie,
                                                       const vesko::db::Value &valor, int ateFim,
                                                       int antesFim) {
    const bool zero = igual(dotac, 0);
    const bool ordinaria = (!dotac.isNull() && !zero) || (zero && credito == u"OR");
    const bool especial = zero && credito == u"ES";
    const vesko::Currency v = valor.toCurrency();
    const bool positivo = !valor.isNull() && v > vesko::Currency();
    const bool negativo = !valor.isNull() && v < vesko::Currency();
    const int tipo = ie.isNull() ? -1 : int(ie.toInt64());
    if ((ordinaria || especial) && positivo && tipo >= 1 && tipo <= 4) {
        // A special credit opened in the period is reported as opened; reinforced after an earlier
        // movement, as an ordinary line's.
        const bool anterior = (tipo == 4 ? antesFim : ateFim) >= 1;
        struct Par {
            const char *ordinaria;
            const char *abertura;
        };
        // Indexed by IE - 1, so the rows must stay in the order IE 1, 2, 3, 4; the condition above
        // keeps the index within 0 to 3.
        static const Par pares[] = {{"04", "08"}, {"03", "09"}, {"02", "07"}, {"01", "06"}};
        const Par &par = pares[tipo - 1];
        // For a special credit with IE 4, antesFim 0 gives "06" and antesFim 1 gives "01". An
        // ordinary line takes the first code whatever the counts.
        return QLatin1String(ordinaria || anterior ? par.ordinaria : par.abertura);
    }
    if (negativo && tipo >= 1 && tipo <= 4)
        return QStringLiteral("11");
    // Stands before the IE 8 and 9 test, so a transposition on such a credit is "10", not "15".
    if (zero && credito == u"EX")
        return QStringLiteral("10");
    if (tipo == 8 || tipo == 9)
        return QStringLiteral("15");
    // No rule matched, for instance a positive IE 1 change whose DOTAC is NULL: the type stays
    // empty, where the 2023 rule answers "11".
    return QString();
}

void GeraAtualizacaoOrcamentaria::VerificaValor2022(SincWriterShell &shell, const SincConsulta &q) {
    // Only a NULL amount is reported; a stored zero passes.
    if (q.nulo(u"VALOR")) {
        // Without an amount the court cannot take the change; the record is written with 0.00 so the
        // file stays complete, and the user is told which movement to fix.
        shell.AdicionaErro(9, QStringLiteral("ATUALIZACAO ORCAMENTARIA"),
                           QStringLiteral("Ficha: ") + q.texto(u"FICHA") + QStringLiteral(" - Lanc: ") +
                               q.texto(u"NLANC"),
                           QStringLiteral("VALOR DA ALTERACAO ORCAMENTARIA NAO INFORMADO"),
                           QStringLiteral("INFORME O VALOR DO LANCAMENTO NO MODULO ZADIVA, MENU DESPESA, "
                                          "ALTERACOES ORCAMENTARIAS"));
        shell.RejeitaArquivo();
    }
}

void GeraAtualizacaoOrcamentaria::GravaRegistro2022(SincWriterShell &shell) {
    const SincConsulta &q = CdsAux();
    // Does not stop the record: the elements below are still filled and written after a rejection.
    VerificaValor2022(shell, q);
    ElementosRegistro v;
    Classificacao(q, v, 4);
    v["data_ato"] = SincFormato::data(q.data(u"DATAATO"));
    v["fonte_recurso"] = q.texto(u"FONTE");
    v["numero_ato"] = q.texto(u"NUMATO");
    v["tipo_alteracao"] = TipoAlteracao2022(q.campo(u"DOTAC"), q.texto(u"CREDITO"), q.campo(u"IE"),
                                            q.campo(u"VALOR"), int(q.campo(u"ATEFIM").toInt64()),
                                            int(q.campo(u"ANTESFIM").toInt64()));
    v["tipo_ato"] = q.texto(u"TIPOATO");
    // The sign is dropped: a reduction of -500 is written as 500, and only its type "11" tells
    // that it reduces.
    v["valor"] = SincFormato::valorAbsoluto(q.valor(u"VALOR"));
    GravaElementos(shell, QStringLiteral("atualizacao_orcamentaria"), kOrdem2023, v);
}

SincSelection &GeraAtualizacaoOrcamentaria::Seleciona(SincWriterShell &shell) {
    SincParametros p;
    p.periodo(shell.run());
    QString filtro;
    // A consolidated run leaves the filter empty and so reads every entity. Otherwise changes
    // without an entity still pass, by the D.EMPRESA IS NULL test in the queries.
    if (!shell.run().consolidado)
        filtro = QStringLiteral(" AND D.EMPRESA IN %1").arg(p.entidades(shell.run()));
    CdsAux().Abre(ano() == 2022 ? sql2022(filtro, false) : sql(ano(), filtro), p);
    return CdsAux();
}

void GeraAtualizacaoOrcamentaria::GravaRegistro(SincWriterShell &shell) {
    if (ano() == 2022)
        return GravaRegistro2022(shell);
    const SincConsulta &q = CdsAux();
    ElementosRegistro v;
    Classificacao(q, v);
    v["data_ato"] = SincFormato::data(q.data(u"DATAATO"));
    v["fonte_recurso"] = q.texto(u"FONTE");
    v["numero_ato"] = q.texto(u"NUMATO");
    // Up to 2023 IE is the stored code and the type is worked out here; from 2024 the query has
    // already put the type in that column.
    v["tipo_alteracao"] = ano() <= 2023 ? TipoAlteracao2023(q.campo(u"DOTAC"), q.texto(u"CREDITO"),
                                                            q.campo(u"IE"), q.campo(u"VALOR"))
                                        : q.texto(u"IE");
    v["tipo_ato"] = q.texto(u"TIPOATO");
    v["valor"] = SincFormato::valorAbsoluto(q.valor(u"VALOR"));
    const QStringList &ordem = ano() >= 2025 ? kOrdem2025 : ano() == 2024 ? kOrdem2024 : kOrdem2023;
    // Only the record's element name changes in 2025; the root from Raiz is the same for all
    // years.
    GravaElementos(shell,
                   ano() >= 2025 ? QStringLiteral("atualizacoes_orcamentaria")
                                 : QStringLiteral("atualizacao_orcamentaria"),
                   ordem, v);
}
