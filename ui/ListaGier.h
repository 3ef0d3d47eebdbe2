#pragma once
// The history window's table of games: a model over the history's query that fetches its rows
// as the view shows them, sorted by the column asked for and filtered by a player's name, each
// time by a new query; the date shown in local time, the rules by name and the winner in bold.

#include "dziennik/Historia.h"

#include <QSqlQueryModel>

class ListaGier : public QSqlQueryModel {
    Q_OBJECT
public:
    ListaGier(const Historia& historia, QObject* parent = nullptr);

    void Filtruj(const QString& filtr);
    void sort(int column, Qt::SortOrder order) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The game of a row; 0 for none.
    qint64 Gra(int row) const;

private:
    void Zapytaj();

    const Historia& historia;
    QString filter;
    int column = Historia::Data;
    Qt::SortOrder order = Qt::DescendingOrder;
};
