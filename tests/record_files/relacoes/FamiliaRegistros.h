#pragma once

// The court's record files of 2018 to 2020 as a family of the relation runner (support/relacoes): a
// run is one generation of the year's record file as "Gerar Arquivos" starts it (one entity, a group
// or every entity; the year or a range of months; the options of "Parâmetros" as the variant sets
// them), each record source of the year's steps a part. The one file of a run is judged by record
// type: its lines of each type are a file of their own ("registro 10"), so that a source's records
// are judged against that source's run; a record's elements are its fields, its id the record's own
// identifier (the first field) with the place among the lines of that type and identifier.
#include "support/relacoes/Relacoes.h"

#include <QMap>
#include <QTemporaryDir>

namespace relacoesregistros {

// What a run of the mode chooses beyond the year and whom it covers (Modo::bimestre is its index):
// the period and the options of ZIRAD_PARAM.
struct Variante {
    const char *nome; // for the test's name: "Anual", "Meses3a5", "Opcao2", ...
    int mesDe = 0;    // 0: the whole year
    int mesAte = 0;
    QMap<int, bool> opcoes; // code -> on; the codes left out are off
};
const std::vector<Variante> &variantes();

class FamiliaRegistros final : public vesko::test::relacoes::Familia {
public:
    FamiliaRegistros();
    ~FamiliaRegistros() override;

    QString nome() const override { return QStringLiteral("Arquivos de registros"); }
    QStringList partes(const vesko::test::relacoes::Modo &modo) const override;
    QString preparaModo(const vesko::test::relacoes::Modo &modo, int entidade) const override;
    QString poeNaExecucao(const vesko::test::relacoes::Modo &modo, int entidade) const override;
    vesko::test::relacoes::Resultado executa(const vesko::test::relacoes::Modo &modo, const QString &banco,
                                             const QStringList &partes, bool grava) override;
    QList<vesko::test::relacoes::Registro> registros(const QString &arquivo, const QByteArray &bytes) const override;
    bool valor(const QString &arquivo, const QString &elemento) const override;
    QStringList registroPorLinha(const QString &arquivo) const override;
    bool somaEntidades(const QString &) const override { return false; }
    Desdobra desdobra(const QString &tabela) const override;
    const std::vector<vesko::test::relacoes::VazioPermitido> &vaziosPermitidos() const override;
    QString foraDaRelacao(const QString &tipo, const QString &tabela) const override;

private:
    // One generation of the file with the sources of `partes`.
    vesko::test::relacoes::Resultado executaJuntas(const vesko::test::relacoes::Modo &modo, const QString &banco,
                                                   const QStringList &partes, bool grava);
    QTemporaryDir m_tmp{vesko::test::relacoes::pastaDeTrabalho() + QStringLiteral("/vesko-registros-XXXXXX")};
    QString m_exe, m_arquivo;
};



// A record line's type ("10" of "10|PAG19..."): the name of its file in a run's result.
QString arquivoDoTipo(const QString &tipo);

} // namespace relacoesregistros
