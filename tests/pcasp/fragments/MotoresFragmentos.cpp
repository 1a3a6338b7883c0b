#include "MotoresFragmentos.h"

#include "core/modules/TPCASPDataQUVA.h"
#include "pcasp/TPCASPFragmentos.h"
#include "pcasp/fragments/RegistraFragmentosPCASP.h"

#include <QStringList>

namespace pcasp::teste {

namespace {

QString estadosPcasp() {
    const QStringList ufs = {"AC", "AL", "AM", "AP", "BA", "CE", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                             "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    QString sql;
    for (const QString &uf : ufs) {
        const bool padrao = uf == u"SP" || uf == u"SC";
        sql += QStringLiteral("INSERT INTO ESTADOS_PCASP VALUES ('%1', '2014', %2);\n")
                   .arg(uf, padrao ? QStringLiteral("'S','S','S'") : QStringLiteral("'N','N','N'"));
    }
    return sql;
}

} // namespace

MotoresFragmentos::MotoresFragmentos(const QString &seedBanco) {
    vesko::test::TestDatabase::Options b;
    b.seedSql = QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, EST, MEXER, CGC, PCASP) "
                               "VALUES (1, 1, 'PREFEITURA', 'MG', '2025', '17.754.219/0001-04', 'S');\n") +
                seedBanco;
    m_banco = std::make_unique<vesko::test::TestDatabase>(b);
    vesko::test::TestDatabase::Options p;
    p.schema = vesko::test::TestDatabase::Pcasp;
    p.seedSql = estadosPcasp();
    m_referencia = std::make_unique<vesko::test::TestDatabase>(p);
    m_conexao.Params() = m_banco->settings();
    m_conexaoPCASP.Params() = m_referencia->settings();
    RegistraFragmentosPCASP();
}

MotoresFragmentos::~MotoresFragmentos() {
    FragmentosPCASP() = {};
    TPCASP::setEntidadeFonteGrupoMG(QString());
}

std::shared_ptr<TPCASP> MotoresFragmentos::motor(const QString &uf, const QString &ano) {
    return std::make_shared<TPCASP>(uf, ano, std::make_shared<TPCASPDataQUVA>(&m_conexao, &m_conexaoPCASP),
                                    -1);
}

QString comoTexto(const QVariant &resultado) {
    if (!resultado.isValid())
        return QStringLiteral("<untouched>");
    if (resultado.typeId() == QMetaType::QStringList)
        return resultado.toStringList().join(u'|');
    return resultado.toString();
}

} // namespace pcasp::teste
