// Every form main() registers, opened as the main window and the report hub open it, on the
// demonstration database of 2025: whatever a user types into its grids and bound edits is stored as
// meant or refused with a message, never misread, cut or dropped in silence.
#include "app/RegistraPrograma.h"
#include "core/errors/uAppException.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/InstalacaoDemo.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Application.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/RegrasPrincipal.h"
#include "shell/main/TFrmAnexos.h"
#include "support/FakeDialogService.h"
#include "support/VarreDigitacao.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include "support/SemVisualizacao.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vesko::test::SemVisualizacao;

// The fields each class is opened with: those of the hub's items (the whole year, December) and
// of the main window's buttons; the first caller that names a class decides.
QMap<QString, QVariantMap> camposDosChamadores() {
    QMap<QString, QVariantMap> campos;
    RegrasAnexos::Filtros f;
    f.dtIni = QDate(2025, 1, 1);
    f.DtFim = QDate(2025, 12, 31);
    f.mes = QStringLiteral("12 - Dezembro");
    f.indiceMes = 11;
    using namespace RegrasAnexos;
    for (const QList<Item> *itens :
         {&ItensMensais(), &ItensAnuais(), &ItensDemonstrativos(), &ItensIN46(), &ItensIN52(), &ItensCalendario()})
        for (const Item &i : *itens)
            if (i.tipo == Tipo::Formulario && !campos.contains(i.alvo))
                campos.insert(i.alvo, CamposPara(i, f));
    for (const RegrasPrincipal::Grupo &g : RegrasPrincipal::GruposNavegacao())
        for (const RegrasPrincipal::Botao &b : g.botoes)
            if (b.acao == RegrasPrincipal::Acao::Modal) {
                const QString classe = RegrasPrincipal::FormDoBotao(b, QStringLiteral("2025"));
                if (!campos.contains(classe))
                    campos.insert(classe, b.campos);
            }
    return campos;
}

// While a form's opener runs, every modal window that comes up (the form, a look-up it opens) is
// swept once and closed; the dimmed backdrop behind a form is left to the form.
class Varredor {
public:
    explicit Varredor(vesko::test::FakeDialogService &dialogos) : m_dialogos(dialogos) {}

    void abre(const QString &classe, const QVariantMap &campos) {
        m_classe = classe;
        m_ativo = std::make_shared<bool>(true);
        agenda(m_ativo);
        // A form that cannot open here (a folder or a record the demonstration lacks) ends in the
        // program's handler, as a click of the running program does.
        vesko::ui::runHandled(nullptr, [&] { vesko::forms::openForm(classe, campos); });
        *m_ativo = false;
    }

    vesko::test::Digitacao total;
    QStringList varridas; // the classes whose windows held something to type in

private:
    void agenda(std::shared_ptr<bool> ativo) {
        QTimer::singleShot(10, [this, ativo] {
            if (!*ativo)
                return;
            passo();
            agenda(ativo);
        });
    }
    void passo() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->inherits("TFrmFundo"))
            return;
        if (!m_varrendo) {
            m_varrendo = true;
            const vesko::test::Digitacao d = vesko::test::varreDigitacao(*modal, m_dialogos);
            m_varrendo = false;
            if (d.celulas > 0)
                varridas << m_classe + u'/' + QString::fromLatin1(modal->metaObject()->className()) +
                                (modal->inherits("TFrmIN52Digitado") ? QStringLiteral("/TFrmIN52Digitado")
                                                                     : QString());
            total.celulas += d.celulas;
            for (const QString &f : d.falhas)
                total.falhas << m_classe + QStringLiteral(": ") + f;
        }
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
        else
            modal->close();
    }

    vesko::test::FakeDialogService &m_dialogos;
    QString m_classe;
    std::shared_ptr<bool> m_ativo;
    bool m_varrendo = false;
};

} // namespace

TEST(DigitacaoFormularios, EveryRegisteredFormStoresWhatIsTypedAsMeantOrRefusesIt) {
    vesko::test::FakeDialogService dialogos;
    SemVisualizacao semVisualizacao;
    vesko::test::InstalacaoDemo demo;
    ASSERT_TRUE(demo.erros.isEmpty()) << demo.erros.join(u'\n').toStdString();
    RegistraPrograma();
    InstalaAppException(); // the program's own handler reports what a grid refuses
    auto hub = std::make_unique<TFrmAnexos>();
    FrmAnexos = hub.get();
    hub->FormShow();
    QTemporaryDir saida;
    hub->edCaminho->setText(saida.path() + u'/');

    const QMap<QString, QVariantMap> campos = camposDosChamadores();
    Varredor varredor(dialogos);
    for (const QString &classe : vesko::forms::registeredForms()) {
        SCOPED_TRACE(classe.toStdString());
        varredor.abre(classe, campos.value(classe));
    }
    FrmAnexos = nullptr;
    EXPECT_EQ(varredor.total.falhas, QStringList{}) << varredor.total.falhas.join(u'\n').toStdString();
    // The typed tables of the statements, the IN 52 items and the registrations' grids were reached.
    const QString varridas = varredor.varridas.join(u' ');
    for (const char *classe : {"TFDMT11", "TFDMT24", "TFrmIN52Digitado"})
        EXPECT_TRUE(varridas.contains(QLatin1String(classe))) << classe << " in " << varridas.toStdString();
    EXPECT_GT(varredor.total.celulas, 100);
}
