#include "ui/ListaGier.h"

#include <QFont>
#include <QSqlRecord>

ListaGier::ListaGier(const Historia& historia, QObject* parent) : QSqlQueryModel(parent), historia(historia)
{
    Zapytaj();
}

void ListaGier::Zapytaj()
{
    setQuery(historia.Lista(filter, column, order));
    const std::pair<int, const char*> headers[] = {
        {Historia::Data, "Data"}, {Historia::Zasady, "Zasady"}, {Historia::Gracze, "Gracze"},
        {Historia::Zwyciezca, "Zwycięzca"}, {Historia::Ruchy, "Ruchy"}};
    for (const auto& [section, text] : headers)
        setHeaderData(section, Qt::Horizontal, QString::fromUtf8(text));
}

void ListaGier::Filtruj(const QString& filtr)
{
    filter = filtr.trimmed();
    Zapytaj();
}

void ListaGier::sort(int sorted, Qt::SortOrder sortOrder)
{
    column = sorted;
    order = sortOrder;
    Zapytaj();
}

QVariant ListaGier::data(const QModelIndex& index, int role) const
{
    if (role == Qt::FontRole && index.column() == Historia::Zwyciezca) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    const QVariant value = QSqlQueryModel::data(index, role);
    if (role != Qt::DisplayRole)
        return value;
    if (index.column() == Historia::Data)
        return Historia::Kiedy(value.toString());
    if (index.column() == Historia::Zasady)
        return value.toString() == QStringLiteral("K") ? QStringLiteral("klasyczne") : QStringLiteral("programu");
    return value;
}

qint64 ListaGier::Gra(int row) const { return row < 0 ? 0 : record(row).value(Historia::Id).toLongLong(); }
