#pragma once

#include "sinc/generator/TDM_GeraArquivoTXT.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QStandardItemModel;

namespace vesko::sinc::qt {
class Window;
}

// The SINC XML generator window of a fiscal year, built from the year's table: every control carries
// the object name the data module and the tests know it by (cboMesSAGRES, edCaminho, Ch0 ...). The
// window is thin: it lays the controls out, hands their references to its data module and turns its
// events into the data module's routines.
class TfrmGeraArquivoTXT : public QWidget {
    Q_OBJECT

public:
    explicit TfrmGeraArquivoTXT(const SincYear &year, SincServices services = {}, QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    TDM_GeraArquivoTXT &dm() { return *m_dm; }
    // The error grid's model until the dataset grid replaces it: one column per field, the field's
    // name in the header's FieldRole.
    QStandardItemModel *errorModel() const { return m_errorModel; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void layOut();
    void connectHandlers();
    void bindScreen();
    void setRunning(bool running);
    void showPage(const char *shown, const char *hidden);
    template <typename T> T *widget(const char *name) const;

    void FormShow();
    void mostraErros();
    void btnAbrirClick();
    void edEmpresaExit();

    const SincYear &m_year;
    std::unique_ptr<TDM_GeraArquivoTXT> m_dm;
    QHash<QString, QWidget *> m_widgets; // by object name, lower case
    std::vector<std::unique_ptr<vesko::sinc::ScreenControl>> m_adapters;
    QHash<QString, vesko::sinc::ScreenControl *> m_adapterByName;
    std::unique_ptr<vesko::sinc::qt::Window> m_window;
    QStandardItemModel *m_errorModel = nullptr;
    QList<QWidget *> m_lockedWhileRunning;
    bool m_running = false;
};

class TfrmGeraArquivoTXT_2021 : public TfrmGeraArquivoTXT {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT_2021(SincServices services = {}, QWidget *parent = nullptr)
        : TfrmGeraArquivoTXT(SincYear::sinc2021(), std::move(services), parent) {}
};

class TfrmGeraArquivoTXT_2022 : public TfrmGeraArquivoTXT {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT_2022(SincServices services = {}, QWidget *parent = nullptr)
        : TfrmGeraArquivoTXT(SincYear::sinc2022(), std::move(services), parent) {}
};

class TfrmGeraArquivoTXT_2023 : public TfrmGeraArquivoTXT {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT_2023(SincServices services = {}, QWidget *parent = nullptr)
        : TfrmGeraArquivoTXT(SincYear::sinc2023(), std::move(services), parent) {}
};

class TfrmGeraArquivoTXT_2024 : public TfrmGeraArquivoTXT {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT_2024(SincServices services = {}, QWidget *parent = nullptr)
        : TfrmGeraArquivoTXT(SincYear::sinc2024(), std::move(services), parent) {}
};

class TfrmGeraArquivoTXT_2025 : public TfrmGeraArquivoTXT {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT_2025(SincServices services = {}, QWidget *parent = nullptr)
        : TfrmGeraArquivoTXT(SincYear::sinc2025(), std::move(services), parent) {}
};

// One factory per year, for the main window's registry of forms.
TfrmGeraArquivoTXT *CriaFrmGeraArquivoTXT_2021(QWidget *parent = nullptr, SincServices services = {});
TfrmGeraArquivoTXT *CriaFrmGeraArquivoTXT_2022(QWidget *parent = nullptr, SincServices services = {});
TfrmGeraArquivoTXT *CriaFrmGeraArquivoTXT_2023(QWidget *parent = nullptr, SincServices services = {});
TfrmGeraArquivoTXT *CriaFrmGeraArquivoTXT_2024(QWidget *parent = nullptr, SincServices services = {});
TfrmGeraArquivoTXT *CriaFrmGeraArquivoTXT_2025(QWidget *parent = nullptr, SincServices services = {});
