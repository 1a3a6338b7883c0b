/*
 * Writes the computed statements: each small constructor only picks a member by its code, and Gera
 * does the rest from that member's description. For each part, Linhas supplies the rows one at a
 * time and a callback turns each into a record of the file. TDM_DMT3_52 replaces the row source
 * and supplies an entity, so its parameters must be stored before Gera runs.
 */
#include "reports_in46_in52/in52/computed/TDM_IN52Calculado.h"

#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/MemoryDataSource.h"
#include "reports_in46_in52/in46/TransferenciasECreditos.h"
#include "reports_in46_in52/in52/writer/ArquivoIN52.h"

TDM_IN52Calculado::TDM_IN52Calculado(vesko::data::TFDConnection &conexao, const QString &codigo)
    : m_conexao(conexao), m_membro(MembroCalculadoDoCodigo(codigo)) {}

void TDM_IN52Calculado::Gera() {
    in52::GeracaoIN52 geracao(m_membro.codigo); // the settings record, before anything can fail
    // A false answer ends the run before any row is read and before Conclui, so no record is
    // written.
    if (!in52::ConfereValores(m_conexao, m_membro.codigo, m_membro.exigidos, Empresa()))
        return;
    // The call is virtual, so a subclass can bring its own rows while the fields written still
    // come from the part. Parts run in list order into the same file, and the record count tested
    // below covers them together.
    for (const ParteCalculada &parte : m_membro.partes)
        Linhas(parte, [&](const vesko::report::ReportDataSource &linha) {
            geracao.arquivo().Registro(CamposDoRegistro(parte.campos, linha));
        });
    // Only a file without any record holds the placeholder: D002A's deductions alone are data.
    if (geracao.arquivo().registros() == 0 && !m_membro.placeholder.isEmpty())
        geracao.arquivo().Placeholder(m_membro.placeholder);
    geracao.Conclui(m_membro.aviso);
}

void TDM_IN52Calculado::Linhas(const ParteCalculada &parte, const Registra &registra) {
    vesko::data::TFDQuery consulta(QStringLiteral("cds"), &m_conexao);
    consulta.setSQL(parte.sql);
    consulta.Open();
    // A cursor over the open query: `registra` gets the same object for each row and must take its
    // values before next() moves on. The query is therefore closed only after the loop.
    vesko::report::DataSetPipeline linha(QStringLiteral("cds"), &consulta);
    for (linha.first(); !linha.eof(); linha.next())
        registra(linha);
    consulta.Close();
}

TDM_UD002A::TDM_UD002A(vesko::data::TFDConnection &conexao)
    : TDM_IN52Calculado(conexao, QStringLiteral("D002A")) {}
TDM_UD002B::TDM_UD002B(vesko::data::TFDConnection &conexao)
    : TDM_IN52Calculado(conexao, QStringLiteral("D002B")) {}
TDM_UD006::TDM_UD006(vesko::data::TFDConnection &conexao)
    : TDM_IN52Calculado(conexao, QStringLiteral("D006")) {}
TDM_UD011::TDM_UD011(vesko::data::TFDConnection &conexao)
    : TDM_IN52Calculado(conexao, QStringLiteral("D011")) {}
TDM_CAM02::TDM_CAM02(vesko::data::TFDConnection &conexao)
    : TDM_IN52Calculado(conexao, QStringLiteral("CAM02")) {}
TDM_DMT3_52::TDM_DMT3_52(vesko::data::TFDConnection &conexao)
    : TDM_IN52Calculado(conexao, QStringLiteral("CAM03")) {}

// The three texts are stored first because Gera takes no arguments: it reaches them through
// Empresa and Linhas.
void TDM_DMT3_52::Imprime(const QString &codEnt, const QString &Ving, const QString &vinc) {
    m_codEnt = codEnt;
    m_ving = Ving;
    m_vinc = vinc;
    Gera();
}

// The part's statement is not used here. The credits are loaded whole into a table local to the
// call, then handed over row by row.
void TDM_DMT3_52::Linhas(const ParteCalculada &, const Registra &registra) {
    vesko::report::MemoryDataSource cdsDados;
    CarregaCreditosAdicionais(m_conexao, cdsDados, m_codEnt, m_ving, m_vinc, std::nullopt,
                              TextosCredito::SemAcentos);
    for (cdsDados.first(); !cdsDados.eof(); cdsDados.next())
        registra(cdsDados);
}
