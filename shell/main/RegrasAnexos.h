#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The report hub's rules apart from its screen: which page a tag shows, the period of a month, and the
// dispatch tables, as data: for each list item the target the hub opens and the public fields it hands
// to it. Every target is reached through the registry of forms (core/FormRegistry.h), so the report
// units register themselves under the class names below.

namespace RegrasAnexos {

// --- Pages -------------------------------------------------------------------------------------------

// The pages the main window opens the hub on (its Tag).
enum Pagina { Mensais = 1, Anuais = 2, IN46 = 3, IN52 = 4, Demonstrativos = 5 };

struct Apresentacao {
    bool visivel = false;       // the page control shows at all
    QString aba;                // "Ts09", "Ts46" or "Ts52"
    QString abaInterna;         // inside Ts09: "tbMensais", "tbAnuais" or "tbDemonstrativos"
    bool mostraMes = true;      // the month group
    int mes = 0;                // combo index selected at showing; -1 none
    bool anoInteiro = false;    // dtIni/DtFim set to the whole year at showing
    bool mostraCaminho = false; // the output-folder group
};
Apresentacao ApresentacaoDaPagina(int tag);

// --- Periods -----------------------------------------------------------------------------------------

// "01 - Janeiro" … "12 - Dezembro".
const QStringList &Meses();

struct Periodo {
    QDate dtIni;
    QDate DtFim;
    QString DATACARGO; // the last day as dd/mm/yyyy, the signatories' reference date
};
// The whole fiscal year.
Periodo AnoInteiro(int ano);
// The period of a month combo text ("03 - Março": its first two characters) in the year. January
// starts on the 2nd: the 1st carries the opening entries of the year, which the monthly annexes have
// always left out. Raises vesko::ConversionError for a text that names no month.
Periodo PeriodoDoMes(const QString &mes, int ano);

// --- Dispatch ----------------------------------------------------------------------------------------

// Where a field's value comes from.
enum class Valor {
    DtIni,
    DtFim,
    Mes,           // the month combo's text
    IndiceMes,     // the selected month's index, 0 to 11
    Entidade,      // CodEmpresa
    NomeEntidade,  // NomeEmpresa
    GrupoVinculo,  // text of the group edit
    CodigoVinculo, // text of the code edit
    ving,          // the hub's own validated group
    vinc,          // the hub's own validated code
    FonIndUso,
    FonGrupo,
    FonCodigo,
    FonRo,
    EmpresaInstalacao, // the installation record's EMPRESA
    InicioAno,         // "01.01." + the installation record's year
    FimAno,            // "31.12." + that year
};

struct Campo {
    QString nome; // the target's field, with its own capitalisation
    Valor valor;
};

enum class Tipo {
    Formulario, // a form or data module through the registry
    Informacao, // an information box (caption, text)
    Simples,    // a plain message
};

// The waiting window shown around a target.
enum class Espera { Nenhuma, Calculando, Aguarde };

struct Item {
    QString coluna1; // list text (for IN 52/2017 the item's code)
    QString coluna2;
    Tipo tipo = Tipo::Formulario;
    QString alvo;         // class name (Formulario)
    QList<Campo> campos;  // from the hub's state
    QVariantMap fixos;    // constant fields (Tag, flags)
    QString caption;      // Informacao
    QString texto;        // Informacao, Simples
    bool arquivo = false; // IN 52/2017: the output file is prepared first
    bool pasta = false;   // IN 52/2017: the folder alone is checked and handed over (the journal book)
    bool liberaAguardeVista = false;
    Espera espera = Espera::Nenhuma;
};

const QList<Item> &ItensMensais();
const QList<Item> &ItensAnuais();
const QList<Item> &ItensDemonstrativos();
const QList<Item> &ItensIN46();
const QList<Item> &ItensIN52();
// The calendar annexes of the hidden "Calendarios" page.
const QList<Item> &ItensCalendario();

// The column titles of a page's list.
QStringList ColunasDaLista(Pagina pagina);

// The monthly item whose selection shows the source-of-funds group (ANEXO III).
constexpr int kItemAnexoIII = 2;

// The hub's state that fields are taken from.
struct Filtros {
    QDate dtIni;
    QDate DtFim;
    QString mes;
    int indiceMes = -1;
    QString codEmpresa;
    QString nomeEmpresa;
    QString grupoVinculo;  // editvincpre
    QString codigoVinculo; // editvinccod
    QString ving;
    QString vinc;
    QString fonIndUso, fonGrupo, fonCodigo, fonRo;
    QString empresaInstalacao;
    QString anoInstalacao;
};

// The fields handed to the item's target: the constant ones and those taken from the state.
QVariantMap CamposPara(const Item &item, const Filtros &filtros);

// The page names "Dados / Imprimir" dispatches by, compared in upper case.
QString NomePaginaMensais(); // "tbMensais"
QString NomePaginaAnuais();  // "tbAnuais"
QString NomePagina46();      // "ts46"
QString NomePagina52();      // "ts52"
// The table of a page name (any case); nullptr for a name that has none.
const QList<Item> *ItensDaPagina(const QString &nomePagina);

// --- IN 52/2017 output folder -------------------------------------------------------------------------

// The folder part of a path: everything up to and including the last separator ("/" or "\").
QString PastaDe(const QString &caminho);
// The output folder as typed: a text that names an existing folder without a final separator gets
// one, so that the files go into that folder and not beside it ("saida" is the folder saida, not a
// file of its parent). Anything else is left as typed.
QString CaminhoDigitado(const QString &texto);
// The item's file in the folder of ArquivoCSV: folder + code + ".csv".
QString ArquivoDoItem(const QString &arquivoCSV, const QString &codigo);

// --- Messages ----------------------------------------------------------------------------------------

QString MensagemSemMes();         // "Informe o Mês de Referência antes de Gerar os Relatórios"
QString CaptionValidacao();       // "Validação"
QString MensagemPastaInvalida();  // "Escolha um Diretório Válido para Salvar o Arquivo !"
QString MensagemOpcaoInvalida();  // "Indique uma opção válida!"
QString MensagemGrupoInvalido();  // "Grupo inválido! Verifique!"
QString MensagemCodigoInvalido(); // "Código inválido! Verifique!"
QString HintCaminho();

// --- Source-of-funds look-ups ---------------------------------------------------------------------------

struct Fonte {
    QString edit;   // EdFonIndUso …
    QString label;  // its description label
    QString botao;  // its look-up button
    QString tabela; // TABELA of the look-up, and the table read on exit
    QString campo;  // CAMPO of the look-up (the description column)
    QString codigo; // the code column taken from the look-up's row
};
const QList<Fonte> &Fontes();
// The description of a typed code: a fixed statement per table, the code bound.
QString SqlDescricaoFonte(const Fonte &fonte);
// The look-up's command text: every row of the table.
QString SqlListaFonte(const Fonte &fonte);

} // namespace RegrasAnexos
