#pragma once

#include "shell/InstalacaoShell.h"
#include "support/ModalWatch.h"
#include "reports_in09/AnexosTestSupport.h"

#include "app/RegistraPrograma.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "shell/main/RegrasAnexos.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace in46test {

using in09test::FakePreview;

// A local installation of 2025 whose database holds the test's seed, the main data module created
// as start-up creates it and every form registered as main() registers them.
class Instalacao : public ::testing::Test {
protected:
    void inicia(const QString &seed, const QString &exercicio = QStringLiteral("2025")) {
        vesko::test::InstalacaoShell::Opcoes o;
        o.seed = seed;
        o.exercicio = exercicio;
        inst = std::make_unique<vesko::test::InstalacaoShell>(o);
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        RegistraPrograma();
        AnoExercicio = exercicio;
    }
    void TearDown() override { inst.reset(); }

    // Opens an item of the hub's own table (IN 46 or IN 52 page) with the hub's state for the whole
    // year; `acao` works on the modal dialog when the item opens one.
    void abre(const RegrasAnexos::Item &item, const std::function<void(QDialog &)> &acao = {}) {
        RegrasAnexos::Filtros f;
        const auto p = RegrasAnexos::AnoInteiro(2025);
        f.dtIni = p.dtIni;
        f.DtFim = p.DtFim;
        f.codEmpresa = CodEmpresa;
        f.grupoVinculo = grupo;
        f.codigoVinculo = codigo;
        f.ving = ving;
        f.vinc = vinc;
        f.anoInstalacao = QStringLiteral("2025");
        ASSERT_TRUE(vesko::forms::isRegistered(item.alvo)) << item.alvo.toStdString();
        bool rodou = false;
        std::shared_ptr<bool> ativo;
        if (acao)
            ativo = vesko::test::quandoModalAbrir<QDialog>([&](QDialog &d) {
                rodou = true;
                acao(d);
                if (d.isVisible())
                    d.reject();
            });
        vesko::forms::openForm(item.alvo, RegrasAnexos::CamposPara(item, f));
        if (ativo)
            *ativo = false;
        if (acao)
            EXPECT_TRUE(rodou) << item.alvo.toStdString();
    }
    // The IN 46 item of the demonstrative's number ("26").
    static const RegrasAnexos::Item &item46(const QString &numero) {
        for (const RegrasAnexos::Item &i : RegrasAnexos::ItensIN46())
            if (i.coluna1.trimmed() == numero)
                return i;
        throw std::runtime_error("no IN 46 item " + numero.toStdString());
    }
    static const RegrasAnexos::Item &item52(const QString &coluna1) {
        for (const RegrasAnexos::Item &i : RegrasAnexos::ItensIN52())
            if (i.coluna1 == coluna1)
                return i;
        throw std::runtime_error("no IN 52 item " + coluna1.toStdString());
    }
    // "&Imprimir" of the dialog.
    static void imprime(QDialog &d) { in09test::imprime(d); }
    template <class W> static W *filho(QDialog &d, const char *nome) {
        W *w = d.findChild<W *>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    std::unique_ptr<vesko::test::InstalacaoShell> inst;
    vesko::test::FakeDialogService dialogs;
    FakePreview preview;
    QString grupo, codigo;
    // The vínculo group and code the hub confirmed.
    QString ving, vinc;
};

} // namespace in46test
