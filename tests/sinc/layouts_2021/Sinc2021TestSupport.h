#pragma once

// What the 2021 layout tests share: the 2022 tests' run and readers, with the 2021 year, its fixture
// and its file names.
#include "support/Caminhos.h"
#include "sinc/layouts_2022/Sinc2022TestSupport.h"

namespace sinc2021test {

// The tests' installation, then the demonstration's 2021 movements, then the case's own rows.
inline QString semente(const QString &extra = {}) {
    return sinc2022test::semente({"sinc2021.sql"}) +
           QString::fromUtf8(sinctest::readAll(
               vesko::test::testsDir("/../db/demo/accounting_2021/61_sinc_2021.sql"))) +
           extra;
}

class Geracao : public sinc2022test::Geracao {
protected:
    vesko::test::SincRunRequest pedido2021(QStringList layouts, int bimestre = 1,
                                           const QString &grupo = QStringLiteral("1")) const {
        vesko::test::SincRunRequest p = pedido(std::move(layouts), bimestre, grupo);
        p.ano = 2021;
        p.hoje = QDate(2021, 7, 1);
        // "Gerar apenas arquivos com dados", hidden and ticked in the 2021 window.
        p.dados = true;
        return p;
    }
    QString arquivo2021(int bimestre, const char *nome) const {
        return outDir + QStringLiteral("/2021_%1_06346178000175_").arg(bimestre, 2, 10, QLatin1Char('0')) +
               QLatin1String(nome);
    }
    QStringList valores2021(int bimestre, const char *nome, const char *elemento) const {
        return sinc2022test::valores(arquivo2021(bimestre, nome), elemento);
    }
};

} // namespace sinc2021test
