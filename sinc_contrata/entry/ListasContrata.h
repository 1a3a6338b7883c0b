#pragma once

#include <QList>
#include <QString>

// The code lists of the procurement window: what each combo box shows and the code it stores. The
// order is the order of the lists on screen.
struct ItemLista {
    QString codigo; // stored value ("PE", "1", "G"); empty for the result list's empty line
    QString texto;  // what the list shows
};

namespace listas_contrata {

// Procedure kinds; the window before 2024 leaves out DE and OT.
QList<ItemLista> tiposProcedimento(bool de2024);
QList<ItemLista> criterios();
QList<ItemLista> finalidades();
QList<ItemLista> regimes();
// Five results and the empty line that carries no value.
QList<ItemLista> resultados();
QList<ItemLista> tiposSancao();
QList<ItemLista> perfis();
QList<ItemLista> esferas();

// The index of a code in a list, -1 when it is not there (or empty).
int indiceDe(const QList<ItemLista> &lista, const QString &codigo);

// Kinds that may go without publication date, criterion, realisation date and estimated value.
bool tipoIsento(const QString &codigo);

} // namespace listas_contrata
