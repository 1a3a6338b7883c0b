/*
 * Edits the template of demonstrative IV or fills a copy of it for printing. Both commands first
 * check that the template exists and then run the same editor, on the template itself or on the
 * working copy. For printing, the query's values replace the placeholders in the opened document.
 */
#include "reports_in09/demonstratives/TFDMT04.h"

#include "core/modules/funcoes.h"
#include "platform/sys/FileErrors.h"
#include "platform/ui/DialogService.h"
#include "reports_in09/demonstratives/TfrmEditor.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QMenu>

TFDMT04::TFDMT04(QWidget *parent) : TFDMTMembro(QStringLiteral("   DMT 4"), parent) {
    // This form offers no layout menu; the pointers are cleared so that none is left to the
    // deleted menu or its actions.
    delete PopupMenu1;
    PopupMenu1 = nullptr;
    AlterarLayout1 = RestaurarLayoutPadro1 = nullptr;
}

bool TFDMT04::TemModelo() const {
    const QString modelo = TDm_DMT4::Modelo();
    if (QFile::exists(modelo))
        return true;
    vesko::ui::showMessageBox(QStringLiteral("Atenção"),
                              QStringLiteral("Arquivo não Encontrado:\r") + modelo +
                                  QStringLiteral("\r\rFaça uma Atualização do Módulo PRONEL"),
                              vesko::ui::Icon::Information);
    return false;
}

void TFDMT04::btnLayoutClick() {
    if (!TemModelo())
        return;
    TfrmEditor editor(this);
    editor.Carrega(TDm_DMT4::Modelo());
    editor.cboInserte->clear();
    editor.cboInserte->addItems(TDm_DMT4::Campos());
    editor.grupoInserir->setVisible(true);
    editor.exec();
}

void TFDMT04::BtnImprimirClick() {
    if (!TemModelo())
        return;
    // `dados` refers to the data module's own query, which is read again below, so it must stay
    // open on its row until the values are collected.
    vesko::data::TFDQuery &dados = m_dm->RetornaDados(DtFim(), GrupoVinculo, CodigoVinculo);
    m_dm->AvisaNaoInformados(DtFim(), GrupoVinculo, CodigoVinculo);

    // Each printing starts from the template as the suite ships it, whatever the last one left.
    const QString copia = TDm_DMT4::CopiaDeTrabalho();
    try {
        QFile modelo(TDm_DMT4::Modelo());
        if (!modelo.open(QIODevice::ReadOnly))
            throw vesko::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                   .arg(modelo.fileName(), modelo.errorString()));
        vesko::files::saveWhole(copia, modelo.readAll());
    } catch (const vesko::Error &e) {
        Mensagem(e.message(), DialogType::Warning);
        return;
    }

    TfrmEditor editor(this);
    // The copy is loaded with its placeholders still in it. They are replaced in the editor's
    // document, and the file receives the result when the editor saves, on printing or closing.
    editor.Carrega(copia);
    const vesko::Currency saldo = dados.FieldByName(u"SALDO")->AsCurrency();
    const QList<QPair<QString, QString>> valores{
        {QStringLiteral("<ANO>"), dados.FieldByName(u"ANO")->AsString()},
        {QStringLiteral("<CIDADE>"), dados.FieldByName(u"CIDADE")->AsString()},
        {QStringLiteral("<NOME>"), dados.FieldByName(u"NOME")->AsString()},
        {QStringLiteral("<SALDO>"), dados.FieldByName(u"SALDO")->AsString()},
        {QStringLiteral("<EXTENSO>"), m_dm->Extenso(saldo)},
        {QStringLiteral("<SEC1>"), dados.FieldByName(u"SEC1")->AsString()},
        {QStringLiteral("<TESO>"), dados.FieldByName(u"TESO")->AsString()},
        {QStringLiteral("<SALDOS_ZADIVA>"), m_dm->CARREGASALDOZADIVA(DtFim(), GrupoVinculo, CodigoVinculo)},
    };
    for (const auto &[campo, valor] : valores)
        SubstituiPalavra(*editor.rve, campo, valor);
    editor.grupoInserir->setVisible(false);
    editor.exec();
}
