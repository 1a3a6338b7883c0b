/*
 * Registers a factory for each budget writer name, which checks the run's bimester before building
 * the layout.
 */
#include "platform/data/TFDConnection.h"
#include "sinc/layouts/planning/LayoutsOrcamento.h"
#include "sinc/writer/SincLayoutRegistry.h"
#include "sinc/writer/SincLayouts.h"
#include "sinc/generator/TDM_GeraArquivoTXT.h"

void RegistraLayoutsOrcamento() {
    for (const QString &writer : LayoutsOrcamento::Writers()) {
        // The name is captured by value, since the list it comes from is destroyed when the loop
        // ends.
        RegistraLayout(0, writer, [writer](TDM_GeraArquivoTXT &dm) -> std::unique_ptr<SincLayout> {
            if (!LayoutsOrcamento::ChamaNoBimestre(writer, dm.run().BIMESTRE))
                return nullptr;
            return LayoutsOrcamento::Cria(writer, dm.Conexao().attachment(), dm.year().year);
        });
    }
}
