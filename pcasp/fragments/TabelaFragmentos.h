#pragma once

#include <QString>
#include <QVariant>

#include <climits>

// The constant tables behind the engine's query fragments. A row names its type numbers, the fiscal
// years it holds and one text per kind of its table; the texts are used character for character, so
// they come from the court's tables by extraction (pcasp/fragments/tables/), never retyped.
namespace pcasp {

inline constexpr int AnoMin = INT_MIN;
inline constexpr int AnoMax = INT_MAX;
// Where in a text the engine's MG source expression goes.
inline constexpr const char *MarcaFiltroFonte = "<FFiltroFonte>";

struct LinhaFragmento {
    int nTipos; // -1: every type number
    int tipos[8];
    int anoDe, anoAte; // the fiscal years the row holds, both included
    // Where the builder compares the year as text: "2015", "2020|2021", "*" for any text that no other
    // row names; nullptr: every year.
    const char *anos;
    // One per kind of the table; nullptr where the type does not answer that kind. Field lists ("A"
    // and the other kinds beginning with A) join their names with "|".
    const char *celulas[6];
};

struct TabelaFragmentos {
    const char *classes[6]; // the kinds, in the order of the cells
    const LinhaFragmento *linhas;
    int nLinhas;
};

// The type-6 joins of the MSC complements, by year group and level count of the revenue code.
enum CondicaoNivel { NivelSemCondicao, NivelSenao, NivelUFReceita, NivelEstado };
struct LinhaNiveis {
    const char *anos; // as LinhaFragmento::anos
    int niveis;       // -1: any level count that no other row of the group names
    CondicaoNivel condicao;
    const char *valor; // the state the condition compares with
    const char *texto; // nullptr: the result is left as it was
};
struct TabelaNiveis {
    const LinhaNiveis *linhas;
    int nLinhas;
    const char *fecho; // appended in the group of any other year text
};

// When a builder reads the fiscal year, which decides whether a year that is not a whole number
// fails the call: the courts' tables were answered that way, and callers see the conversion error.
enum class PoliticaAno {
    Nenhuma,        // no row depends on the year
    Sempre,         // converted at the start of every call
    PorTipo,        // converted for the types whose rows depend on the year, whatever the kind
    PorTipoEClasse, // as PorTipo, but only for the kinds the table answers
    PorCelula,      // converted only when the asked cell differs between the type's rows
    Texto,          // compared as text, never converted
};

// The answer of a table: a QStringList for the field lists, a QString for the other kinds, an
// invalid QVariant where the result is left as it was. Raises vesko::ConversionError where the
// policy converts a year that is not a whole number.
QVariant Responde(const TabelaFragmentos &tabela, PoliticaAno politica, int Tipo, const QString &TipoRetorno,
                  const QString &exercicio, const QString &filtroFonte = {});

// Whether a row's year text holds the year (see LinhaFragmento::anos); `nomeados` are the texts the
// table names.
bool AnoTextoConfere(const char *anos, const QString &exercicio, const QStringList &nomeados);

} // namespace pcasp
