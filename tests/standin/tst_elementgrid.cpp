// The simulated host's element-set algebra: grow, shrink and mirror on a row or a grid, and the union.

#include "standin/simhost/ElementGrid.h"
#include "tests/support/ElementSets.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

// "row N" (N 0: a row of unknown length), "grid CxR", or "grid CxR mesh ROWS" with the rows of the mesh
// separated by '/', '#' a cell holding an element and '.' an empty one.
sim::ElementLayout Layout(const QString& text)
{
    // Parts are read with value(), which yields an empty string past the end, so "grid 3x3" simply
    // fails the mesh comparison instead of asserting. A number that cannot be read becomes 0,
    // which is a layout of its own, so a typing error in a table row is not reported here.
    const QStringList words = text.split(QLatin1Char(' '));
    if (words.value(0) == QLatin1String("grid")) {
        // Columns come before rows: "4x2" is four columns and two rows, numbered 0 to 3 and 4 to
        // 7.
        const QStringList size = words.value(1).split(QLatin1Char('x'));
        sim::ElementGrid grid{size.value(0).toUInt(), size.value(1).toUInt()};
        if (words.value(2) == QLatin1String("mesh")) {
            // Without the slashes the flags run row by row, so a cell's index is row * columns +
            // column. In "##.#/##.#/...#" index 6 is the third cell of the second row, an empty
            // one. Nothing compares the number of flags with the size, so the text must spell out
            // columns * rows cells.
            const QString cells = words.value(3).remove(QLatin1Char('/'));
            auto mesh = std::make_shared<std::vector<bool>>();
            for (const QChar cell : cells)
                mesh->push_back(cell == QLatin1Char('#'));
            // The flags are handed over once complete. A grid without the word "mesh" skips this
            // and keeps the member's default.
            grid.mesh = std::move(mesh);
        }
        return sim::ElementLayout::Grid(grid);
    }
    // Any first word other than "grid" ends up here.
    return sim::ElementLayout::Row(words.value(1).toULongLong());
}

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills a table, and the slot without that
// ending runs once for each of its rows.
class TestElementGrid : public QObject {
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
    void unite_data();
    void unite();
};

// The values streamed into a row must match the columns in number, order and type. The index lists
// are written in ascending order, because edits() compares lists position by position.
void TestElementGrid::edits_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QList<uint>>("before");
    QTest::addColumn<QList<uint>>("after");

    // The largest 32-bit index, where adding one would wrap around to 0.
    const uint last = 4294967295u;
    // A row.
    QTest::newRow("row grow middle") << "row 10"
                                     << "Grow" << QList<uint>{5} << QList<uint>{4, 5, 6};
    // The ends have one neighbour each: 0 adds only 1, and 9, the last of ten, adds only 8.
    QTest::newRow("row grow both ends") << "row 10"
                                        << "Grow" << QList<uint>{0, 9} << QList<uint>{0, 1, 8, 9};
    // 3 is reached from both 2 and 4 and must appear once.
    QTest::newRow("row grow joins runs") << "row 10"
                                         << "Grow" << QList<uint>{2, 4} << QList<uint>{1, 2, 3, 4, 5};
    // An index outside the row is kept but gets no neighbours, so neither 14 nor 16 appears.
    QTest::newRow("row grow beyond the row") << "row 10"
                                             << "Grow" << QList<uint>{15} << QList<uint>{15};
    QTest::newRow("row grow one element") << "row 1"
                                          << "Grow" << QList<uint>{0} << QList<uint>{0};
    QTest::newRow("row grow empty") << "row 10"
                                    << "Grow" << QList<uint>{} << QList<uint>{};
    // Length 0 means unknown, not empty: 0 is still the lower end, but with no upper end known 7
    // adds 8 as well as 6.
    QTest::newRow("unknown row grow") << "row 0"
                                      << "Grow" << QList<uint>{0, 7} << QList<uint>{0, 1, 6, 7, 8};
    // The index type is the only upper limit here. A neighbour computed as last + 1 would show up
    // as a stray 0.
    QTest::newRow("unknown row grow largest index") << "row 0"
                                                    << "Grow" << QList<uint>{last} << QList<uint>{last - 1, last};
    // An element stays only if both its neighbours are in the set: the run 1 to 4 loses its two
    // ends, and 7 stands alone and goes.
    QTest::newRow("row shrink run") << "row 10"
                                    << "Shrink" << QList<uint>{1, 2, 3, 4, 7} << QList<uint>{2, 3};
    // The end of the row counts as an open side, so 0 goes although nothing could lie to its left.
    QTest::newRow("row shrink three") << "row 10"
                                      << "Shrink" << QList<uint>{0, 1, 2} << QList<uint>{1};
    QTest::newRow("row shrink short runs vanish") << "row 10"
                                                  << "Shrink" << QList<uint>{0, 3, 4} << QList<uint>{};
    QTest::newRow("row shrink empty") << "row 10"
                                      << "Shrink" << QList<uint>{} << QList<uint>{};
    QTest::newRow("unknown row shrink") << "row 0"
                                        << "Shrink" << QList<uint>{5, 6, 7, 8} << QList<uint>{6, 7};
    // Index i moves to 9 - i in a row of ten: 0 to 9, 1 to 8 and 9 to 0.
    QTest::newRow("row mirror") << "row 10"
                                << "Mirror" << QList<uint>{0, 1, 9} << QList<uint>{0, 8, 9};
    // 15 has no counterpart, as 9 - 15 would fall below zero, so it stays while 2 moves to 7.
    QTest::newRow("row mirror keeps beyond") << "row 10"
                                             << "Mirror" << QList<uint>{2, 15} << QList<uint>{7, 15};
    QTest::newRow("row mirror odd middle") << "row 5"
                                           << "Mirror" << QList<uint>{2} << QList<uint>{2};
    QTest::newRow("row mirror empty") << "row 10"
                                      << "Mirror" << QList<uint>{} << QList<uint>{};
    // Without a length there is no last index to mirror about, so the set comes back unchanged.
    QTest::newRow("unknown row mirror stays") << "row 0"
                                              << "Mirror" << QList<uint>{2, 5} << QList<uint>{2, 5};

    // A square grid: 0 1 2 / 3 4 5 / 6 7 8.
    QTest::newRow("grid grow centre") << "grid 3x3"
                                      << "Grow" << QList<uint>{4} << QList<uint>{1, 3, 4, 5, 7};
    // Neighbours are the cells that share a side: 0 adds 1 to its right and 3 below it, but not 4
    // on the diagonal.
    QTest::newRow("grid grow corner") << "grid 3x3"
                                      << "Grow" << QList<uint>{0} << QList<uint>{0, 1, 3};
    QTest::newRow("grid grow far corner") << "grid 3x3"
                                          << "Grow" << QList<uint>{8} << QList<uint>{5, 7, 8};
    QTest::newRow("grid grow edge") << "grid 3x3"
                                    << "Grow" << QList<uint>{1} << QList<uint>{0, 1, 2, 4};
    // 3 follows 2 by number but starts the next row, so it is no neighbour; 2 adds 1 and, one row
    // down, 5.
    QTest::newRow("grid grow does not wrap") << "grid 3x3"
                                             << "Grow" << QList<uint>{2} << QList<uint>{1, 2, 5};
    // By plain arithmetic 9 - 3 would give 6 as the cell above 9; indices past the last cell must
    // not reach back into the grid.
    QTest::newRow("grid grow beyond the grid") << "grid 3x3"
                                               << "Grow" << QList<uint>{9, 20} << QList<uint>{9, 20};
    QTest::newRow("grid grow empty") << "grid 3x3"
                                     << "Grow" << QList<uint>{} << QList<uint>{};
    QTest::newRow("grid shrink full") << "grid 3x3"
                                      << "Shrink" << QList<uint>{0, 1, 2, 3, 4, 5, 6, 7, 8} << QList<uint>{4};
    // The corners 0, 2, 6 and 8 are not picked, yet 4 stays: only the four cells sharing a side
    // count.
    QTest::newRow("grid shrink cross") << "grid 3x3"
                                       << "Shrink" << QList<uint>{1, 3, 4, 5, 7} << QList<uint>{4};
    QTest::newRow("grid shrink open side") << "grid 3x3"
                                           << "Shrink" << QList<uint>{0, 1, 3, 4} << QList<uint>{};
    // 4 goes because none of its neighbours is picked, while 12 lies outside the grid and is
    // passed through.
    QTest::newRow("grid shrink keeps beyond") << "grid 3x3"
                                              << "Shrink" << QList<uint>{4, 12} << QList<uint>{12};
    QTest::newRow("grid shrink empty") << "grid 3x3"
                                       << "Shrink" << QList<uint>{} << QList<uint>{};
    // Mirroring swaps columns within a row, so column c becomes 2 - c: 0 goes to 2 and 5 to 3, 4
    // is in the middle column, and 11 is outside and stays.
    QTest::newRow("grid mirror") << "grid 3x3"
                                 << "Mirror" << QList<uint>{0, 4, 5, 11} << QList<uint>{2, 3, 4, 11};
    QTest::newRow("grid mirror empty") << "grid 3x3"
                                       << "Mirror" << QList<uint>{} << QList<uint>{};

    // Grids that are not square: 0 1 2 3 / 4 5 6 7, and one row or one column.
    QTest::newRow("wide grid grow corner") << "grid 4x2"
                                           << "Grow" << QList<uint>{3} << QList<uint>{2, 3, 7};
    QTest::newRow("wide grid grow edge") << "grid 4x2"
                                         << "Grow" << QList<uint>{5} << QList<uint>{1, 4, 5, 6};
    // With two rows every cell lacks a neighbour above or below, so even the full set shrinks to
    // nothing.
    QTest::newRow("wide grid shrink full") << "grid 4x2"
                                           << "Shrink" << QList<uint>{0, 1, 2, 3, 4, 5, 6, 7} << QList<uint>{};
    QTest::newRow("wide grid mirror") << "grid 4x2"
                                      << "Mirror" << QList<uint>{0, 5} << QList<uint>{3, 6};
    // Only the middle column of the two inner rows has four neighbours, which leaves 4 and 7.
    QTest::newRow("tall grid shrink full")
        << "grid 3x4"
        << "Shrink" << QList<uint>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << QList<uint>{4, 7};
    QTest::newRow("tall grid grow bottom") << "grid 3x4"
                                           << "Grow" << QList<uint>{10} << QList<uint>{7, 9, 10, 11};
    QTest::newRow("one-row grid grow") << "grid 5x1"
                                       << "Grow" << QList<uint>{0} << QList<uint>{0, 1};
    // Unlike a row, a one-row grid has open sides above and below, so no element survives, not
    // even the middle ones.
    QTest::newRow("one-row grid shrink") << "grid 5x1"
                                         << "Shrink" << QList<uint>{0, 1, 2, 3, 4} << QList<uint>{};
    QTest::newRow("one-column grid grow") << "grid 1x4"
                                          << "Grow" << QList<uint>{1} << QList<uint>{0, 1, 2};
    QTest::newRow("one-column grid mirror") << "grid 1x4"
                                            << "Mirror" << QList<uint>{1, 3} << QList<uint>{1, 3};

    // Empty cells between the parts of a mesh: 0 1 . 3 / 4 5 . 7 / . . . 11 (2, 6, 8, 9 and 10 empty).
    const QString holes = QStringLiteral("grid 4x3 mesh ##.#/##.#/...#");
    // 5 has 6 to its right and 9 below it, both empty, so only 1 above and 4 to the left are
    // added.
    QTest::newRow("grow stops at empty cells") << holes << "Grow" << QList<uint>{5} << QList<uint>{1, 4, 5};
    // The empty cell 2 ends the growth to the left; it is not skipped to reach 1.
    QTest::newRow("grow across a gap adds nothing") << holes << "Grow" << QList<uint>{3} << QList<uint>{3, 7};
    QTest::newRow("grow of an island") << holes << "Grow" << QList<uint>{11} << QList<uint>{7, 11};
    QTest::newRow("grow keeps beyond the grid") << holes << "Grow" << QList<uint>{0, 12} << QList<uint>{0, 1, 4, 12};
    // 5 is inside the grid, but its neighbour 6 is empty space: it is at the mesh's edge.
    QTest::newRow("shrink at empty cells") << "grid 4x4 mesh ####/##.#/####/####"
                                           << "Shrink" << QList<uint>{1, 4, 5, 6, 9} << QList<uint>{};
    QTest::newRow("shrink of a surrounded element") << "grid 3x3 mesh ###/###/###"
                                                    << "Shrink" << QList<uint>{1, 3, 4, 5, 7} << QList<uint>{4};
    // All four neighbours of 4 are picked and filled, but 4 itself holds no element, so it cannot
    // remain.
    QTest::newRow("shrink drops a picked empty cell") << "grid 3x3 mesh ###/#.#/###"
                                                      << "Shrink" << QList<uint>{1, 3, 4, 5, 7} << QList<uint>{};
    // 0 and 3 trade places. 1 would land on 2 and 11 on 8, both empty, so those two are dropped.
    QTest::newRow("mirror onto empty cells") << holes << "Mirror" << QList<uint>{0, 1, 3, 11} << QList<uint>{0, 3};
    // The empty cell 2 has no partner to give to 0, which is dropped; 1 maps to itself, and 3 and
    // 5 trade places.
    QTest::newRow("mirror of an asymmetric mesh") << "grid 3x2 mesh ##./###"
                                                  << "Mirror" << QList<uint>{0, 1, 3, 5} << QList<uint>{1, 3, 5};
    QTest::newRow("mirror keeps beyond the grid") << holes << "Mirror" << QList<uint>{4, 40} << QList<uint>{7, 40};
    // A mesh flag for every cell is the same as none.
    QTest::newRow("full mesh grows as the grid") << "grid 3x3 mesh ###/###/###"
                                                 << "Grow" << QList<uint>{4} << QList<uint>{1, 3, 4, 5, 7};

    // A grid without columns or rows is a row of unknown length.
    QTest::newRow("empty grid grow") << "grid 0x3"
                                     << "Grow" << QList<uint>{3} << QList<uint>{2, 3, 4};
    QTest::newRow("empty grid mirror") << "grid 3x0"
                                       << "Mirror" << QList<uint>{1} << QList<uint>{1};
}

void TestElementGrid::edits()
{
    QFETCH(QString, layout);
    QFETCH(QString, edit);
    QFETCH(QList<uint>, before);
    QFETCH(QList<uint>, after);

    const sim::ElementLayout elements = Layout(layout);
    const ZD::ElementIndexSet set = ToSet(before);
    ZD::ElementIndexSet result;
    // Any word other than the first two runs Mirror, so a new kind of edit needs a branch of its
    // own here.
    if (edit == QLatin1String("Grow"))
        result = elements.Grow(set);
    else if (edit == QLatin1String("Shrink"))
        result = elements.Shrink(set);
    else
        result = elements.Mirror(set);
    QCOMPARE(Indices(result), after);
    QCOMPARE(Indices(set), before); // the input set is left as it was
}

void TestElementGrid::unite_data()
{
    QTest::addColumn<QList<uint>>("a");
    QTest::addColumn<QList<uint>>("b");
    QTest::addColumn<QList<uint>>("both");

    QTest::newRow("both empty") << QList<uint>{} << QList<uint>{} << QList<uint>{};
    QTest::newRow("second empty") << QList<uint>{1, 4} << QList<uint>{} << QList<uint>{1, 4};
    QTest::newRow("first empty") << QList<uint>{} << QList<uint>{2} << QList<uint>{2};
    // 5 is in both sets and must come out once.
    QTest::newRow("interleaved") << QList<uint>{1, 5, 9} << QList<uint>{0, 5, 7} << QList<uint>{0, 1, 5, 7, 9};
    QTest::newRow("same") << QList<uint>{3, 4} << QList<uint>{3, 4} << QList<uint>{3, 4};
    // The two ends of the index range: 0 must still sort before the largest index.
    QTest::newRow("largest index") << QList<uint>{4294967295u} << QList<uint>{0} << QList<uint>{0, 4294967295u};
}

void TestElementGrid::unite()
{
    QFETCH(QList<uint>, a);
    QFETCH(QList<uint>, b);
    QFETCH(QList<uint>, both);
    // The union must not depend on the order of its arguments, so each table row is checked both
    // ways round.
    QCOMPARE(Indices(sim::Union(ToSet(a), ToSet(b))), both);
    QCOMPARE(Indices(sim::Union(ToSet(b), ToSet(a))), both);
}

// No widgets are used, so the test runs without a GUI application. The moc include below is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestElementGrid)
#include "tst_elementgrid.moc"
