#pragma once

// The IN 52/2017 statement files and the journal book as a family of the relation runner
// (support/relacoes): a run is the installation of the year on the database given, each item a part
// run by its data module as the hub's IN 52 page runs it (ArquivoCSV set, the messages through the
// dialog service), its file "<code>.csv" in the output folder; the journal book ("LD") writes the
// group's file and one per budget unit. Whom a run covers:
//   Consolidado  every item in its consolidated form (all entities of the database);
//   Entidade     the items kept or filtered for one entity (BO01 to BO05, CAM03, the tables of a
//                unit of CAM21, CAM22, CAM24, CAM23's stock of the entity);
//   Grupo        the journal book of the installation entity's group, the group's and the units'
//                files.
// A file kept back is one the item did not write after a warning that names what is missing.
#include "support/relacoes/Relacoes.h"

#include <QByteArray>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

namespace vesko::test {
class TestDatabase;
}

namespace relacoesin52 {

class FamiliaIN52 : public vesko::test::relacoes::Familia {
public:
    explicit FamiliaIN52(int ano);
    ~FamiliaIN52() override;

    QString nome() const override { return QStringLiteral("IN52"); }
    QStringList partes(const vesko::test::relacoes::Modo &modo) const override;
    QString preparaModo(const vesko::test::relacoes::Modo &modo, int entidade) const override;
    QString poeNaExecucao(const vesko::test::relacoes::Modo &modo, int entidade) const override;
    vesko::test::relacoes::Resultado executa(const vesko::test::relacoes::Modo &modo, const QString &banco,
                                             const QStringList &partes, bool grava) override;
    QList<vesko::test::relacoes::Registro> registros(const QString &arquivo, const QByteArray &bytes) const override;
    bool valor(const QString &arquivo, const QString &elemento) const override;
    QStringList registroPorLinha(const QString &arquivo) const override;
    bool somaEntidades(const QString &arquivo) const override;
    Desdobra desdobra(const QString &tabela) const override;
    const std::vector<vesko::test::relacoes::VazioPermitido> &vaziosPermitidos() const override;
    QString foraDaRelacao(const QString &tipo, const QString &tabela) const override;
    QString colunaDaEntidade(const QString &tabela) const override;
    QString tiraDaExecucao(const vesko::test::relacoes::Modo &modo, int entidade) const override;
    QString pastaDigitadas() const override;
    bool avisoExplica(const QString &arquivo) const override;

    // The typed tables of every IN 52 item, written into the year's data folder before the runner is
    // made: a few rows each of the shapes typed data has (texts with line breaks, "|", accents and at
    // full width, the largest amounts and integers, empty cells); the per-entity items also for each
    // budget unit (CODLO) and each entity given.
    void criaDigitadas(const QStringList &unidades, const QStringList &entidades);

protected:
    // The database given made the installation's database of the year (with `anosVizinhos`, also the
    // year before's and the next one's) and the main data module started on it as start-up starts
    // it; false, with out.falha, when it did not start. fechaBanco() lets it go.
    bool abreBanco(const QString &banco, bool anosVizinhos, vesko::test::relacoes::Resultado &out);
    void fechaBanco();

    int m_ano;
    QTemporaryDir m_tmp{vesko::test::relacoes::pastaDeTrabalho() + QStringLiteral("/vesko-in52-XXXXXX")};
    QString m_exe, m_dados, m_saida;
    std::unique_ptr<vesko::test::TestDatabase> m_pcasp;
    mutable int m_entidade = 0;

private:
    mutable QString m_unidade;
};

} // namespace relacoesin52
