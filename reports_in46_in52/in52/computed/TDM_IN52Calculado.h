#pragma once

#include "reports_in46_in52/in52/computed/MembrosCalculadosIN52.h"

#include <QString>

#include <functional>

namespace vesko::data {
class TFDConnection;
}
namespace vesko::report {
class ReportDataSource;
}

// The data module of a computed IN 52/2017 statement (MembrosCalculadosIN52): it writes the file at
// ArquivoCSV for every entity of the fiscal year's database. The settings record is left first; the
// success message follows only once the file is in place, so a file that could not be written is never
// reported as generated.
class TDM_IN52Calculado {
public:
    TDM_IN52Calculado(vesko::data::TFDConnection &conexao, const QString &codigo);
    virtual ~TDM_IN52Calculado() = default;

    const MembroCalculado &membro() const { return m_membro; }

protected:
    void Gera();
    using Registra = std::function<void(const vesko::report::ReportDataSource &)>;
    // The rows of a part, each handed to `registra` where the source stands: by default the part's
    // statement, read in its order.
    virtual void Linhas(const ParteCalculada &parte, const Registra &registra);
    // The entity the run is for (CAM03), empty for every entity of the database.
    virtual QString Empresa() const { return {}; }

    vesko::data::TFDConnection &m_conexao;

private:
    const MembroCalculado &m_membro;
};

// D002A "Receitas Segundo a Categoria Econômica": realised revenue per nature, then the deductions.
class TDM_UD002A : public TDM_IN52Calculado {
public:
    explicit TDM_UD002A(vesko::data::TFDConnection &conexao);
    void imprimir() { Gera(); }
};

// D002B "Despesas Segundo a Categoria Econômica": committed expense per unit and category.
class TDM_UD002B : public TDM_IN52Calculado {
public:
    explicit TDM_UD002B(vesko::data::TFDConnection &conexao);
    void Imprimir() { Gera(); }
};

// D006, the allocation per unit, function, subfunction, programme and project.
class TDM_UD006 : public TDM_IN52Calculado {
public:
    explicit TDM_UD006(vesko::data::TFDConnection &conexao);
    void Imprimir() { Gera(); }
};

// D011 "Comparativo da Despeza Realizada com a Autorizada": per unit, function, subfunction,
// programme and project, the special and extraordinary credits, the authorised and the committed.
class TDM_UD011 : public TDM_IN52Calculado {
public:
    explicit TDM_UD011(vesko::data::TFDConnection &conexao);
    void Imprimir() { Gera(); }
};

// CAM02 "Transferências Voluntárias Celebradas": the agreements of type 2, as IN 46 nº 2 lists them.
class TDM_CAM02 : public TDM_IN52Calculado {
public:
    explicit TDM_CAM02(vesko::data::TFDConnection &conexao);
    void Imprimir() { Gera(); }
};

// CAM03 "Créditos Adicionais do Exercício": the year's credits with the appropriation before each, as
// IN 46 nº 3 lists them, over the whole year. The vínculo group and code are the ones the hub
// confirmed (empty when none was), never what was only typed.
class TDM_DMT3_52 : public TDM_IN52Calculado {
public:
    explicit TDM_DMT3_52(vesko::data::TFDConnection &conexao);
    void Imprime(const QString &codEnt, const QString &Ving, const QString &vinc);

protected:
    void Linhas(const ParteCalculada &parte, const Registra &registra) override;
    QString Empresa() const override { return m_codEnt; }

private:
    QString m_codEnt, m_ving, m_vinc;
};
