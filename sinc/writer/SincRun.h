#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <typeindex>
#include <unordered_map>

// The period of a run: the bimester's first and last day. Invalid until the user picks a bimester.
struct SincPeriod {
    QDate inicio;
    QDate fim;
    bool isValid() const { return inicio.isValid() && fim.isValid(); }
};

// An entity of the run (a row of cdsEntidade).
struct SincEntity {
    QString EMPRESA;
    QString TIPO;
};

// What a run works out once for several of its layouts (the court numbering the commitment,
// liquidation and payment files share), one object per type, made on first use. A run starts it
// empty, so nothing of an earlier run's database state is reused.
class SincRunCache {
public:
    template <class T>
    T &get() {
        std::shared_ptr<void> &p = m_items[std::type_index(typeid(T))];
        if (!p)
            p = std::make_shared<T>();
        return *static_cast<T *>(p.get());
    }
    void clear() { m_items.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_items;
};

// The state of a generation that the window, the generation routine and the layout writers share.
// It lives as long as the data module: the values stay between runs, the three flags are cleared by
// each run.
struct SincRun {
    QString caminho; // output folder, edCaminho trimmed
    QString grupo;   // entity group code, edEmpresa trimmed
    bool consolidado = false;
    bool dados = false; // the chDados box
    QString exercicio;  // fiscal year text of the installation record (MEXER)
    SincPeriod periodo;
    QList<SincEntity> entidades; // in EMPRESA order
    QString listaEntidades;      // their codes joined by ","
    QString CNPJ;
    QString BIMESTRE;    // "01" to "06"
    QString NOMEARQUIVO; // file-name prefix

    bool cancelado = false;    // the user pressed "Cancelar"
    bool comErro = false;      // some error row was added
    bool gerouArquivo = false; // some layout file was created

    mutable SincRunCache cache; // emptied by each run with the flags
};
