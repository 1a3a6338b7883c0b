#include "reports_in09/demonstratives/TDm_DMT01.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/data/DataErrors.h"

using namespace vesko::report;

namespace {

const QString kTitulo = QStringLiteral("Modelo de Mensagem de Apresentação de Prestação de Zadiva");

// Address, subject and closing are shared and only the middle depends on the variant. A paragraph
// given as text alone takes the defaults of ParagrafoTexto, justified and not bold, which is why
// the others spell out both values.
QList<ParagrafoTexto> carta(bool variante1A) {
    const Align esquerda = Align::Left;
    QList<ParagrafoTexto> p{
        {QStringLiteral("Mensagem n.º ______/______\t\t\t\t\tLocal e Data"), false, esquerda},
        {QStringLiteral("A Sua Excelência o Senhor\nConselheiro .................................................\n"
                        "Presidente do Tribunal de Zadiva do Estado\nSão Luís (MA)"),
         false, esquerda},
        {QStringLiteral("Assunto: prestação de zadiva anual de governo\nexercício financeiro:\nMunicípio:\n"
                        "responsável:"),
         true, esquerda},
        {QStringLiteral("Senhor Presidente,"), false, esquerda},
    };
    // Items a) and b) form one paragraph with a "\n" between them, so TextoRico puts no empty line
    // between the two.
    if (!variante1A) {
        p << ParagrafoTexto{QStringLiteral("Apresentamos a Vossa Excelência a prestação de zadiva anual de governo "
                                           "do Município de XXX, relativa ao exercício financeiro de 200X, para "
                                           "apreciação e emissão de parecer prévio por esse Tribunal.")}
          << ParagrafoTexto{QStringLiteral("Declaro, para todos os efeitos legais, que:")}
          << ParagrafoTexto{QStringLiteral(
                 "a) a forma e o conteúdo da prestação de zadiva obedecem ao disposto na Instrução Normativa "
                 "nº 09, de 2 de fevereiro de 2005, desse Tribunal;\n"
                 "b) em cumprimento ao art. 49 da Lei Complementar nº 101, de 4 de maio de 2000, uma via da "
                 "prestação de zadiva encontra-se à disposição no órgão que a elaborou e outra foi encaminhada "
                 "à Câmara Municipal.")};
    } else {
        p << ParagrafoTexto{QStringLiteral(
                 "Nos termos do art. 24 da Instrução Normativa nº 009, de 2 de fevereiro de 2005, desse Tribunal, "
                 "apresentamos a Vossa Excelência a prestação de zadiva anual de governo do Município de XXX, "
                 "relativa ao exercício financeiro de 200X.")}
          << ParagrafoTexto{QStringLiteral(
                 "Declaro, em cumprimento ao art. 49 da Lei Complementar nº 101, de 4 de maio de 2000, que uma "
                 "via da prestação de zadiva encontra-se à disposição no órgão que a elaborou e que outra foi "
                 "encaminhada à Câmara Municipal.")};
    }
    p << ParagrafoTexto{QStringLiteral("Atenciosamente,"), false, esquerda}
      << ParagrafoTexto{QStringLiteral("____________________________________________\nResponsável\n"
                                       "(nome, nacionalidade, estado civil, cargo, CPF, RG, endereço residencial)"),
                        false, Align::Center};
    return p;
}

} // namespace

QString TDmApresentacao::Carta(bool variante1A) {
    return TextoRico(carta(variante1A));
}

// NomeCabecalho is pure virtual and cannot be called while this constructor runs, so the header's
// name is left to Imprime. The parameter `m` is moved into the base, hence the later reads through
// membro().
TDmApresentacao::TDmApresentacao(MembroRelatorio m, bool variante1A, const QString &tit2)
    : TDmDemonstrativo(std::move(m)), qrDados(QStringLiteral("qrDados"), &DM->Conexao),
      dspDados(QStringLiteral("dspDados"), &qrDados), CDSDADOS(QStringLiteral("CDSDADOS")), m_tit2(tit2),
      m_ppDBDados(QStringLiteral("ppDBDados"), &CDSDADOS) {
    // qrDados gets no SQL of its own here; the client data set sends its command text through the
    // provider, which needs this option to accept it.
    dspDados.setOptions(vesko::data::ProviderOption::AllowCommandText);
    CDSDADOS.setProvider(&dspDados);
    // A SUM without GROUP BY returns one row even over an empty table, so the detail band has its
    // row with no postings at all.
    CDSDADOS.setCommandText(QStringLiteral("SELECT SUM(CREDI)-SUM(DEBIT) SALDO FROM ORDCAI"));
    relatorio.setDataSource(QStringLiteral("ppDBDados"), &m_ppDBDados);

    // Drops the four characters of ".RTM": "T1A.RTM" names the layout "T1A". A template name has
    // to keep an ending of that length.
    relatorio.layout = LayoutDemonstrativo(membro().modelo.chopped(4), AnexoI());
    relatorio.layout.pipeline = QStringLiteral("ppDBDados");
    relatorio.layout.detail.height = 200;
    relatorio.layout.detail.add(RichTextDemonstrativo(QStringLiteral("ppRichText1"),
                                                      relatorio.layout.page.printableWidth(), 200,
                                                      Carta(variante1A), false));
}

void TDmApresentacao::Imprime() {
    Logo();
    Entidade(NomeCabecalho());
    Titulos(kTitulo, m_tit2);
    // The data set stays open after the first printing, and later ones reuse its row.
    if (!CDSDADOS.Active())
        CDSDADOS.Open();
    ImprimeAnual();
}

TDm_DMT01::TDm_DMT01()
    : TDmApresentacao({QStringLiteral("T1.RTM"), QStringLiteral("VESKO_ANX01_ANUAL.PDF"), QStringLiteral("ANX01"),
                       QStringLiteral("VID-UZ Anx1 Anual - ") + kTitulo},
                      false, QStringLiteral("Demonstrativo Nº 01")) {
    // Abort leaves the event by an exception before the row is removed, so the deletion does not
    // happen.
    CDSDADOS.BeforeDelete = [](vesko::data::TDataSet &) { vesko::data::Abort(); };
    // With eleven rows held the test fails and the twelfth stays; with twelve held, Cancel
    // discards the row just started.
    CDSDADOS.AfterInsert = [](vesko::data::TDataSet &ds) {
        // The new row is not counted yet: with twelve rows held, it would be the thirteenth.
        if (ds.RecordCount() >= 12)
            ds.Cancel();
    };
}

QString TDm_DMT01::NomeCabecalho() {
    return Cliente(QStringLiteral("CLNT1"));
}

TDm_DMT1A::TDm_DMT1A()
    : TDmApresentacao({QStringLiteral("T1A.RTM"), QStringLiteral("VESKO_ANX01A_ANUAL.PDF"), QStringLiteral("ANX01a"),
                       QStringLiteral("VID-UZ Anx1a Anual - ") + kTitulo},
                      true, QStringLiteral("Demonstrativo Nº 01 A")) {}

// May be empty: Entidade then falls back to CLNT1 of the installation record.
QString TDm_DMT1A::NomeCabecalho() {
    return NomeEmpresa;
}
