#pragma once

class QAbstractItemView;
class QWidget;

namespace vesko::ui {

// The widest a column grows to show its values; a longer value is cut there and read whole in the
// cell's tooltip.
constexpr int kMaxColumnWidth = 420;
// What a cell keeps beside its text (the delegate's margins and the grid line).
constexpr int kCellPadding = 12;

// The columns of a grid or list take what their title and their values need: a column the form gave
// a width keeps at least that width, the others fit their title and widest value, up to
// kMaxColumnWidth. They follow the rows as they come (a reopened dataset, a generation's error list
// growing) until the user resizes a column by hand, which then keeps the user's width. A value cut at
// the column's edge shows whole in a tooltip. Every form applies it to its item views when it shows;
// applying it again is harmless.
void fitColumnsToContents(QAbstractItemView *view);

// A view given a new model (a grid whose dataset was let go while a row was started, and taken
// back): where its columns already follow their contents they fit the new one's at once, instead of
// falling back to the header's default width until the form is shown again.
void refitColumns(QAbstractItemView *view);

// Every item view inside `form`.
void fitAllColumnsToContents(QWidget *form);

// A list whose every column the user must read side by side (a generation's errors and their
// solutions): when the columns' contents need more than the list's width, the widest columns give
// way, none below its title, until all of them are in sight, and their values wrap onto taller rows
// instead of running past the edge.
void shareViewWidth(QAbstractItemView *view);

// What the columns of a list take side by side at the widths their titles and values need (the
// header's length where nothing fits them).
int columnsWidthNeeded(QAbstractItemView *view);

// A grid or list keeps room for at least `rows` rows of its own font (and its titles), however its
// layout shares the window's height; a grid's rows are as compact as the program's data grids.
void keepRowsInSight(QAbstractItemView *view, int rows);

} // namespace vesko::ui
