#include "sinc/RegistraSinc.h"

#include "core/FormRegistry.h"
#include "core/PrincipalMA.h"
#include "core/TrataErrosServicos.h"
#include "sinc/TfrmGeraArquivoTXT.h"

namespace {

// What the generators take from the rest of the program.
SincServices servicos() {
    SincServices s;
    s.exercicio = [] { return AnoExercicio; };
    s.executaPrograma = [](const QString &programa, const QStringList &argumentos) {
        return ExecutaPrograma(programa, argumentos);
    };
    s.hoje = [] { return QDate::currentDate(); };
    return s;
}

} // namespace

void RegistraFormsSinc() {
    using vesko::forms::registerChildForm;
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2023"),
                      [](const QVariantMap &) { return CriaFrmGeraArquivoTXT_2023(nullptr, servicos()); });
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2024"),
                      [](const QVariantMap &) { return CriaFrmGeraArquivoTXT_2024(nullptr, servicos()); });
    registerChildForm(QStringLiteral("TfrmGeraArquivoTXT_2025"),
                      [](const QVariantMap &) { return CriaFrmGeraArquivoTXT_2025(nullptr, servicos()); });
}
