// The grid controls on large data: filling a million rows of the flex grid
// through TextMatrix (with Redraw off, as the data sheet does, and on),
// binding a million-row source, moving the current cell in a million-row
// grid, and filling a list view with 100,000 rows.
#include "QtBenchMain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridSource.h"
#include "platform/ui/ListView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1'000'000;
constexpr int kCols = 6;

// Row 0 is left for the header, hence kRows + 1 rows. Column 0 is left empty, and each cell in
// columns 1 to 5 gets r*10+c (row 3, column 2 gets "32"). Redraw is turned back on at the end
// whichever mode was timed.
void fill(ui::FlexGrid& grid, bool redraw)
{
    grid.setRedraw(redraw);
    grid.setCols(kCols);
    grid.setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c < kCols; ++c)
            grid.setTextMatrix(r, c, QString::number(r * 10 + c));
    grid.setRedraw(true);
}

void BM_FillMillionRows_RedrawOff(benchmark::State& state)
{
    for (auto _ : state) {
        // A new form and grid each iteration, so every run fills an empty grid.
        ui::Form form("frmBench", 12000, 8000);
        auto* grid = new ui::FlexGrid(&form);
        grid->Move(0, 0, 12000, 8000);
        // Shown before filling, so the RedrawOn run pays for repainting a visible grid.
        form.show();
        fill(*grid, false);
        benchmark::DoNotOptimize(grid->TextMatrix(kRows, 1));
    }
}
BENCHMARK(BM_FillMillionRows_RedrawOff)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FillMillionRows_RedrawOn(benchmark::State& state)
{
    for (auto _ : state) {
        ui::Form form("frmBench", 12000, 8000);
        auto* grid = new ui::FlexGrid(&form);
        grid->Move(0, 0, 12000, 8000);
        form.show();
        fill(*grid, true);
        benchmark::DoNotOptimize(grid->TextMatrix(kRows, 1));
    }
}
BENCHMARK(BM_FillMillionRows_RedrawOn)->Unit(benchmark::kMillisecond)->Iterations(1);

// A source of five fields with row_ counting from 0. AtEnd turns true when row_ reaches kRows, so
// exactly a million rows are given. Field i of row 3 reads "3" followed by i, the same as fill.
class Generated : public ui::GridSource {
public:
    int FieldCount() const override { return kCols - 1; }
    QString FieldName(int i) const override { return QStringLiteral("CAMPO%1").arg(i); }
    bool AtEnd() const override { return row_ >= kRows; }
    QString FieldText(int i) const override { return QString::number(row_ * 10 + i); }
    void MoveNext() override { ++row_; }

private:
    int row_ = 0;
};

void BM_BindMillionRowSource(benchmark::State& state)
{
    for (auto _ : state) {
        ui::Form form("frmBench", 12000, 8000);
        auto* grid = new ui::FlexGrid(&form);
        grid->Move(0, 0, 12000, 8000);
        form.show();
        Generated source;
        grid->setDataSource(source);
        benchmark::DoNotOptimize(grid->Rows());
    }
}
BENCHMARK(BM_BindMillionRowSource)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MoveRowInMillionRowGrid(benchmark::State& state)
{
    // The grid is built and filled once, outside the timed loop. Only the moves are measured.
    ui::Form form("frmBench", 12000, 8000);
    auto* grid = new ui::FlexGrid(&form);
    grid->Move(0, 0, 12000, 8000);
    form.show();
    fill(*grid, false);
    int events = 0;
    // Counts the row/column change events. The DoNotOptimize after the loop keeps the counter from
    // being dropped.
    grid->onRowColChange = [&] { ++events; };
    int row = 1;
    for (auto _ : state) {
        // The next row is always between 1 and kRows. Starting from 1, the rows visited are 7933
        // and then 821441.
        row = (row * 7919 + 13) % kRows + 1;
        grid->setRow(row);
        grid->setTopRow(row);
    }
    benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_MoveRowInMillionRowGrid)->Unit(benchmark::kMicrosecond);

// The list dialog's list view: 100,000 keyed rows with a sub-item, unsorted
// and kept sorted while they are added.
void BM_ListViewAddRows(benchmark::State& state)
{
    // Argument 0 times the unsorted list and argument 1 the sorted one.
    const bool sorted = state.range(0) != 0;
    for (auto _ : state) {
        ui::Form form("frmBench", 12000, 8000);
        auto* list = new ui::ListView(&form);
        list->AddColumn("Codigo", 1200);
        list->AddColumn("Descripcion", 4000);
        list->setSorted(sorted);
        for (int i = 0; i < 100'000; ++i) {
            // 7919 shares no factor with 100,000, so the codes are each number from 0 to 99,999
            // exactly once, out of order. The key "k"+code is therefore unique.
            const QString code = QString::number((i * 7919) % 100'000);
            list->AddItem(code, QStringLiteral("k") + code).setSubItems(1, QStringLiteral("Articulo ") + code);
        }
        benchmark::DoNotOptimize(list->ItemCount());
    }
}
BENCHMARK(BM_ListViewAddRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

ZELTO_QT_BENCHMARK_MAIN()
