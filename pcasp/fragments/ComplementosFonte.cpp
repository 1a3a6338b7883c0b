/*
 * Works out which complement codes, with their captions, can go with a source of funds, and loads
 * them into the caller's control. The two entry points at the end turn away a blank source, read
 * the engine's year as a number and hand plain values to the Regras functions, which do not touch
 * the engine. Those cut the source into its group and run tests by year, group and, in the list by
 * kind, revenue nature or expense function. Tests that hold append to a Lista, so the order of the
 * tests is the order of the list. The flag Lista keeps becomes the return value.
 */
#include "pcasp/fragments/ComplementosFonte.h"

#include "pcasp/TPCASP.h"
#include "pcasp/fragments/tables/Tabelas.h"
#include "platform/sys/Convert.h"
#include "platform/sys/Errors.h"

#include <initializer_list>

namespace pcasp {

namespace {

// The source groups whose complements of federal (U) and state (E) parliamentary amendments do not
// apply.
const QStringList &conjuntoU() {
    // Each piece but the last must end in a blank, or two groups would fuse when the literals are
    // joined. This set and the state one differ: 600 is only in the state set, so it can take the
    // federal amendments, while 621 is only in this one and can take the state ones.
    static const QStringList u =
        QStringLiteral("500 501 502 540 541 542 543 544 545 546 550 551 552 553 571 572 574 576 621 622 "
                       "632 633 634 701 702 705 710 718 748 750 751 753 754 755 756 757 758 760 762 800 "
                       "801 802 803 804 860 861 862 869 880")
            .split(u' ');
    return u;
}
const QStringList &conjuntoE() {
    static const QStringList e =
        QStringLiteral("500 501 502 540 541 542 543 544 545 546 550 551 552 553 570 572 574 600 601 602 "
                       "603 604 622 631 633 662 700 702 704 706 707 708 709 712 713 714 718 747 750 751 "
                       "752 753 755 756 757 758 760 762 800 801 802 803 804 860 861 862 869 880 898")
            .split(u' ');
    return e;
}

bool em(const QString &valor, const char *lista) {
    // Compares whole items, so "50" is not found in "500 501", and a source too short to hold a
    // group matches nothing.
    return QString::fromLatin1(lista).split(u' ').contains(valor);
}

bool comeca(const QString &texto, const char *prefixos) {
    // Prefixes must be parted by single blanks: a double one would yield an empty prefix, which
    // any text starts with.
    for (const QString &p : QString::fromLatin1(prefixos).split(u' '))
        if (texto.startsWith(p))
            return true;
    return false;
}

QString digitos(const QString &texto) {
    QString d;
    for (QChar ch : texto)
        if (ch >= u'0' && ch <= u'9')
            d += ch;
    return d;
}

// Builds the two lists in step; a code's caption depends on the year and, for 3211, on the kind.
class Lista {
public:
    Lista(int ano, bool receita) : m_ano(ano), m_receita(receita) {}

    // The opening not-applicable entry: it leaves the result as it was.
    void naoSeAplica() { poe(QStringLiteral("0")); }
    // Adds codes that do apply and so sets the result flag. Repeats are not filtered out: a code
    // named by two tests that both hold would be listed twice.
    void poe(std::initializer_list<int> codigos) {
        for (int c : codigos)
            poe(QString::number(c));
        m_c.resultado = true;
    }
    void faixa(int de, int ate) {
        for (int c = de; c <= ate; ++c)
            poe(QString::number(c));
        m_c.resultado = true;
    }
    void emendasUniao() {
        poe({3110, 3111, 3120, 3121});
        if (m_ano >= 2025)
            poe({3130, 3140});
    }
    void emendasEstado() { poe({3210, 3211, 3220, 3221}); }
    Complementos &&resultado() { return std::move(m_c); }

private:
    // The one place where both lists grow, which keeps caption i beside code i. It leaves the flag
    // alone, so that "0" can be listed without counting as a complement.
    void poe(const QString &codigo) {
        m_c.codigos << codigo;
        m_c.legendas << legenda(codigo);
    }
    // Takes the first row of the code whose variant fits the year or the kind. With no such row
    // the caption is empty, but the code stays listed.
    QString legenda(const QString &codigo) const {
        const TabelaLegendas &t = tabelas::TabelaComplementosFonte;
        for (int i = 0; i < t.nLinhas; ++i) {
            const LinhaLegenda &l = t.linhas[i];
            if (codigo != QLatin1String(l.codigo))
                continue;
            const bool vale =
                l.variante == LegendaSempre || (l.variante == LegendaDesde2022 && m_ano >= 2022) ||
                (l.variante == LegendaAntes2022 && m_ano < 2022) ||
                (l.variante == LegendaReceita && m_receita) || (l.variante == LegendaDespesa && !m_receita);
            if (vale)
                return QString::fromUtf8(l.legenda);
        }
        return {};
    }

    int m_ano;
    bool m_receita;
    Complementos m_c;
};

// The group is the three characters after the first one: "1.500.0000" gives "500". g keeps letters
// while gd and gd2 count digits only, so "1.5A0.2" gives g "5A0" but gd "502". The rules use one
// or the other on purpose of their own tests, so swapping them changes the outcome for sources
// with letters.
struct Fonte {
    QString g, gd, gd2, semPontos;
    explicit Fonte(const QString &fonte) : semPontos(QString(fonte).remove(u'.')) {
        g = semPontos.mid(1, 3);
        const QString d = digitos(fonte);
        gd = d.mid(1, 3);
        gd2 = d.mid(1, 2);
    }
};

// Here the kind, the function and the revenue nature play no part in choosing codes. "0" closes
// the list for 410 and 420, opens it in the general case and is absent for 550. A group starting
// with 97 leaves both lists empty and the flag unset.
void antesDe2022(Lista &l, const QString &uf, const Fonte &f) {
    if (f.g == u"410") {
        l.poe({1111, 1121, 1123});
        l.naoSeAplica();
    } else if (f.g == u"420") {
        l.poe({2111, 2121, 2123});
        l.naoSeAplica();
    } else if (f.g == u"550") {
        l.poe({3110});
    } else if (f.g == u"940" || (uf == u"RS" && f.semPontos.mid(1, 1) == u"2")) {
        l.naoSeAplica();
        l.poe({3110, 3120});
    } else if (f.semPontos.mid(1, 2) == u"97") {
        // no complement applies
    } else {
        l.naoSeAplica();
        l.poe({3110, 3120});
    }
}

// From 2025 both kinds open with the Propag investments, the military and the pension funds.
void propagEPrevidencia(Lista &l, int y, const Fonte &f) {
    if (y < 2025)
        return;
    if (f.g == u"722")
        l.faixa(2301, 2309);
    // Covers 800 to 809 except 804. Group 802 meets this test and the next, giving 2211, 1111,
    // 1121, 2111, 2121; 804 gets only the last four.
    if (f.gd2 == u"80" && f.g != u"804")
        l.poe({2211});
    if (em(f.g, "802 804"))
        l.poe({1111, 1121, 2111, 2121});
}

// Expects n without dots; nd also drops any other character that is not a digit. Apart from the
// one if/else chain, the tests are independent and their codes add up.
void receita(Lista &l, const QString &uf, int y, const Fonte &f, const QString &n, int tipoEntidade) {
    const QString nd = digitos(n);
    const QString &g = f.g, &gd = f.gd;
    const bool entidade8 = em(g, "500 501 502") && tipoEntidade == 8;
    propagEPrevidencia(l, y, f);
    if (y >= 2025 && comeca(nd, "1715 1751 171956") && gd == u"545")
        l.poe({5001});
    if (y >= 2024 && !nd.startsWith(u"132104") &&
        em(gd, "503 551 552 600 601 602 603 660 631 700 706 711 747 749 759") &&
        comeca(nd, "171 241 249 1321"))
        l.poe({3101});
    if (y >= 2025 && uf == u"MS" && n.startsWith(u"19220111") && em(gd, "602 660"))
        l.poe({3101});
    if (y >= 2024 && comeca(nd, "172 242 1321") && em(gd, "576 621 632 661 701 710 748 749 759"))
        l.poe({3201});
    if (y >= 2024 && comeca(nd, "173 243 1321") && em(gd, "501 622 633 662 702 703 749 759"))
        l.poe({3202});
    if (comeca(nd, "1715 1751 1321") && em(gd, "540 541 542"))
        l.poe({1070});
    if (y >= 2025 && n.startsWith(u"192251") && gd == u"540")
        l.poe({1070});
    // The first test is the general rule: nature 1713 with group 600 passes, as 600 is outside the
    // federal set. The others admit single cases it turns down, such as group 621, which is in the
    // set, for natures starting with 2411519 from 2023.
    if ((comeca(n, "171 241 249 1321") && !conjuntoU().contains(g)) ||
        (n.startsWith(u"132") && g == u"700") || (n.startsWith(u"2411519") && g == u"621" && y >= 2023) ||
        (comeca(n, "1321020 1321010") && g == u"706" && y >= 2023) ||
        (n.startsWith(u"1321010") && g == u"660" && y >= 2023) ||
        (n.startsWith(u"192299") && g == u"600" && y >= 2025) ||
        (uf == u"MS" && y >= 2025 && n.startsWith(u"19220111") && em(gd, "602 660")))
        l.emendasUniao();
    // Group 706 is in the state set, so the general rule refuses it and only natures starting with
    // 1321020 or 1321010 let it in.
    if (y >= 2023 &&
        ((comeca(n, "172 242 1321") && !conjuntoE().contains(g)) ||
         (n.startsWith(u"172350") && g == u"621" && y >= 2024) || (n.startsWith(u"2421500") && g == u"621") ||
         (comeca(n, "1321020 1321010") && g == u"706") || (n.startsWith(u"1321020") && g == u"710") ||
         (comeca(n, "1321020 1321010") && g == u"621")))
        l.emendasEstado();
    // Only the first branch that holds counts. Group 500 with a nature starting with 111 gets 1001
    // and 1002 and not 1111 and 1121, even for entity type 8; 2111 and 2121 are tested apart,
    // further down.
    if ((em(gd, "500 502") && comeca(n, "111 95 171151 171152 172953 172150 172151 172152 132101")) ||
        g == u"711") {
        l.poe({1001, 1002});
    } else if (comeca(n, "171961 171962") && em(gd, "500 502 718")) {
        l.poe({1001});
        if (em(gd, "500 502"))
            l.poe({1002});
    } else if (g == u"800" || entidade8) {
        l.poe({1111, 1121});
    }
    if (uf == u"MS" && y >= 2024 && g == u"500" && n.startsWith(u"19229901"))
        l.poe({1002});
    if (y >= 2024 && em(gd, "500 501 880"))
        l.poe({1010});
    if (g == u"801" || entidade8)
        l.poe({2111, 2121});
    // Holds for 2024 alone. From 2025 group 660 gets 3110 through the amendment test above, for
    // natures starting with 19220111.
    if (uf == u"MS" && y == 2024 && g == u"660" && n.startsWith(u"1922"))
        l.poe({3110});
}

// The complements of the calamity and of the state transfers from 2024, by the digits of the group.
void calamidade2024(Lista &l, const QString &gd, const char *da3101) {
    if (em(gd, "500 501 880"))
        l.poe({1010});
    // The year is not checked here, so callers must do it. The groups for 3101 come from the
    // caller because the two lists differ: the expense one also has 503, 553 and 569. Groups 749
    // and 759 get 3101, 3201 and 3202 together.
    if (em(gd, da3101))
        l.poe({3101});
    if (em(gd, "576 621 632 661 701 710 748 749 759"))
        l.poe({3201});
    if (em(gd, "501 622 633 662 702 703 749 759"))
        l.poe({3202});
}

void despesa(Lista &l, int y, const Fonte &f, const QString &funcao, int tipoEntidade) {
    // The first two characters are the function, so "12.361" counts as "12".
    const QString fn = funcao.left(2);
    const QString &g = f.g, &gd = f.gd;
    const bool entidade8 = em(g, "500 501 502") && tipoEntidade == 8;
    propagEPrevidencia(l, y, f);
    if (y >= 2025 && gd == u"545")
        l.poe({5001});
    if (em(g, "500 502")) {
        if (fn == u"12")
            l.poe({1001});
        if (fn == u"10")
            l.poe({1002});
    }
    if (g == u"718" && fn == u"12")
        l.poe({1001});
    if (g == u"711")
        l.poe({1001, 1002});
    if (em(g, "540 541 542 543"))
        l.poe({1070});
    if (y >= 2024)
        calamidade2024(l, gd, "503 551 552 553 569 660 700 706 711 747 749 759 600 601 602 603");
    if (g == u"800" || entidade8)
        l.poe({1111, 1121});
    if (g == u"801" || entidade8)
        l.poe({2111, 2121});
    // Group 722 is in neither amendment set, so without its own test it would take every amendment
    // code here and below.
    if (!conjuntoU().contains(g) && g != u"722")
        l.emendasUniao();
    if (y >= 2023 && !conjuntoE().contains(g) && g != u"722")
        l.emendasEstado();
}

bool fonteVazia(const QString &fonte) {
    return QString(fonte).remove(u'.').trimmed().isEmpty();
}

// Loads the lists into the control of its kind; a control of another kind is left alone.
void carrega(PCASPLista *controle, const Complementos &c, bool geral) {
    if (auto *v = dynamic_cast<PCASPListaValores *>(controle)) {
        v->Define(c.legendas, c.codigos);
    } else if (auto *combo = dynamic_cast<PCASPCombo *>(controle); combo && geral) {
        // A combo takes captions only, and only for the general list; a text list takes codes
        // only, and only for the list by kind.
        combo->Define(c.legendas);
    } else if (auto *grade = dynamic_cast<PCASPGrade *>(controle)) {
        for (int i = 0; i < grade->Colunas(); ++i) {
            const QString nome = grade->NomeCampo(i).toUpper();
            // The name is upper-cased first, so case does not matter. Only the first matching
            // column gets the pick list.
            if (nome == u"COMPFR_STN" || (!geral && nome == u"DESC_COMPFR_STN")) {
                grade->DefinePickList(i, c.legendas);
                break;
            }
        }
    } else if (auto *textos = dynamic_cast<PCASPListaTextos *>(controle); textos && !geral) {
        textos->textos = c.codigos;
    }
}

} // namespace

// An expense of 2024 on "1.500.0000" with function "10" and an entity type other than 8 gives 0,
// 1002, 1010: group 500 is in both amendment sets, so no amendment code follows. From 2022, a kind
// other than "R" or "D" gives empty lists.
Complementos RegrasComplementosFonte(const QString &uf, int ano, const QString &Fonte,
                                     const QString &DespesaReceita, const QString &Funcao,
                                     const QString &NaturezaReceita, int TipoEntidade) {
    Lista l(ano, DespesaReceita == u"R");
    // The word struct is needed because the parameter Fonte hides the type of the same name.
    const struct Fonte f(Fonte);
    if (ano < 2022) {
        antesDe2022(l, uf, f);
        return l.resultado();
    }
    // Expenses of group 722 get no "0": before 2025 their lists stay empty, and from 2025 they
    // hold just 2301 to 2309.
    if (DespesaReceita == u"R" || (DespesaReceita == u"D" && f.g != u"722"))
        l.naoSeAplica();
    if (DespesaReceita == u"R")
        receita(l, uf, ano, f, QString(NaturezaReceita).remove(u'.'), TipoEntidade);
    else if (DespesaReceita == u"D")
        despesa(l, ano, f, Funcao, TipoEntidade);
    return l.resultado();
}

// Without a kind, function or nature to go by, 1001 and 1002 depend on the group alone. Years
// before 2022 give empty lists, without even the "0".
Complementos RegrasComplementosFonteGeral(int ano, const QString &Fonte, int TipoEntidade) {
    Lista l(ano, false);
    if (ano < 2022)
        return l.resultado();
    const struct Fonte f(Fonte);
    const QString &g = f.g, &gd = f.gd;
    const bool entidade8 = em(g, "500 501 502") && TipoEntidade == 8;
    l.naoSeAplica();
    // Starts a year later than in the list by kind, where 722 gets these codes from 2025.
    if (ano >= 2026 && g == u"722")
        l.faixa(2301, 2309);
    if (ano >= 2025) {
        if (f.gd2 == u"80" && g != u"804")
            l.poe({2211});
        if (g == u"804")
            l.poe({1111, 1121, 2111, 2121});
        if (gd == u"545")
            l.poe({5001});
    }
    if (ano >= 2024)
        calamidade2024(l, gd, "551 552 660 700 706 711 747 749 759 600 601 602 603");
    if (em(g, "500 502 711"))
        l.poe({1001, 1002});
    if (g == u"718")
        l.poe({1001});
    if (em(g, "540 541 542 543"))
        l.poe({1070});
    // Ten codes here and in the next test, where the list by kind offers two.
    if (g == u"800" || entidade8)
        l.poe({1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151});
    if (g == u"801" || entidade8)
        l.poe({2111, 2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151});
    // Groups 545, 546 and 762 take the amendment complements here, unlike in the list by kind.
    const bool exceto = em(g, "545 546 762");
    if (g != u"722" && (exceto || !conjuntoU().contains(g)))
        l.emendasUniao();
    if (ano >= 2023 && g != u"722" && (exceto || !conjuntoE().contains(g)))
        l.emendasEstado();
    return l.resultado();
}

bool ComplementosFonte(TPCASP &motor, PCASPLista *Controle, const QString &Fonte,
                       const QString &DespesaReceita, const QString &Funcao, const QString &NaturezaReceita,
                       int TipoEntidade) {
    if (fonteVazia(Fonte))
        return false;
    try {
        const Complementos c =
            RegrasComplementosFonte(motor.Estado(), vesko::convert::strToInt(motor.Exercicio()), Fonte,
                                    DespesaReceita, Funcao, NaturezaReceita, TipoEntidade);
        carrega(Controle, c, false);
        // False does not mean an untouched control: an expense of 2022 on group 501, with an
        // entity type other than 8, loads "0" alone and returns false.
        return c.resultado;
    } catch (const vesko::Error &) {
        return false; // the lists are offered where they can be; a failure simply offers none
    }
}

bool ComplementosFonteGeral(TPCASP &motor, PCASPLista *Controle, const QString &Fonte, int TipoEntidade) {
    if (fonteVazia(Fonte))
        return false;
    // The year's conversion stays inside the try, so a vesko::Error it raises ends as false with
    // the control not yet touched.
    try {
        const Complementos c =
            RegrasComplementosFonteGeral(vesko::convert::strToInt(motor.Exercicio()), Fonte, TipoEntidade);
        carrega(Controle, c, true);
        return c.resultado;
    } catch (const vesko::Error &) {
        return false; // the lists are offered where they can be; a failure simply offers none
    }
}

} // namespace pcasp
