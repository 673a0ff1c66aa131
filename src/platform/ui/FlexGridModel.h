#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// The cells of a flex grid: texts by row (a row's vector grows only when one
// of its cells is written, so a grid of a million empty rows stays small)
// and the formats of the few cells that have one. Rows and columns are the
// grid's, fixed ones included; the table view sees the cells below and right
// of the header row and column.
namespace ui {

class FlexGrid;

struct CellFormat {
    long back = -1;
    long fore = -1;
    bool bold = false;
};

class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGrid& grid);

    int rows() const { return static_cast<int>(cells_.size()); }
    int cols() const { return cols_; }
    void resize(int rows, int cols);
    void insertRow(int at);
    void removeRow(int at);
    void clear();

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // The texts of one column from row `first` down, announced once.
    void setColumnTexts(int col, int first, const QStringList& texts);
    // Consecutive numbers from row `first` to the last, announced once.
    void setColumnNumbers(int col, int first, qint64 firstNumber);
    // A new last row; `texts` holds one text per column, or none for an
    // empty row. Announced as one inserted row.
    void appendRow(std::vector<QString>&& texts);
    // Takes the rows from `first` on out of the grid, with their texts, as
    // storage for the rows of a refill (quiet only).
    std::vector<std::vector<QString>> takeRows(int first);
    CellFormat format(int row, int col) const { return formats_.value(key(row, col)); }
    void setFormat(int row, int col, const CellFormat& format);

    // While quiet (the grid's Redraw off) cell changes are not announced.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    void refresh(); // the whole layout changed (fixed rows, Redraw back on)

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    QVariant cellData(int row, int col, int role) const;
    bool store(int row, int col, const QString& text);
    void announce(int top, int left, int bottom, int right);
    void dropFormatsBeyond(int rows, int cols);

    FlexGrid& grid_;
    std::vector<std::vector<QString>> cells_;
    int cols_ = 0;
    QHash<quint64, CellFormat> formats_;
    bool quiet_ = false;
};

} // namespace ui
