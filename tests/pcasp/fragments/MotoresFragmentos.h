#pragma once

#include "pcasp/TPCASP.h"
#include "platform/data/TFDConnection.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QString>

#include <memory>

namespace pcasp::teste {

// An accounting database (the schema with what the fragments name) and a reference database whose
// state rows give every state its own chart except SP and SC (the standard one) and DF (no row), and
// engines built on them as the main data module builds its own. The fragment slots are filled while
// the object lives.
class MotoresFragmentos {
public:
    explicit MotoresFragmentos(const QString &seedBanco = {});
    ~MotoresFragmentos();

    std::shared_ptr<TPCASP> motor(const QString &uf, const QString &ano);
    vesko::test::TestDatabase &banco() { return *m_banco; }

private:
    std::unique_ptr<vesko::test::TestDatabase> m_banco, m_referencia;
    vesko::data::TFDConnection m_conexao{QStringLiteral("Conexao")};
    vesko::data::TFDConnection m_conexaoPCASP{QStringLiteral("ConexaoPCASP")};
};

// A field list as one text, its names joined by "|", or the text itself; "<untouched>" for an
// invalid result, so that tables of expected answers stay readable.
QString comoTexto(const QVariant &resultado);

} // namespace pcasp::teste
