/*
 * Maps writer names to budget layouts: Writers gives the names in order, Cria turns one into a new
 * layout built on a database attachment and a year, and ChamaNoBimestre says whether it runs in a
 * given bimester. The three share no state, only the name strings, so a name must be spelled alike
 * in each.
 */
#include "sinc/layouts/planning/LayoutsOrcamento.h"

#include "sinc/layouts/planning/GeraAcoes.h"
#include "sinc/layouts/planning/GeraAtualizacaoOrcamentaria.h"
#include "sinc/layouts/planning/GeraDotacao.h"
#include "sinc/layouts/planning/GeraOrdenadoresDespesa.h"
#include "sinc/layouts/planning/GeraPlanejamento.h"
#include "sinc/layouts/planning/GeraProgramas.h"
#include "sinc/layouts/planning/GeraReceitaPrevista.h"
#include "sinc/layouts/planning/GeraUnidadesGestoras.h"
#include "sinc/layouts/planning/GeraUnidadesOrcamentarias.h"

QStringList LayoutsOrcamento::Writers() {
    return {QStringLiteral("GeraPlanejamento"),
            QStringLiteral("GeraProgramas"),
            QStringLiteral("GeraAcoes"),
            QStringLiteral("GeraReceitaPrevista"),
            QStringLiteral("GeraUnidadesOrcamentarias"),
            QStringLiteral("GeraDotacao"),
            QStringLiteral("GeraUnidadesGestoras"),
            QStringLiteral("GeraOrdenadoresDespesa"),
            QStringLiteral("GeraAtualizacaoOrcamentaria")};
}

// Matches the whole name, case included, so "geradotacao" gives nullptr. A new layout needs both a
// branch here and an entry in Writers: without the branch its registered name yields no layout.
std::unique_ptr<SincLayout> LayoutsOrcamento::Cria(const QString &writer, vesko::db::Attachment &db,
                                                   int ano) {
    if (writer == u"GeraPlanejamento")
        return std::make_unique<GeraPlanejamento>(db, ano);
    if (writer == u"GeraProgramas")
        return std::make_unique<GeraProgramas>(db, ano);
    if (writer == u"GeraAcoes")
        return std::make_unique<GeraAcoes>(db, ano);
    if (writer == u"GeraReceitaPrevista")
        return std::make_unique<GeraReceitaPrevista>(db, ano);
    if (writer == u"GeraUnidadesOrcamentarias")
        return std::make_unique<GeraUnidadesOrcamentarias>(db, ano);
    if (writer == u"GeraDotacao")
        return std::make_unique<GeraDotacao>(db, ano);
    if (writer == u"GeraUnidadesGestoras")
        return std::make_unique<GeraUnidadesGestoras>(db, ano);
    if (writer == u"GeraOrdenadoresDespesa")
        return std::make_unique<GeraOrdenadoresDespesa>(db, ano);
    if (writer == u"GeraAtualizacaoOrcamentaria")
        return std::make_unique<GeraAtualizacaoOrcamentaria>(db, ano);
    return nullptr;
}

// The bimester is compared as text: for GeraReceitaPrevista "01" passes, while "1" and "02" do
// not. Other names give true, even one Cria does not know.
bool LayoutsOrcamento::ChamaNoBimestre(const QString &writer, const QString &BIMESTRE) {
    return writer != u"GeraReceitaPrevista" || BIMESTRE == u"01";
}
