#pragma once

#include "core/modules/FormRegistry.h"
#include "platform/sys/PeVersion.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The main window's rules apart from its screen: the launcher hand-off, the start checks and their
// messages, the caption, and the navigation with its choices by fiscal year.
//
// Two years are in force. The QUVA.INI year (the window's ANO, a number) chooses the yearly generator,
// the SINC-Contrata forms and the registrations popup's variant; the installation record's MEXER
// (TDM.EXERCICIO, compared as text, as the suite always has) chooses which buttons show and which
// registration form a button opens.

namespace RegrasPrincipal {

// --- Launcher hand-off -------------------------------------------------------------------------------

// The first argument the suite's main module passes. It is a setting of the build, agreed with the
// main module: build with -DVESKO_LAUNCHER_MARKER="..." to change it.
QString MarcadorModuloPrincipal();
// Whether the program was started by the main module: the first argument after the program's own
// name is the marker, exactly.
bool IniciadoPeloModuloPrincipal(const QStringList &argumentos, const QString &marcador);
QString MensagemSemMarcador();

// --- Start checks ------------------------------------------------------------------------------------

constexpr int kVersaoEventosMinima = 1813;
constexpr int kScriptMinimo = 14222;
// The auxiliary-tables tool of the suite, beside the executable.
QString ArquivoAuxiliar(); // "dorna8.exe"
constexpr vesko::pe::FileVersion kVersaoAuxiliarMinima{8, 0, 0, 387};

// Accounting events: checked for years after 2018 only; a missing row reads as version 0.
bool VerificaVersaoEventos(int ano);
bool VersaoEventosAceita(std::optional<int> nroVersao);
QString MensagemVersaoEventos();

// The auxiliary tool. A missing tool reads as version 0 and so gets both messages, as it always has.
// Versions compare as four numbers, so a newer tool (8.1.0.0) passes and 8.0.3.87 passes too.
struct Auxiliar {
    bool existe = false;
    std::optional<vesko::pe::FileVersion> versao;
};
// The messages to show, in order (empty when the tool is fine).
QStringList MensagensAuxiliar(const Auxiliar &auxiliar);

// The structure scripts of the accounting database; a missing row reads as 0.
bool ScriptAceito(std::optional<int> nroScript);
QString MensagemScript(std::optional<int> nroScript);

// GetFileVersion's text: the four numbers written one after another without separators (8.0.0.387
// gives "800387"); "0" for a file without version information.
QString TextoVersaoArquivo(const std::optional<vesko::pe::FileVersion> &versao);

// --- Caption -----------------------------------------------------------------------------------------

QString TituloPadrao(); // "Dadazira da Vozira zo Rorero de Zadezode"
// The suite's module file in the executable's folder whose date the caption shows: "vesko9.exe".
QString ArquivoDatado();
// "QUVA - MODULO TCE/MA (Versão 1.0.0.0) - Atualizado dia 31/01/2025 14:05:09".
QString TituloComVersao(const QString &versao, const QDateTime &atualizado);

// --- Navigation --------------------------------------------------------------------------------------

enum class Acao {
    GeradorSinc,     // MDI child by ANO (the active child is freed even when hidden)
    Relacionamentos, // the registrations popup
    Entidade,        // the entity chooser
    Modal,           // modal form of the target (or of the year's target)
    Anexos,          // the report hub on a page
    MetaArrecadada,  // the one-item popup of the revenue-target report
    ExportarCSV,     // only a message
    GeradorContrata, // MDI child by ANO (freed even when hidden)
    DigitarContrata, // modal by ANO
};

struct Botao {
    QString caption;
    QString objectName;
    Acao acao = Acao::Modal;
    QString alvo;       // form class (Modal), or "" where the year chooses
    int pagina = 0;     // Anexos
    QVariantMap campos; // public fields set before showing
};

struct Grupo {
    QString caption;
    QString objectName;
    QList<Botao> botoes;
};

// The navigation bar from top to bottom.
const QList<Grupo> &GruposNavegacao();
// The hidden button of the left panel ("Importar XLS").
const Botao &BotaoImportarXLS();
// The button of that object name anywhere in the bar; nullptr when none.
const Botao *BotaoPorNome(const QString &objectName);

// What the accounting year does to one button.
struct EstadoBotao {
    bool visivel = true;
    bool habilitado = true;
    QString caption; // the button's caption in that year
};
EstadoBotao EstadoPorExercicio(const Botao &botao, const QString &exercicio);

// The form class a Modal button opens in the accounting year.
QString FormDoBotao(const Botao &botao, const QString &exercicio);

// By the QUVA.INI year.
QString FormGeradorSinc(int ano);
QString FormGeradorContrata(int ano);
QString FormDigitarContrata(int ano);
// The popup's first item, "Relacionamento Órgão Orçamentário", shows only before 2022.
bool RelacionamentoOrgaoVisivel(int ano);

// The texts of the registrations popup and of the revenue-target popup.
QString ItemRelacionamentoOrgao();
QString ItemRelacionamentoUnidade();
QString ItemDefinirUnidadeTesouro();
QString ItemMetaArrecadada();
QString MensagemExportarCSV();

// The entity chooser's answer applied to the selection globals: tag 2 (confirmed) takes the chosen
// row's NOME and trimmed EMPRESA, 3 ("Todos") clears both, anything else (cancelled) keeps them.
void AplicaEntidadeEscolhida(const vesko::forms::FormResult &escolha);

// "Definir a Unidade do Tesouro".
QString MensagemUnidadeSemCodigoSAE();
QString MensagemUnidadeTesouroDefinida();

// The end of the program on request from a handler that nothing reaches.
QString PerguntaSair();

} // namespace RegrasPrincipal
