#pragma once

#include "core/modules/InstalacaoTeste.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "platform/sys/PeVersion.h"
#include "support/EnvGuard.h"
#include "support/FakeDialogService.h"
#include "support/TestServer.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace vesko::test {

// A local installation with the main data module created the way start-up creates it: QUVA.INI's
// year, the accounting database of the installation's year (MEXER, the structure scripts' number),
// the PCASP reference database (the events' version) and, when asked, the auxiliary tool.
class InstalacaoShell {
public:
    struct Opcoes {
        int anoIni = 2025;
        QString exercicio = QStringLiteral("2025");
        std::optional<int> script = 15400;
        std::optional<int> eventos = 1850;
        QString seed; // more rows of the accounting database
    };

    explicit InstalacaoShell(const Opcoes &o) : inst(o.anoIni) {
        startup::unregisterAllModules();
        startup::resetProgramEndForTests();
        forms::unregisterAllForms();
        QString contabil =
            QStringLiteral(
                "INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, ENDERE, CID, EST, MEXER, CGC, PCASP, EMPRESA, "
                "TRANSP_WEB) VALUES (1, 1, 'PREFEITURA', 'PRAÇA', 'VILA NOVA', 'MA', '%1', "
                "'06.346.178/0001-75', 'S', 1, 'S');"
                "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL');"
                "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA MUNICIPAL');")
                .arg(o.exercicio);
        if (o.script)
            contabil += QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (%1);").arg(*o.script);
        contabilDb = inst.contabil(o.anoIni, contabil + o.seed);
        QString pcasp = QStringLiteral("INSERT INTO ESTADOS_PCASP VALUES ('MA', '2015', 'N', 'N', 'N');");
        if (o.eventos)
            pcasp += QStringLiteral("INSERT INTO VERSAO (NROVERSAO, NROVERSAOEVENTO) VALUES (%1, %1);")
                         .arg(*o.eventos);
        pcaspDb = inst.pcasp(pcasp);
        paths::setExecutableFileNameForTests(QStringLiteral("vesko"));
        QFile exe(bin(QStringLiteral("vesko")));
        exe.open(QIODevice::WriteOnly);
    }
    ~InstalacaoShell() {
        LiberaTDM();
        startup::unregisterAllModules();
        startup::resetProgramEndForTests();
        // The quit that an end request posted must not reach another test's event loop.
        QCoreApplication::sendPostedEvents();
        forms::unregisterAllForms();
        LimpaSelecaoPrincipal();
        paths::setExecutableFileNameForTests({});
    }

    QString bin(const QString &arquivo) const { return inst.tmp.filePath(QStringLiteral("bin/") + arquivo); }

    // The auxiliary tool beside the executable, with a version resource or (nullopt) without one.
    void auxiliar(std::optional<pe::FileVersion> versao) {
        QFile f(bin(QStringLiteral("dorna8.exe")));
        f.open(QIODevice::WriteOnly);
        f.write(versao ? pe::imageWithVersion(*versao) : QByteArray("MZ"));
    }

    // The installation on the private test server, as a town hall's stations see theirs: QUVA.INI
    // names the server and this machine's view of its folder, and the server's account is given as
    // the environment gives it. `endereco` is the address the stations reach it at (a relay's, to
    // put a network between them), the server's own when empty. Call before iniciaTDM().
    void noServidor(TestServer &server, const QString &endereco = {}) {
        inst.ini(QStringLiteral("QUVA"), QStringLiteral("Servidor"),
                 endereco.isEmpty() ? server.host() : endereco);
        inst.ini(QStringLiteral("QUVA"), QStringLiteral("Diretorio_Servidor"), inst.dados);
        usuario.emplace("VESKO_DB_USER", server.user().toUtf8());
        senha.emplace("VESKO_DB_PASSWORD", server.password().toUtf8());
    }

    // Creates the main data module as start-up does; answers the errors reported.
    QStringList iniciaTDM() {
        QStringList relatados;
        RegistraTDM();
        startup::createModules([&relatados](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                relatados << QString::fromUtf8(x.what());
            }
        });
        startup::unregisterAllModules();
        return relatados;
    }

    // Runs a statement on the accounting database through the main connection.
    void executa(const QString &sql) { DM->Conexao.ExecSQL(sql); }
    QString valor(const QString &sql) {
        data::TFDQuery q(QStringLiteral("q"), &DM->Conexao);
        q.setSQL(sql);
        q.Open();
        return q.IsEmpty()             ? QStringLiteral("<nenhum>")
               : q.Fields(0)->IsNull() ? QStringLiteral("<null>")
                                       : q.Fields(0)->AsString();
    }

    InstalacaoTeste inst;
    std::unique_ptr<TestDatabase> contabilDb, pcaspDb;
    std::optional<EnvGuard> usuario, senha;
};

// Records the forms opened through the registry: each class given answers with its modal result and
// remembers the fields it got.
class Registro {
public:
    struct Aberto {
        QString classe;
        QVariantMap campos;
    };
    void formulario(const QString &classe, int resultado = 1) {
        forms::registerForm(classe, [this, classe, resultado](const QVariantMap &campos) {
            abertos.append({classe, campos});
            if (aoAbrir)
                aoAbrir(classe);
            return resultado;
        });
    }
    void escolha(const QString &classe, forms::FormResult resultado) {
        forms::registerResultForm(classe, [this, classe, resultado](const QVariantMap &campos) {
            abertos.append({classe, campos});
            return resultado;
        });
    }
    QStringList classes() const {
        QStringList out;
        for (const Aberto &a : abertos)
            out << a.classe;
        return out;
    }
    QList<Aberto> abertos;
    std::function<void(const QString &)> aoAbrir;
};

} // namespace vesko::test
