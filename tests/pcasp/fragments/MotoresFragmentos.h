#pragma once

#include "pcasp/TPCASP.h"
#include "platform/data/TFDConnection.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace pcasp::teste {

// An accounting database (the schema with what the fragments name) and a reference database whose
// state rows give every state its own chart except SP and SC (the standard one) and DF (no row), and
// engines built on them as the main data module builds its own. The fragment slots are filled while
// the object lives.
class MotoresFragmentos {
public:
    explicit MotoresFragmentos(const QString &seedBanco = {}, const QString &seedReferencia = {});
    ~MotoresFragmentos();

    std::shared_ptr<TPCASP> motor(const QString &uf, const QString &ano);
    vesko::test::TestDatabase &banco() { return *m_banco; }

private:
    std::unique_ptr<vesko::test::TestDatabase> m_banco, m_referencia;
    vesko::data::TFDConnection m_conexao{QStringLiteral("Conexao")};
    vesko::data::TFDConnection m_conexaoPCASP{QStringLiteral("ConexaoPCASP")};
};

// A test suite sharing one pair of databases: the engines of every test come from them.
class TesteComMotores : public ::testing::Test {
protected:
    static void cria(const QString &seedReferencia = {});
    static void TearDownTestSuite();
    void SetUp() override;

    static std::shared_ptr<TPCASP> motor(const char *uf, const char *ano);
    // ContaCorrente of an engine of the state and year, and its answer as comoTexto writes it.
    static QVariant pede(const char *uf, const char *ano, int tipo, const char *classe);
    static QString texto(const char *uf, const char *ano, int tipo, const char *classe);
    // Requests and their answers as comoTexto writes them ("<untouched>" for an invalid result).
    struct Caso {
        const char *uf, *ano;
        int tipo;
        const char *classe, *resposta;
    };
    static void confere(std::initializer_list<Caso> casos);

    static MotoresFragmentos *motores;
};

// A field list as one text, its names joined by "|", or the text itself; "<untouched>" for an
// invalid result, so that tables of expected answers stay readable.
QString comoTexto(const QVariant &resultado);
inline constexpr const char *kUntouched = "<untouched>";

} // namespace pcasp::teste
