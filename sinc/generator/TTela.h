#pragma once

#include "sinc/generator/ScreenControl.h"

#include <array>
#include <functional>

struct SincYear;

// The control references that a generator window hands to its data module. The data module reaches
// the screen only through these and the screen commands (ScreenCommands); a reference the window
// leaves empty makes every command sent to it do nothing. The record is the union of what the yearly
// windows carry (the layout boxes run up to ch26 in 2021, the SINC-Contrata window adds its two
// date edits); each window fills only its own.
struct TTela {
    using Control = vesko::sinc::ScreenControl;
    using CheckBox = vesko::sinc::ScreenCheckBox;

    vesko::sinc::ScreenComboBox *cboMesSAGRES = nullptr;
    vesko::sinc::ScreenPageControl *pgcontrol = nullptr;
    Control *edempresa = nullptr;
    Control *btnentidade = nullptr;
    Control *lblnome = nullptr;
    Control *edcaminho = nullptr;
    Control *btnabrir = nullptr;
    CheckBox *chconsolidado = nullptr;
    Control *btnselecionaarq = nullptr;
    Control *lblstatus = nullptr;
    Control *label1 = nullptr;
    vesko::sinc::ScreenGrid *dbgridlog = nullptr;
    Control *btngeraarq = nullptr;
    Control *btnvisualizar = nullptr;
    Control *bitparar = nullptr;
    Control *lbmarcar = nullptr;
    Control *lbdesmarcar = nullptr;
    CheckBox *chmarcar = nullptr;
    CheckBox *chdesmarcar = nullptr;
    Control *btnMarcar = nullptr;
    Control *BtnDesmarcar = nullptr;
    vesko::sinc::ScreenSplitter *RzSplitter1 = nullptr;
    Control *BtnFecharSelecao = nullptr;
    Control *pTitulo = nullptr;
    Control *pnGerando = nullptr;
    vesko::sinc::ScreenStatusList *lstArqs = nullptr;
    Control *cdsArquivos = nullptr; // a dataset the data module may name; never filled
    // Layout boxes: ch[N] is the box ChN.
    std::array<CheckBox *, 27> ch{};
    vesko::sinc::ScreenStatusList *lststatus = nullptr;
    vesko::sinc::ScreenProgressBar *gparte = nullptr;
    vesko::sinc::ScreenProgressBar *gtodos = nullptr;
    Control *image3 = nullptr;
    Control *image4 = nullptr;
    Control *image7 = nullptr;
    Control *image8 = nullptr;
    Control *image9 = nullptr;
    Control *pgGerar = nullptr;
    Control *pgSelecionar = nullptr;
    Control *pgLog = nullptr;
    CheckBox *chDados = nullptr;
    Control *edtCnpjEntidade = nullptr;
    Control *edDataIni = nullptr;
    Control *edDataFim = nullptr;
};

// Fills the references that a SINC XML generator window fills at creation, looking each control up
// by its object name (the window's FormCreate and the recording screen both use it, so both hand the
// data module the same record). A name the lookup does not know leaves its reference empty.
void PreencheTela(TTela &tela, const SincYear &year,
                  const std::function<vesko::sinc::ScreenControl *(const QString &objectName)> &lookup);
