/*
 * Builds the SQL conditions that restrict a query by source of funds or by expense nature, as the
 * entity's state and fiscal year require. The source filters take their text from tables: a row is
 * chosen by category, state, aliases given and sometimes year, then its placeholders are replaced
 * by the caller's table aliases. Three of them share one option mechanism, which returns a single
 * category, joins the ticked ones with OR, or fills a check list and returns no condition. The
 * nature filter instead asks the catalogue loaded in the engine for the deepest known prefix and
 * matches it with LIKE. An empty result means that there is no condition to add.
 */
#include "pcasp/fragments/FiltrosFonte.h"

#include "pcasp/TPCASP.h"
#include "pcasp/fragments/tables/Tabelas.h"
#include "platform/data/TClientDataSet.h"
#include "platform/sys/Convert.h"

#include <QStringList>

#include <cstring>
#include <functional>
#include <optional>

namespace pcasp {

namespace {

using tabelas::TabelaFiltroFonteAplicacao;
using tabelas::TabelaFiltroFonteCategoria;
using tabelas::TabelaFiltroFonteEmendas;
using tabelas::TabelaFiltroRecursosLivres;

// An alias made only of spaces counts as not given.
bool preenchido(const QString &alias) {
    return !alias.trimmed().isEmpty();
}

// The states are separated by "|" and compared whole: "SP|GO" has "GO" but not "G". A null list
// names no state, so callers must test for null themselves when it marks a default row.
bool listaTem(const char *estados, const QString &estado) {
    return estados && QString::fromLatin1(estados).split(u'|').contains(estado);
}

QString comAliases(const char *texto, const QString &a, const QString &b = {}) {
    return QString::fromUtf8(texto).replace(QLatin1String("<A>"), a).replace(QLatin1String("<B>"), b);
}

// Filters with one alias pass b as false, so rows asking for the second alias or for both can't
// match there, and AliasSoPrimeiro acts like AliasPreenchido.
bool aliasConfere(CondicaoAlias condicao, bool a, bool b) {
    switch (condicao) {
    case AliasQualquer:
        return true;
    case AliasPreenchido:
        return a;
    case AliasVazio:
        return !a;
    case AliasAmbos:
        return a && b;
    case AliasSoPrimeiro:
        return a && !b;
    case AliasSoSegundo:
        return !a && b;
    case AliasSegundo:
        return b;
    }
    // A condition outside the enumeration matches nothing, so its row is skipped.
    return false;
}

// The row of a category for the state, the aliases given and the fiscal year; the year is read only
// when a row of the state and aliases depends on it.
const LinhaFiltro *escolhe(const TabelaFiltros &t, int categoria, const QString &estado, bool a, bool b,
                           const QString &exercicio) {
    // Set when some row of the category names the state, whatever that row's aliases or years. The
    // default rows, those without a state list, are then closed to this state: if its own rows
    // don't fit the year, the answer is no row rather than the default.
    bool nomeado = false;
    for (int i = 0; i < t.nLinhas; ++i)
        nomeado = nomeado || (t.linhas[i].categoria == categoria && listaTem(t.linhas[i].estados, estado));
    // Converted at most once per call, then reused for the remaining rows.
    std::optional<int> ano;
    for (int i = 0; i < t.nLinhas; ++i) {
        const LinhaFiltro &l = t.linhas[i];
        if (l.categoria != categoria || !aliasConfere(l.alias, a, b))
            continue;
        if (l.estados ? !listaTem(l.estados, estado) : nomeado)
            continue;
        // AnoMin and AnoMax together mean a row without year limits. Otherwise both ends are
        // inclusive: a row from 2020 to 2021 takes both years.
        if (l.anoDe != AnoMin || l.anoAte != AnoMax) {
            if (!ano)
                ano = vesko::convert::strToInt(exercicio);
            if (*ano < l.anoDe || *ano > l.anoAte)
                continue;
        }
        // The first fitting row wins, so the order of the table matters where rows overlap.
        return &l;
    }
    return nullptr;
}

// Texts of the courts' tables whose parentheses bind a test to fewer rows than the sibling years and
// categories show it was meant to: the mended form moves or adds the parenthesis alone.
struct Correcao {
    // A correction applies to one table, compared by address, and to rows whose first year equals
    // anoDe. It isn't a year range: 2022 here means the row that starts in 2022, also when the
    // fiscal year is later.
    const TabelaFiltros *tabela;
    int categoria, anoDe;
    bool segundaParte;
    const char *de, *para;
};
// SQL binds AND tighter than OR, so moving a parenthesis changes which rows a test reaches. The
// two entries for category 2 work as a pair, one adding the opening parenthesis and the other the
// closing one; removing just one would unbalance the condition.
const Correcao correcoes[] = {
    // The complement test of health's own resources from 2022 covers the three sources, as that of
    // education does.
    {&TabelaFiltroFonteAplicacao, 5, 2022, false, "'1.503%') AND COALESCE(<A>.COMPFR_STN,0) = 1002)) ",
     "'1.503%')) AND COALESCE(<A>.COMPFR_STN,0) = 1002) "},
    // The account test of elementary education from 2022 covers both programme branches, as up to 2021.
    {&TabelaFiltroFonteCategoria, 2, 2022, true, "AND (<B>.CFPRO_ANT LIKE '12.361%'",
     "AND ((<B>.CFPRO_ANT LIKE '12.361%'"},
    {&TabelaFiltroFonteCategoria, 2, 2022, true, "<B>.TIPO_QUVA = 'EF')))", "<B>.TIPO_QUVA = 'EF'))))"},
    // In 2020 the pair of own-resource sources of bound education stays under the function tests.
    {&TabelaFiltroFonteCategoria, 3, 2020, false,
     "AND (<A>.FONTE_STN LIKE '1.111%') OR (<A>.FONTE_STN LIKE '1.001%' AND <A>.TIPO_MSC = 'ED'))",
     "AND ((<A>.FONTE_STN LIKE '1.111%') OR (<A>.FONTE_STN LIKE '1.001%' AND <A>.TIPO_MSC = 'ED')))"},
    {&TabelaFiltroFonteCategoria, 3, 2020, true,
     "AND (<B>.FONTE_STN LIKE '1.111%') OR (<B>.FONTE_STN LIKE '1.001%' AND <B>.TIPO_MSC = 'ED'))",
     "AND ((<B>.FONTE_STN LIKE '1.111%') OR (<B>.FONTE_STN LIKE '1.001%' AND <B>.TIPO_MSC = 'ED')))"},
};

QString texto(const TabelaFiltros &t, const LinhaFiltro &l, bool segundaParte, const QString &a,
              const QString &b) {
    // The corrections run before the aliases go in, because their search texts still hold <A> and
    // <B>. A search text that isn't found leaves the condition as it was.
    QString s = QString::fromUtf8(segundaParte ? l.texto2 : l.texto);
    for (const Correcao &c : correcoes)
        if (c.tabela == &t && c.categoria == l.categoria && c.anoDe == l.anoDe &&
            c.segundaParte == segundaParte)
            s.replace(QLatin1String(c.de), QLatin1String(c.para));
    return s.replace(QLatin1String("<A>"), a).replace(QLatin1String("<B>"), b);
}

// An index outside the captions gives an empty text, which lets callers pass option values that
// are not categories.
QString legenda(const TabelaFiltros &t, int categoria) {
    return categoria >= 0 && categoria < t.nLegendas ? QString::fromUtf8(t.legendas[categoria]) : QString();
}

// The check-list mechanism: `n` categories, then the ticked items (n) and the fill (n + 1).
QString reune(int opcao, int n, PCASPLista *lista, const std::function<QString(int)> &fragmento,
              const std::function<QStringList()> &legendas, bool aceitaValores) {
    QString reunido;
    const auto junta = [&](const QString &f) {
        reunido = reunido.trimmed().isEmpty() ? f : reunido + QStringLiteral(" OR ") + f;
    };
    // Filling replaces the control's items and yields no condition; a list of another kind is left
    // untouched.
    if (opcao == n + 1) {
        if (auto *cl = dynamic_cast<PCASPCheckList *>(lista)) {
            cl->Clear();
            for (const QString &l : legendas())
                cl->Add(l);
        }
        return {};
    }
    // The position of a ticked item is taken as its category, so the control must hold the
    // captions in category order, without gaps.
    if (opcao == n) {
        if (auto *cl = dynamic_cast<PCASPCheckList *>(lista)) {
            for (int i = 0; i < cl->Count(); ++i)
                if (cl->Checked(i))
                    junta(fragmento(i));
        } else if (auto *valores = dynamic_cast<PCASPListaInteiros *>(lista); valores && aceitaValores) {
            for (int v : valores->valores) {
                // Only the low byte counts, so 258 is read as category 2; values from n upwards
                // are dropped.
                const int categoria = v & 0xFF; // the list holds bytes of the category type
                if (categoria < n)
                    junta(fragmento(categoria));
            }
        }
    } else {
        reunido = opcao < n ? fragmento(opcao) : QString();
    }
    // The parentheses keep the OR terms together when the caller adds the condition with AND. A
    // blank result stays empty instead of becoming "()".
    return reunido.trimmed().isEmpty() ? QString() : u'(' + reunido + u')';
}

QStringList todasLegendas(const TabelaFiltros &t) {
    QStringList l;
    for (int i = 0; i < t.nLegendas; ++i)
        l << QString::fromUtf8(t.legendas[i]);
    return l;
}

QString fragmentoSimples(const TabelaFiltros &t, TPCASP &motor, int categoria, const QString &alias) {
    const LinhaFiltro *l = escolhe(t, categoria, motor.Estado(), preenchido(alias), false, motor.Exercicio());
    return l ? texto(t, *l, false, alias, {}) : QString();
}

QString fragmentoCategoria(TPCASP &motor, int categoria, const QString &a, const QString &b) {
    const TabelaFiltros &t = TabelaFiltroFonteCategoria;
    const bool temA = preenchido(a), temB = preenchido(b);
    if (!temA && !temB)
        return {};
    const LinhaFiltro *l = escolhe(t, categoria, motor.Estado(), temA, temB, motor.Exercicio());
    if (!l)
        return {};
    // Without a second text the row has one condition for whichever aliases it admits, and both
    // placeholders are replaced in it.
    if (!l->texto2)
        return texto(t, *l, false, a, b);
    // With two texts, the first belongs to alias A and the second to alias B. Only the parts whose
    // alias was given are built, so a missing alias never leaves a condition on an unnamed table.
    const QString primeira = temA ? texto(t, *l, false, a, b) : QString();
    const QString segunda = temB ? texto(t, *l, true, a, b) : QString();
    if (temA && temB)
        return primeira + QStringLiteral(" OR ") + segunda;
    return temA ? primeira : segunda;
}

// The deepest level of an expense nature that the national catalogue knows.
QString prefixoCatalogo(vesko::data::TClientDataSet &cds, const QString &c, const QString &g,
                        const QString &m, const QString &e) {
    const QStringList campos{QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("M"),
                             QStringLiteral("E"), QStringLiteral("D")};
    // Scans the whole catalogue from its first record, comparing only as many leading fields as
    // there are parts; a null field never matches. It moves the dataset's cursor.
    const auto existe = [&](const QStringList &partes) {
        for (cds.First(); !cds.Eof(); cds.Next()) {
            bool igual = true;
            for (int i = 0; i < partes.size() && igual; ++i) {
                const vesko::data::TField *f = cds.FieldByName(campos[i]);
                igual = !f->IsNull() && f->AsString() == partes[i];
            }
            if (igual)
                return true;
        }
        return false;
    };
    // Tries the longest prefix first: 339030 is looked up as 339030, then 3390, 33 and 3.
    if (existe({c, g, m, e}))
        return c + g + m + e;
    if (existe({c, g, m}))
        return c + g + m;
    if (existe({c, g}))
        return c + g;
    if (existe({c}))
        return c;
    // Class 7 falls back to the catalogue's generic entry of nines if it exists. Otherwise "-1"
    // gives a LIKE that no numeric nature code can satisfy.
    if (c == u"7")
        return existe({QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("99"), QStringLiteral("99"),
                       QStringLiteral("99")})
                   ? QStringLiteral("99999999")
                   : QStringLiteral("-1");
    return QStringLiteral("-1");
}

} // namespace

// Takes the first row naming the state, without regard to year or alias; an unnamed state gets no
// condition.
QString FiltroRecursosLivres(TPCASP &motor, const QString &Alias) {
    const TabelaFiltros &t = TabelaFiltroRecursosLivres;
    for (int i = 0; i < t.nLinhas; ++i)
        if (listaTem(t.linhas[i].estados, motor.Estado()))
            return comAliases(t.linhas[i].texto, Alias);
    return {};
}

QString FiltroNaturezaDespesa(TPCASP &motor, const QString &Natureza, const QString &Detalhe) {
    motor.CarregaCdsNMSC();
    vesko::data::TClientDataSet &cds = motor.CdsNMSC();
    if (cds.IsEmpty())
        return {};
    const QString n = QString(Natureza).remove(u'.');
    const QString c = n.mid(0, 1), m = n.mid(2, 2), e = n.mid(4, 2);
    QString g = n.mid(1, 1);
    // Built before the group may be changed below, so the later tests see the nature as the caller
    // gave it. With detail "98", 339093 becomes 33909398.
    const QString completo = Detalhe.trimmed().isEmpty() ? n : c + g + m + e + Detalhe;
    cds.setIndexFieldNames(QStringLiteral("C;G;M;E;D;TIPO;"));
    // Goiás keeps these natures under other groups in its expense chart.
    if (motor.Estado() == u"GO") {
        // Only the group changes, and before the catalogue search: 339094 is looked up as 319094,
        // and 319034 as 339034.
        const QString chave = c + g + m + e;
        if (chave == u"339094" || chave == u"339001" || chave == u"339003")
            g = QStringLiteral("1");
        else if (chave == u"319034")
            g = QStringLiteral("3");
    }
    // The prefix comes from the caller's text: its quotes are doubled in the literal.
    const QString prefixo = prefixoCatalogo(cds, c, g, m, e).replace(u'\'', QLatin1String("''"));
    QString condicao = QStringLiteral(" TABCATEC.CATEC LIKE '") + prefixo + QStringLiteral("%' ");

    // From 2021 the transfers to consortia of some charts also reach the natures of the reversal
    // elements 98.
    if (vesko::convert::strToInt(motor.Exercicio()) >= 2021) {
        const QString uf = motor.UFDespesa();
        // Most charts require the full eight digits, while AL is satisfied by the first six,
        // whatever the detail.
        const QString oito = completo.left(8), seis = completo.left(6);
        const bool amplia = ((uf == u"AC" || uf == u"AM" || uf == u"CE" || uf == u"PB" || uf == u"RN" ||
                              uf == u"RS" || uf == u"RO") &&
                             (oito == u"33200101" || oito == u"33200301")) ||
                            (uf == u"AL" && (seis == u"332001" || seis == u"332003")) ||
                            (uf == u"RR" && oito == u"33200101");
        if (amplia)
            condicao =
                QStringLiteral(" ((") + condicao +
                QStringLiteral(") OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE '339198%')) ");
        else if (uf == u"SP" && oito == u"33909398")
            condicao =
                QStringLiteral(" ((") + condicao + QStringLiteral(") OR (TABCATEC.CATEC LIKE '339098%')) ");
    }
    return condicao;
}

QString FiltroFonteEmendas(TPCASP &motor, const QString &Alias, TOpcaoEmenda Opcao, PCASPLista *Lista) {
    const TabelaFiltros &t = TabelaFiltroFonteEmendas;
    // The caption count doubles as the option value for the ticked items, so the table and the
    // enumeration must grow together. Lists of integers are not accepted here and give no
    // condition.
    return reune(
        Opcao, t.nLegendas, Lista, [&](int c) { return fragmentoSimples(t, motor, c, Alias); },
        [&] { return todasLegendas(t); }, false);
}

QString FiltroFonteAplicacao(TPCASP &motor, const QString &Alias, TOpcaoAplicacao Opcao, PCASPLista *Lista) {
    const TabelaFiltros &t = TabelaFiltroFonteAplicacao;
    return reune(
        Opcao, t.nLegendas, Lista, [&](int c) { return fragmentoSimples(t, motor, c, Alias); },
        [&] { return todasLegendas(t); }, false);
}

QString FiltroFonteCategoria(TPCASP &motor, const QString &AliasA, const QString &AliasB,
                             TCategoriaFonte Opcao, PCASPLista *Lista) {
    const TabelaFiltros &t = TabelaFiltroFonteCategoria;
    return reune(
        Opcao, t.nLegendas, Lista, [&](int c) { return fragmentoCategoria(motor, c, AliasA, AliasB); },
        [&] {
            QStringList l;
            // The loop runs past the categories up to the fill option itself; those values have no
            // caption and are skipped.
            for (int v = 0; v <= cfPreencher; ++v)
                if (const QString d = DescricaoCategoria(TCategoriaFonte(v)); !d.isEmpty())
                    l << d;
            return l;
        },
        true);
}

} // namespace pcasp

QString DescricaoCategoria(TCategoriaFonte Opcao) {
    return pcasp::legenda(pcasp::tabelas::TabelaFiltroFonteCategoria, int(Opcao));
}
