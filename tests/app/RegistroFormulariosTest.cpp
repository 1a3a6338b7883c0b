// Every class name the running program asks the registry for, checked against the registrations
// main() runs: a name is either registered or on the list of names still to come, and a name on
// that list is neither registered nor built.
#include "support/Caminhos.h"
#include "app/RegistraPrograma.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/Startup.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/RegrasPrincipal.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// How the program opens a name: a form or data module through the registry, a child window of the
// main window, or a module that start-up creates.
enum class Modo { Formulario, Filho, Modulo };

const char *nomeDoModo(Modo m) {
    switch (m) {
    case Modo::Formulario:
        return "form";
    case Modo::Filho:
        return "child window";
    case Modo::Modulo:
        return "start-up module";
    }
    return "";
}

using Pedidos = QMap<QString, QSet<Modo>>; // name -> how it is asked for

void pede(Pedidos &p, const QString &nome, Modo modo) {
    if (!nome.isEmpty())
        p[nome].insert(modo);
}

// What the main window, the report hub, start-up, the generators and the small reports ask for.
Pedidos pedidosDoPrograma() {
    using namespace RegrasPrincipal;
    Pedidos p;
    const QStringList exercicios{"2018", "2019", "2020", "2021", "2022", "2023", "2024", "2025", "2026"};
    QList<Botao> botoes{BotaoImportarXLS()};
    for (const Grupo &g : GruposNavegacao())
        botoes += g.botoes;
    for (const Botao &b : botoes) {
        for (const QString &e : exercicios) {
            const int ano = e.toInt();
            switch (b.acao) {
            case Acao::GeradorSinc:
                pede(p, FormGeradorSinc(ano), Modo::Filho);
                break;
            case Acao::GeradorContrata:
                pede(p, FormGeradorContrata(ano), Modo::Filho);
                break;
            case Acao::DigitarContrata:
                pede(p, FormDigitarContrata(ano), Modo::Formulario);
                break;
            case Acao::Modal:
                pede(p, FormDoBotao(b, e), Modo::Formulario);
                break;
            case Acao::Anexos:
                pede(p, QStringLiteral("TFrmAnexos"), Modo::Filho);
                break;
            default:
                break;
            }
        }
    }
    // The main window's entity button, its registrations popup and its revenue-target popup.
    for (const char *nome : {"TFrmEntidade", "TFSINCOrgao", "TFSAEEntidade", "TFrmPesquisaEmpresa",
                             "TdmAcompMetaArrecadada"})
        pede(p, QString::fromLatin1(nome), Modo::Formulario);

    // The report hub: each list item's target, its folder, entity, vínculo and source-of-funds lookups.
    using namespace RegrasAnexos;
    for (const QList<Item> *itens :
         {&ItensMensais(), &ItensAnuais(), &ItensDemonstrativos(), &ItensIN46(), &ItensIN52(), &ItensCalendario()})
        for (const Item &i : *itens)
            if (i.tipo == Tipo::Formulario)
                pede(p, i.alvo, Modo::Formulario);
    for (const char *nome : {"TfrmOpenDiretorio", "TFrmPesquisaVinculo", "TFrmPesquisaFon"})
        pede(p, QString::fromLatin1(nome), Modo::Formulario);

    // The generators' group button; the CSV report list's export.
    pede(p, QStringLiteral("TFLocalizaEmpGrupo"), Modo::Formulario);
    pede(p, QStringLiteral("TfrmExportaRelatorio"), Modo::Formulario);

    for (const QString &m : vesko::startup::moduleOrder())
        pede(p, m, Modo::Modulo);
    return p;
}

bool registrado(const QString &nome, Modo modo) {
    switch (modo) {
    case Modo::Formulario:
        return vesko::forms::isRegistered(nome);
    case Modo::Filho:
        return vesko::forms::isChildForm(nome);
    case Modo::Modulo:
        return vesko::startup::isModuleRegistered(nome);
    }
    return false;
}

const QString kLista = vesko::test::testsDir("/app/FormulariosPorVir.txt");

// The names of the list, one a line; "#" starts a comment.
QStringList porVir() {
    QFile f(kLista);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "missing list " << kLista.toStdString();
        return {};
    }
    QStringList nomes;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString nome = linha.section(u'#', 0, 0).trimmed();
        if (!nome.isEmpty())
            nomes << nome;
    }
    return nomes;
}

// The classes the program's sources declare (class or struct, in the subsystem folders).
QSet<QString> classesDeclaradas() {
    static const QRegularExpression declaracao(QStringLiteral(R"(^\s*(?:class|struct)\s+(\w+)\b[^;]*$)"),
                                               QRegularExpression::MultilineOption);
    QSet<QString> classes;
    const QString raiz = vesko::test::sourceDir();
    QDirIterator it(raiz, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = caminho.mid(raiz.size() + 1);
        if (relativo.startsWith(QLatin1String("build")) || relativo.startsWith(QLatin1String("tests/")) ||
            relativo.startsWith(QLatin1String("platform/")) || relativo.startsWith(QLatin1Char('.')))
            continue;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        auto m = declaracao.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext())
            classes.insert(m.next().captured(1));
    }
    return classes;
}

class RegistroFormularios : public ::testing::Test {
protected:
    void SetUp() override {
        vesko::forms::unregisterAllForms();
        vesko::startup::unregisterAllModules();
        RegistraPrograma();
    }
    void TearDown() override {
        vesko::forms::unregisterAllForms();
        vesko::startup::unregisterAllModules();
    }
};

} // namespace

TEST_F(RegistroFormularios, EveryNameTheProgramAsksForIsRegisteredOrStillToCome) {
    const Pedidos pedidos = pedidosDoPrograma();
    const QStringList lista = porVir();
    const QSet<QString> aVir(lista.cbegin(), lista.cend());
    EXPECT_EQ(aVir.size(), lista.size()) << "a name appears twice in " << kLista.toStdString();

    for (auto it = pedidos.cbegin(); it != pedidos.cend(); ++it) {
        bool todos = true;
        for (Modo modo : it.value()) {
            const bool ok = registrado(it.key(), modo);
            todos = todos && ok;
            EXPECT_TRUE(ok || aVir.contains(it.key()))
                << it.key().toStdString() << " is asked for as a " << nomeDoModo(modo)
                << " and is not registered: register it, or put it on " << kLista.toStdString();
        }
        EXPECT_FALSE(todos && aVir.contains(it.key()))
            << it.key().toStdString() << " is registered now: take it off " << kLista.toStdString();
    }
    for (const QString &nome : lista)
        EXPECT_TRUE(pedidos.contains(nome))
            << nome.toStdString() << " is on " << kLista.toStdString() << " but nothing asks for it";
}

// A form or module that is built (its class is declared in the sources) has no place on the list,
// unless it is registered one way and still missing another (a window registered, the instance
// start-up creates not yet).
TEST_F(RegistroFormularios, NoBuiltClassWaitsOnTheList) {
    const QSet<QString> classes = classesDeclaradas();
    ASSERT_TRUE(classes.contains(QStringLiteral("TFrmPrincipalMA"))); // the scan sees the sources
    const Pedidos pedidos = pedidosDoPrograma();
    for (const QString &nome : porVir()) {
        bool algum = false;
        for (Modo modo : pedidos.value(nome))
            algum = algum || registrado(nome, modo);
        EXPECT_FALSE(classes.contains(nome) && !algum)
            << nome.toStdString() << " is built: register it (and take it off " << kLista.toStdString()
            << ")";
    }
}
