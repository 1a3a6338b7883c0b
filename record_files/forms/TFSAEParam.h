#pragma once

#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDQuery.h"
#include "platform/ui/TForm.h"

class QPushButton;
namespace vesko::data {
class TFDConnection;
}
namespace vesko::ui {
class DataSetGrid;
}

// The record-file generators' options (ZIRAD_PARAM): a grid whose OPCAO column picks "S" or "N";
// "&OK" writes every change in one transaction, "&Voltar" and Esc leave without writing.
class TFSAEParam : public TForm {
    Q_OBJECT

public:
    explicit TFSAEParam(vesko::data::TFDConnection &conexao, QWidget *parent = nullptr);
    ~TFSAEParam() override;

    void btnOKClick();
    void btncancelarClick();

    vesko::data::TClientDataSet &dados() { return cdsParam; }

protected:
    void onShow() override;

private:
    vesko::data::TFDConnection *m_conexao;
    vesko::data::TFDQuery sqlParam;
    vesko::data::TDataSetProvider dspParam;
    vesko::data::TClientDataSet cdsParam{QStringLiteral("cdsParam")};
    vesko::ui::DataSetGrid *DBGrid1 = nullptr;
};
