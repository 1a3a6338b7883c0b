#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A layout box of the generator window ("Ch5", "06. Dotações") and the writer it drives.
struct SincLayoutBox {
    int box = 0;     // N of the control ChN
    QString caption; // "06. Dotações"
    QString writer;  // "GeraDotacao"
    // Ticked by the period combo only for the first bimester; the others are ticked in every bimester.
    bool firstBimesterOnly = false;
};

// How the status list writes a file's size.
enum class SincSizeText {
    General,     // "1,5 Kb": two decimals at most, no trailing zeros, no thousands separator
    TwoDecimals, // "1,50 Kb", "1.205,63 Kb": always two decimals, thousands separated
};

// What a run does to the database after its files (after a normal end and after a stop request).
enum class SincPostRun {
    TravaDiario,   // the journal lock of the run's entities
    AtualizaEnvio, // 2021: the sending flags of the period's last day and TRAVA of the group's entity
};

// Everything in which the yearly SINC generators differ from one another. The windows, the data
// module and the writer shell are written once; a year is one of these tables.
struct SincYear {
    int year = 0;
    QString title; // "S I N C  -  2 0 2 5"
    // Layout boxes in the order the window shows them.
    QList<SincLayoutBox> boxes;
    // Box numbers in the order the generation runs their writers.
    QList<int> runOrder;

    // The option box chDados: its caption, whether it is of the plain check-box class (the box
    // commands of "Marcar Todos" and of the period leave a box of the other class alone), whether it
    // starts ticked and whether the window shows it.
    QString chDadosCaption;
    bool chDadosPlain = true;
    bool chDadosChecked = false;
    bool chDadosVisible = true;
    // Label2 and edtCNPJEntidade ("CNPJ Entidade (Arquivos ID Folha)"), both hidden.
    bool hasCnpjEntidade = false;
    // Leaving the group edit sets "Exportar Dados Consolidados" to "no group chosen".
    bool consolidatedFollowsGroup = false;
    // [GALDE] DADOS is read when the window shows and written by each run.
    bool keepsDados = false;
    // Text between the bimester and the CNPJ in the file names: "_001_" from 2024, "_" before.
    QString prefixMiddle;
    // The run stops when an entity lacks its payroll CNPJ (TABEMPRESA.TOKEN_TCE).
    bool checksTokenTce = false;

    // Differences of the shell itself (the generators before 2023 and SINC-Contrata carry an older
    // copy of it).
    // "HABILITAR" sent to a button sets its visibility instead of enabling it.
    bool habilitarSetsVisible = false;
    SincSizeText sizeText = SincSizeText::General;
    // Each file starts with the UTF-8 byte-order mark.
    bool byteOrderMark = false;
    // The file is created (byte-order mark flushed) before its query runs, and its declaration and
    // root element are written whatever the query returns: a box without rows still delivers its
    // empty file, with status 3 (layouts may opt out: SincLayout::GravaSemDados).
    bool fileBeforeQuery = false;
    // Section of VESKOPARAM.INI in which closing the window stores the splitter position (PNLERRO).
    QString splitterSection;
    // Names (any case) of the plain check boxes that the box commands skip.
    QStringList checkBoxExclusions;

    // "Exportar Dados Consolidados" starts ticked; otherwise it starts in the grey state, which
    // counts as not ticked.
    bool consolidatedStartsChecked = true;
    // The group code is required even for a consolidated run, and the run's entities are always the
    // group's (the writers themselves drop their entity condition where the file asks for it).
    bool groupRequiredWhenConsolidated = false;
    // Pre-check: extra-budget expense lines of the run's entities without a budget unit stop the run.
    bool checksExtraBudgetUnit = true;
    // The one box that runs in one bimester only ("04. Receita Prevista" in the first); -1: none.
    int bimesterOnlyBox = 3;
    QString bimesterOnlyBimestre = QStringLiteral("01");
    // Pre-check: a budget unit of a budget allocation with a local code but no court code
    // (CODAUDESP) stops the run.
    bool checksBudgetUnitCode = false;
    SincPostRun postRun = SincPostRun::TravaDiario;

    const SincLayoutBox *layoutBox(int box) const;

    static const SincYear &sinc2021();
    static const SincYear &sinc2022();
    static const SincYear &sinc2023();
    static const SincYear &sinc2024();
    static const SincYear &sinc2025();
    // nullptr for a year without a table.
    static const SincYear *find(int year);
};
