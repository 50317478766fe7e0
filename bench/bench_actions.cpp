// What each action on the panel costs at 1,000 and 10,000 groups, started through its real signal (a click,
// a key press, the host's announcement), against its floor: the rows it fills times the built-items fill
// floor per row, plus the host's answers to the calls it makes, made the same way on a copy of the scene.
// The table at the end gives action / floor and the growth from 1,000 to 10,000 groups.
//
// Each action runs on a panel of its own: the module loaded, the scene of its mode, the edit mode entered and
// the first General row clicked. Before each timed step the panel is put back where the action starts and
// the event loop runs, untimed, so painting and deferred layout stay outside. The timed step is the input
// event and the queued calls it posts (an item editor commits through one). The journal is off.
// The filter keystroke's growth is judged by FilterPaired, which runs the keystrokes and their floor in turn.

#include "bench/BenchLists.h"
#include "standin/input/UserInput.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QBrush>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::kAvatar;

constexpr int kGeneralTab = 0;
constexpr int kSemiTab = 1;

// Every default name holds both of the first two categories, so a change between them refills every row.
const QString kDefaultPrefix = QStringLiteral("Arm_Ear_Group_");
const QString kNewGroup = QStringLiteral("New custom group");
// The two names a rename alternates between (a finished edit drops underscores).
const QString kRenameA = QStringLiteral("RenamedA");
const QString kRenameB = QStringLiteral("RenamedB");
// Object name of the filter field above the lists; the benchmark of a keystroke in it waits for the form to
// have one.
const char* const kFilterFieldName = "qtFilterLineEdit";
// The filter keystroke is timed up to 100,000 rows against a bare hide and show of the same rows.
const std::vector<int> kFilterSizes = {1000, 10000, 40000, 100000};

enum class SceneKind { Empty, Default, Custom };

// The module at N groups in the edit mode, in the mode of its scene, with the first General row clicked.
struct Panel {
    std::unique_ptr<tq::ModuleFixture> fx;
    QListWidget* general = nullptr;
    QListWidget* semi = nullptr;
    QTabWidget* tabs = nullptr;
    QComboBox* combo = nullptr;
    QAbstractButton* defaultRadio = nullptr;
    QAbstractButton* customRadio = nullptr;
    QAbstractButton* autoHide = nullptr;
    QAbstractButton* newButton = nullptr;
    QAbstractButton* renameButton = nullptr;
    QAbstractButton* deleteButton = nullptr;
    QAbstractButton* assignButton = nullptr;
    QAbstractButton* displayButton = nullptr;
    // The filter field, null while the form has none.
    QLineEdit* filter = nullptr;
    // The texts of the first two General rows after the arranging click; the first is the current group.
    QString firstRow;
    QString secondRow;
    // The item editor that the step commits.
    QPointer<QLineEdit> editor;

    QListWidget* currentList() const { return tabs->currentIndex() == kSemiTab ? semi : general; }
    sim::SceneObject& avatar() { return fx->host.scene.objects.at(kAvatar); }
};

// The host's side of an action's floor: a host of its own over a copy of the panel's scene, so that its
// writes change nothing the module sees.
struct HostFloor {
    std::unique_ptr<sim::SimulatedHost> host;
    // The base names of the avatar's groups, as New hands them to GetUniqueName.
    ZD::WStringList baseNames;
    ZD::WString firstRow;
    ZD::WString secondRow;
    sim::SceneObject& avatar() { return host->scene.objects.at(kAvatar); }
};

// The input that starts an action, timed by itself on bare widgets of the same kind that run no handler:
// what the action costs before the module does anything.
enum class Input { None, Row, Tab, ComboKey, Radio, Button, ButtonAndEditor, EditorReturn, FieldKey };

struct Action {
    const char* key;   // benchmark name
    const char* label; // table row
    SceneKind scene;
    int refills; // how often the action refills the current list
    std::vector<int> sizes;
    // Untimed, before each timed step: puts the panel where the step starts. Empty, or why it cannot.
    std::function<QString(Panel&, int step)> prepare;
    std::function<void(Panel&, int step)> act;
    // The host calls of the step, with their arguments, on the floor's host; then, untimed, undoes their writes.
    std::function<void(HostFloor&, int step)> answers;
    std::function<void(HostFloor&, int step)> undo;
    // After the last step: empty, or what is wrong with the panel.
    std::function<QString(Panel&, int steps)> check;
    Input input = Input::None;
};

// --- Input ---

void Click(QWidget* target)
{
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, userinput::ClickPoint(target));
}

void ClickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}

void ClickTab(QTabWidget* tabs, int index)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(index).center());
}

// The queued calls that an input posted, such as an item editor's commit.
void RunQueuedCalls()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void Untimed(QWidget* target)
{
    Click(target);
    tq::ModuleFixture::processEvents();
}

// --- The host's answers, as the module asks for them ---

void DefaultFillAnswers(sim::SimulatedHost& host)
{
    ZD::WStringList names;
    host.GetHideGroupNames(host.GetCurrentAvatar(0), names);
    benchmark::DoNotOptimize(names.data());
}

void CustomFillAnswers(sim::SimulatedHost& host)
{
    ZD::WStringList names;
    host.GetHideGroupNames(kAvatar, names);
    benchmark::DoNotOptimize(names.data());
}

// The display of the current group: of a General row's text, or of no row.
void ApplyAnswers(sim::SimulatedHost& host, bool defaultMode, const ZD::WString* text)
{
    ZD::ObjectHandleList objects;
    host.GetObjectList(objects, true);
    const ZD::ObjectHandle selected = host.GetSelectedObject();
    if (!text) {
        host.ShowHideGroup(selected, ZD::WString(), true);
        if (objects.size() >= 2)
            host.ShowHideGroup(objects.front(), ZD::WString(), false);
        host.RefreshDisplay(0);
        return;
    }
    if (defaultMode) {
        const ZD::ObjectHandle avatar = host.GetCurrentAvatar(0);
        ZD::WStringList names;
        if (avatar != selected)
            host.GetHideGroupNames(avatar, names);
        benchmark::DoNotOptimize(names.data());
    }
    host.ShowHideGroup(selected, *text, true);
    if (!objects.empty())
        host.ShowHideGroup(objects.front(), *text, false);
    host.RefreshDisplay(0);
}

void AvailabilityAnswers(sim::SimulatedHost& host)
{
    benchmark::DoNotOptimize(host.GetSelectedObject());
    benchmark::DoNotOptimize(host.GetDialogMode());
}

// A default-mode refill with the current group's row in the list.
void DefaultRefillAnswers(HostFloor& floor)
{
    DefaultFillAnswers(*floor.host);
    ApplyAnswers(*floor.host, true, &floor.firstRow);
}

// --- Loading ---

struct Cached {
    std::string key;
    std::unique_ptr<Panel> panel;
    std::unique_ptr<HostFloor> floor;
};

// Dropped before the application object goes.
Cached g_cached;

bool FindWidgets(Panel& panel)
{
    tq::ModuleFixture& fx = *panel.fx;
    panel.general = fx.widget<QListWidget>("qtGeneralListWidget");
    panel.semi = fx.widget<QListWidget>("qtSemiListWidget");
    panel.tabs = fx.widget<QTabWidget>("qtTabWidget");
    panel.combo = fx.widget<QComboBox>("qtSortComboBox");
    panel.defaultRadio = fx.widget<QAbstractButton>("qtDefaultHideGroupRadioButton");
    panel.customRadio = fx.widget<QAbstractButton>("qtCustomHideGroupRadioButton");
    panel.autoHide = fx.widget<QAbstractButton>("qtAutoHideMeshPushButton");
    panel.newButton = fx.widget<QAbstractButton>("qtNewPushButton");
    panel.renameButton = fx.widget<QAbstractButton>("qtRenamePushButton");
    panel.deleteButton = fx.widget<QAbstractButton>("qtDeletePushButton");
    panel.assignButton = fx.widget<QAbstractButton>("qtAsignGroupPushButton");
    panel.displayButton = fx.widget<QAbstractButton>("qtDisplayPushButton");
    // Looked for without a lastError(), as its absence is the keystroke benchmark's to report.
    panel.filter = fx.section()->findChild<QLineEdit*>(QLatin1String(kFilterFieldName));
    return panel.general && panel.semi && panel.tabs && panel.combo && panel.defaultRadio && panel.customRadio &&
           panel.autoHide && panel.newButton && panel.renameButton && panel.deleteButton && panel.assignButton &&
           panel.displayButton;
}

std::unique_ptr<Panel> Arrange(SceneKind kind, int n, QString& error)
{
    auto panel = std::make_unique<Panel>();
    panel->fx = std::make_unique<tq::ModuleFixture>();
    tq::ModuleFixture& fx = *panel->fx;
    if (!fx.start()) {
        error = fx.lastError();
        return nullptr;
    }
    fx.host.journal().setEnabled(false);
    if (kind == SceneKind::Default)
        bench::FillDefaultScene(fx.host.scene, n, kDefaultPrefix);
    else if (kind == SceneKind::Custom)
        bench::FillCustomScene(fx.host.scene, n);
    bench::LoadSceneAndEnter(fx);
    tq::ModuleFixture::processEvents();
    if (!FindWidgets(*panel)) {
        error = fx.lastError();
        return nullptr;
    }
    if (kind == SceneKind::Empty)
        return panel;
    if (kind == SceneKind::Custom)
        Untimed(panel->customRadio);
    if (!fx.clickListRow("qtGeneralListWidget", 0)) {
        error = fx.lastError();
        return nullptr;
    }
    panel->firstRow = fx.currentText("qtGeneralListWidget");
    panel->secondRow = panel->general->count() > 1 ? panel->general->item(1)->text() : QString();
    return panel;
}

std::unique_ptr<HostFloor> MakeFloor(const Panel& panel)
{
    auto floor = std::make_unique<HostFloor>();
    floor->host = std::make_unique<sim::SimulatedHost>();
    floor->host->journal().setEnabled(false);
    floor->host->scene = panel.fx->host.scene;
    for (const QString& name : floor->host->scene.GroupNames(kAvatar))
        floor->baseNames.push_back(ZD::ToWString(tq::BaseName(name)));
    floor->firstRow = ZD::ToWString(panel.firstRow);
    floor->secondRow = ZD::ToWString(panel.secondRow);
    return floor;
}

Cached* Load(const Action& action, int n, benchmark::State& state)
{
    const std::string key = std::string(action.key) + "/" + std::to_string(n);
    if (g_cached.key == key && g_cached.panel)
        return &g_cached;
    g_cached = Cached();
    QString error;
    g_cached.panel = Arrange(action.scene, n, error);
    if (!g_cached.panel) {
        state.SkipWithError(qPrintable(error));
        return nullptr;
    }
    g_cached.floor = MakeFloor(*g_cached.panel);
    g_cached.key = key;
    return &g_cached;
}

// --- The two benchmarks of every action ---

void RunAction(benchmark::State& state, const Action& action)
{
    const int n = static_cast<int>(state.range(0));
    Cached* const cached = Load(action, n, state);
    if (!cached)
        return;
    Panel& panel = *cached->panel;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString unready = action.prepare ? action.prepare(panel, step) : QString();
        tq::ModuleFixture::processEvents();
        if (!unready.isEmpty()) {
            state.SkipWithError(qPrintable(unready));
            break;
        }
        state.ResumeTiming();
        action.act(panel, step);
        RunQueuedCalls();
        ++step;
    }
    if (state.error_occurred())
        return;
    tq::ModuleFixture::processEvents();
    const QString wrong = action.check ? action.check(panel, step) : QString();
    if (!wrong.isEmpty()) {
        state.SkipWithError(qPrintable(wrong));
        return;
    }
    state.counters["filled"] = action.refills * panel.currentList()->count();
}

void RunAnswers(benchmark::State& state, const Action& action)
{
    const int n = static_cast<int>(state.range(0));
    Cached* const cached = Load(action, n, state);
    if (!cached)
        return;
    HostFloor& floor = *cached->floor;
    int step = 0;
    for (auto _ : state) {
        action.answers(floor, step);
        if (action.undo) {
            state.PauseTiming();
            action.undo(floor, step);
            state.ResumeTiming();
        }
        ++step;
    }
}

// The built-items fill floor of N rows, on the General list of a panel without groups.
void RunFillFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    static const Action empty{"FillFloor", "", SceneKind::Empty, 0, {}, {}, {}, {}, {}, {}};
    Cached* const cached = Load(empty, n, state);
    if (!cached)
        return;
    bench::TimeFillBuilt(state, cached->panel->general, n);
    state.counters["rows"] = cached->panel->general->count();
}

// For reading the ratios of the cheap actions: a click on a row of a list of N rows that runs no handler
// (a list of its own, set up as the form's, in a window of the panel's width).
void RunBareRowClick(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QListWidget list;
    list.setUniformItemSizes(true);
    list.addItems(bench::FloorTexts(n));
    list.resize(420, 400);
    list.show();
    if (!QTest::qWaitForWindowExposed(&list)) {
        state.SkipWithError("the list was not exposed");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tq::ModuleFixture::processEvents();
        state.ResumeTiming();
        ClickRow(&list, step % 2);
        ++step;
    }
}

// The filter keystroke's own floor: a bare list of the same N rows (the default scene's General texts, the
// first one current), whose rows without a "5" but the current one are hidden and shown again in turn with
// setRowHidden, the current row then scrolled to, as the keystrokes "5" and Backspace do. The current row stays
// shown, as the filter keeps it: scrolling to it then lays out the rows, which scrolling to a hidden row does
// not.
struct FilterFloorList {
    QListWidget list;
    std::vector<int> leftOut;

    bool Open(int n)
    {
        list.setUniformItemSizes(true);
        QStringList texts;
        for (int i = 0; i < n; ++i)
            texts << bench::Numbered(kDefaultPrefix, i);
        list.addItems(texts);
        list.setCurrentRow(0);
        list.resize(420, 400);
        list.show();
        for (int row = 0; row < n; ++row)
            if (row != list.currentRow() && !texts[row].contains(QLatin1Char('5')))
                leftOut.push_back(row);
        return QTest::qWaitForWindowExposed(&list);
    }

    void Step(bool hide)
    {
        for (int row : leftOut)
            list.setRowHidden(row, hide);
        list.scrollToItem(list.currentItem());
    }
};

void RunFilterFloor(benchmark::State& state)
{
    FilterFloorList floor;
    if (!floor.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the list was not exposed");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tq::ModuleFixture::processEvents();
        state.ResumeTiming();
        floor.Step(step % 2 == 0);
        ++step;
    }
}

const Action* FindAction(const char* key);

// The filter keystroke and its floor in turn, cycle after cycle: "5" and Backspace in the panel's filter,
// then the floor's hide and show, each from a list that is laid out and painted. Whatever slows the machine
// for a while slows both, and every cycle holds both steps of each. The reported time is a keystroke's; the
// counters are the medians of the cycles: keystrokes_ms and floor_ms (both steps) and ratio.
void RunFilterPaired(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int n = static_cast<int>(state.range(0));
    const Action* const action = FindAction("FilterKeystroke");
    Cached* const cached = action ? Load(*action, n, state) : nullptr;
    if (!cached)
        return;
    Panel& panel = *cached->panel;
    const QString unready = action->prepare(panel, 0);
    if (!unready.isEmpty()) {
        state.SkipWithError(qPrintable(unready));
        return;
    }
    FilterFloorList floor;
    if (!floor.Open(n)) {
        state.SkipWithError("the list was not exposed");
        return;
    }
    const auto timed = [](const std::function<void()>& work) {
        tq::ModuleFixture::processEvents();
        const Clock::time_point start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> keystrokes;
    std::vector<double> floors;
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto keystroke = [&](int step) {
            action->act(panel, step);
            RunQueuedCalls();
        };
        const double keys = timed([&] { keystroke(0); }) + timed([&] { keystroke(1); });
        const double bare = timed([&] { floor.Step(true); }) + timed([&] { floor.Step(false); });
        state.SetIterationTime(keys / 2);
        keystrokes.push_back(keys);
        floors.push_back(bare);
        ratios.push_back(keys / bare);
    }
    tq::ModuleFixture::processEvents();
    if (!panel.filter->text().isEmpty())
        state.SkipWithError("the filter field did not end empty");
    state.counters["keystrokes_ms"] = bench::Median(keystrokes) * 1e3;
    state.counters["floor_ms"] = bench::Median(floors) * 1e3;
    state.counters["ratio"] = bench::Median(ratios);
}

// The bare widgets of the inputs, in one window of the panel's size; an editable list of N rows for the
// editor's inputs.
struct BareWidgets {
    QWidget window;
    QPushButton* button = nullptr;
    QRadioButton* radios[2] = {nullptr, nullptr};
    QTabWidget* tabs = nullptr;
    QComboBox* combo = nullptr;
    QLineEdit* field = nullptr;
    QListWidget* list = nullptr;
};

// Dropped before the application object goes.
std::unique_ptr<BareWidgets> g_bare;

BareWidgets* Bare(int rows, benchmark::State& state)
{
    if (g_bare && g_bare->list->count() == rows)
        return g_bare.get();
    g_bare.reset();
    auto bare = std::make_unique<BareWidgets>();
    auto* layout = new QVBoxLayout(&bare->window);
    bare->button = new QPushButton(QStringLiteral("Display"));
    bare->radios[0] = new QRadioButton(QStringLiteral("Default"));
    bare->radios[1] = new QRadioButton(QStringLiteral("Custom"));
    bare->radios[0]->setChecked(true);
    bare->combo = new QComboBox;
    bare->combo->addItems({"Arm", "Ear", "Head", "Foot", "Hand", "Leg", "Neck", "Torso"});
    bare->field = new QLineEdit;
    bare->tabs = new QTabWidget;
    bare->tabs->addTab(new QWidget, QStringLiteral("General"));
    bare->tabs->addTab(new QWidget, QStringLiteral("Semi"));
    bare->list = new QListWidget;
    bare->list->setUniformItemSizes(true);
    for (const QString& text : bench::FloorTexts(rows)) {
        auto* item = new QListWidgetItem(text);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        bare->list->addItem(item);
    }
    // The buttons sit in group boxes, as on the form: a pressed button repaints the box behind it.
    auto* buttonBox = new QGroupBox(QStringLiteral("Hide groups"));
    auto* buttonLayout = new QVBoxLayout(buttonBox);
    for (QWidget* widget : std::initializer_list<QWidget*>{bare->button, bare->radios[0], bare->radios[1]})
        buttonLayout->addWidget(widget);
    layout->addWidget(buttonBox);
    for (QWidget* widget : std::initializer_list<QWidget*>{bare->combo, bare->field, bare->tabs, bare->list})
        layout->addWidget(widget);
    bare->window.resize(420, 800);
    bare->window.show();
    if (!QTest::qWaitForWindowExposed(&bare->window)) {
        state.SkipWithError("the bare widgets were not exposed");
        return nullptr;
    }
    bare->window.activateWindow();
    g_bare = std::move(bare);
    return g_bare.get();
}

void RunBareInput(benchmark::State& state, Input input)
{
    BareWidgets* const bare = Bare(static_cast<int>(state.range(0)), state);
    if (!bare)
        return;
    QListWidget* const list = bare->list;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (input == Input::ButtonAndEditor || input == Input::EditorReturn) {
            list->closePersistentEditor(list->item(0));
            if (QWidget* const focused = QApplication::focusWidget())
                focused->clearFocus();
            list->setCurrentRow(0);
        }
        QLineEdit* editor = nullptr;
        if (input == Input::EditorReturn) {
            list->editItem(list->item(0));
            tq::ModuleFixture::processEvents();
            editor = list->findChild<QLineEdit*>();
            if (!editor) {
                state.SkipWithError("the bare list opened no editor");
                break;
            }
            editor->setText(step % 2 == 0 ? QStringLiteral("RenamedA") : QStringLiteral("RenamedB"));
        }
        tq::ModuleFixture::processEvents();
        state.ResumeTiming();
        switch (input) {
        case Input::Row:
            ClickRow(list, step % 2);
            break;
        case Input::Tab:
            ClickTab(bare->tabs, 1 - bare->tabs->currentIndex());
            break;
        case Input::ComboKey:
            QTest::keyClick(bare->combo, bare->combo->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
            break;
        case Input::Radio:
            Click(bare->radios[bare->radios[0]->isChecked() ? 1 : 0]);
            break;
        case Input::Button:
            Click(bare->button);
            break;
        case Input::ButtonAndEditor:
            Click(bare->button);
            list->editItem(list->item(0));
            break;
        case Input::EditorReturn:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case Input::FieldKey:
            QTest::keyClick(bare->field, step % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace);
            break;
        case Input::None:
            break;
        }
        RunQueuedCalls();
        ++step;
    }
}

const char* InputName(Input input)
{
    switch (input) {
    case Input::Row: return "Row";
    case Input::Tab: return "Tab";
    case Input::ComboKey: return "ComboKey";
    case Input::Radio: return "Radio";
    case Input::Button: return "Button";
    case Input::ButtonAndEditor: return "ButtonAndEditor";
    case Input::EditorReturn: return "EditorReturn";
    case Input::FieldKey: return "FieldKey";
    case Input::None: break;
    }
    return "None";
}

// --- The actions ---

int RowOf(int step)
{
    return step % 2;
}

const ZD::WString& RowText(const HostFloor& floor, int step)
{
    return RowOf(step) == 0 ? floor.firstRow : floor.secondRow;
}

QString Expect(bool ready, const char* why)
{
    return ready ? QString() : QString::fromLatin1(why);
}

QString OnGeneralTab(Panel& panel, int)
{
    return Expect(panel.tabs->currentIndex() == kGeneralTab, "the General tab is not current");
}

QString ExpectCurrent(Panel& panel, int row)
{
    return panel.currentList()->currentRow() == row ? QString()
                                                    : QStringLiteral("row %1 is not current after the clicks").arg(row);
}

int TabOf(int step)
{
    return step % 2 == 0 ? kSemiTab : kGeneralTab;
}

int CategoryOf(int step)
{
    return step % 2 == 0 ? 1 : 0;
}

bool InEditMode(Panel& panel)
{
    return panel.fx->host.scene.dialogMode == ZD::DM_HideMeshEdit;
}

// The group the Delete benchmark removes and puts back: the first General row of the custom scene, at place 1.
constexpr std::size_t kDeletedPlace = 1;

void PutBack(sim::SceneObject& avatar, const QString& name)
{
    const ZD::WString wide = ZD::ToWString(name);
    if (!avatar.FindGroup(wide))
        avatar.hideGroups.insert(avatar.hideGroups.begin() + kDeletedPlace, sim::HideGroup{wide, {}});
}

void DropNewGroup(sim::SceneObject& avatar)
{
    const ZD::WString wide = ZD::ToWString(kNewGroup);
    avatar.hideGroups.erase(std::remove_if(avatar.hideGroups.begin(), avatar.hideGroups.end(),
                                           [&wide](const sim::HideGroup& group) { return group.name == wide; }),
                            avatar.hideGroups.end());
}

// The other of the two rename targets, after the name the group at place 1 has now.
QString NextRename(const ZD::WString& now)
{
    return ZD::ToQString(now) == kRenameA ? kRenameB : kRenameA;
}

const std::vector<int> kSizes = {1000, 10000};

std::vector<Action> MakeActions()
{
    std::vector<Action> actions;

    // The first two rows in turn.
    actions.push_back({"RowClick",
                       "click on a row (default mode)",
                       SceneKind::Default,
                       0,
                       kSizes,
                       OnGeneralTab,
                       [](Panel& panel, int step) { ClickRow(panel.general, RowOf(step)); },
                       [](HostFloor& floor, int step) { ApplyAnswers(*floor.host, true, &RowText(floor, step)); },
                       {},
                       [](Panel& panel, int steps) { return ExpectCurrent(panel, RowOf(steps - 1)); },
                       Input::Row});

    actions.push_back({"RowClickCustom",
                       "click on a row (custom mode)",
                       SceneKind::Custom,
                       0,
                       kSizes,
                       OnGeneralTab,
                       [](Panel& panel, int step) { ClickRow(panel.general, RowOf(step)); },
                       [](HostFloor& floor, int step) { ApplyAnswers(*floor.host, false, &RowText(floor, step)); },
                       {},
                       [](Panel& panel, int steps) { return ExpectCurrent(panel, RowOf(steps - 1)); },
                       Input::Row});

    // To Semi the current group has no row there; back to General it has.
    actions.push_back({"TabChange",
                       "tab change (default mode, both ways)",
                       SceneKind::Default,
                       1,
                       kSizes,
                       [](Panel& panel, int step) {
                           if (panel.tabs->currentIndex() == TabOf(step)) {
                               ClickTab(panel.tabs, 1 - TabOf(step));
                               tq::ModuleFixture::processEvents();
                           }
                           return Expect(panel.tabs->currentIndex() != TabOf(step), "the tab cannot be changed");
                       },
                       [](Panel& panel, int step) { ClickTab(panel.tabs, TabOf(step)); },
                       [](HostFloor& floor, int step) {
                           DefaultFillAnswers(*floor.host);
                           ApplyAnswers(*floor.host, true, TabOf(step) == kGeneralTab ? &floor.firstRow : nullptr);
                       },
                       {},
                       [](Panel& panel, int steps) {
                           return panel.tabs->currentIndex() == TabOf(steps - 1)
                                      ? QString()
                                      : QStringLiteral("the tab did not change");
                       },
                       Input::Tab});

    // Down from "Arm" to "Ear", Up back: key presses on the combo box.
    actions.push_back({"CategoryChange",
                       "category change (key press)",
                       SceneKind::Default,
                       1,
                       kSizes,
                       [](Panel& panel, int step) {
                           if (panel.combo->currentIndex() == CategoryOf(step))
                               panel.combo->setCurrentIndex(1 - CategoryOf(step));
                           return Expect(panel.combo->currentIndex() == 1 - CategoryOf(step),
                                         "the category cannot be changed");
                       },
                       [](Panel& panel, int step) {
                           QTest::keyClick(panel.combo, CategoryOf(step) == 1 ? Qt::Key_Down : Qt::Key_Up);
                       },
                       [](HostFloor& floor, int) { DefaultRefillAnswers(floor); },
                       {},
                       [](Panel& panel, int steps) {
                           if (panel.combo->currentIndex() != CategoryOf(steps - 1))
                               return QStringLiteral("the category did not change");
                           return ExpectCurrent(panel, 0);
                       },
                       Input::ComboKey});

    actions.push_back({"DefaultRadio",
                       "default mode radio (from custom)",
                       SceneKind::Default,
                       1,
                       kSizes,
                       [](Panel& panel, int) {
                           Untimed(panel.customRadio);
                           return Expect(panel.customRadio->isChecked(), "custom mode cannot be chosen");
                       },
                       [](Panel& panel, int) { Click(panel.defaultRadio); },
                       [](HostFloor& floor, int) { DefaultRefillAnswers(floor); },
                       {},
                       [](Panel& panel, int) { return ExpectCurrent(panel, 0); },
                       Input::Radio});

    actions.push_back({"CustomRadio",
                       "custom mode radio (from default)",
                       SceneKind::Custom,
                       1,
                       kSizes,
                       [](Panel& panel, int) {
                           Untimed(panel.defaultRadio);
                           return Expect(panel.defaultRadio->isChecked(), "default mode cannot be chosen");
                       },
                       [](Panel& panel, int) { Click(panel.customRadio); },
                       [](HostFloor& floor, int) {
                           CustomFillAnswers(*floor.host);
                           ApplyAnswers(*floor.host, false, &floor.firstRow);
                       },
                       {},
                       [](Panel& panel, int) { return ExpectCurrent(panel, 0); },
                       Input::Radio});

    // The Auto Hide Mesh button asks for mode 52, which the host announces at once: one refill, then the
    // category combo's refill with another, and the second combo refill of an enabled section.
    actions.push_back({"EnterEditMode",
                       "enter the edit mode (button)",
                       SceneKind::Default,
                       3,
                       kSizes,
                       [](Panel& panel, int) {
                           if (InEditMode(panel))
                               Untimed(panel.autoHide);
                           return Expect(!InEditMode(panel), "the edit mode cannot be left");
                       },
                       [](Panel& panel, int) { Click(panel.autoHide); },
                       [](HostFloor& floor, int) {
                           sim::SimulatedHost& host = *floor.host;
                           benchmark::DoNotOptimize(host.GetDialogMode());
                           host.SetDialogMode(ZD::DM_HideMeshEdit);
                           benchmark::DoNotOptimize(host.GetSelectedObject());
                           benchmark::DoNotOptimize(host.GetCurrentAvatar(0));
                           DefaultRefillAnswers(floor);
                           DefaultRefillAnswers(floor);
                           ApplyAnswers(host, true, &floor.firstRow);
                           AvailabilityAnswers(host);
                           DefaultRefillAnswers(floor);
                           benchmark::DoNotOptimize(host.IsBackfaceVisible());
                           host.BeginHideMeshEdit();
                           AvailabilityAnswers(host);
                       },
                       {},
                       [](Panel& panel, int) {
                           return InEditMode(panel) ? ExpectCurrent(panel, 0)
                                                    : QStringLiteral("the edit mode was not entered");
                       },
                       Input::Button});

    actions.push_back({"LeaveEditMode",
                       "leave the edit mode (button)",
                       SceneKind::Default,
                       0,
                       kSizes,
                       [](Panel& panel, int) {
                           if (!InEditMode(panel))
                               Untimed(panel.autoHide);
                           return Expect(InEditMode(panel), "the edit mode cannot be entered");
                       },
                       [](Panel& panel, int) { Click(panel.autoHide); },
                       [](HostFloor& floor, int) {
                           sim::SimulatedHost& host = *floor.host;
                           benchmark::DoNotOptimize(host.GetDialogMode());
                           host.SetDialogMode(ZD::DM_None);
                           const ZD::ObjectHandle selected = host.GetSelectedObject();
                           host.ShowHideGroup(selected, ZD::WString(), true);
                           host.EndHideMeshEdit(selected);
                           AvailabilityAnswers(host);
                       },
                       {},
                       [](Panel& panel, int) {
                           return InEditMode(panel) ? QStringLiteral("the edit mode was not left") : QString();
                       },
                       Input::Button});

    // The new group's row is the last; its editor opens. Before each step the editor is closed and the group
    // dropped from the avatar, so every step makes the same group anew.
    actions.push_back({"New", "New (custom mode)", SceneKind::Custom, 1, kSizes,
                       [](Panel& panel, int) {
                           if (panel.fx->openEditor())
                               panel.fx->cancelEditor();
                           DropNewGroup(panel.avatar());
                           return Expect(panel.newButton->isEnabled(), "New is disabled");
                       },
                       [](Panel& panel, int) { Click(panel.newButton); },
                       [](HostFloor& floor, int) {
                           sim::SimulatedHost& host = *floor.host;
                           ZD::WStringList names;
                           host.GetHideGroupNames(host.GetCurrentAvatar(0), names);
                           benchmark::DoNotOptimize(names.data());
                           const ZD::WString name = host.GetUniqueName(floor.baseNames, ZD::ToWString(kNewGroup));
                           host.SetHideGroup(name, false, false);
                           CustomFillAnswers(host);
                           ApplyAnswers(host, false, &name);
                       },
                       [](HostFloor& floor, int) { DropNewGroup(floor.avatar()); },
                       [](Panel& panel, int) {
                           const QListWidget* list = panel.currentList();
                           if (!panel.fx->openEditor() || list->currentRow() != list->count() - 1)
                               return QStringLiteral("the new group's row is not current with its editor open");
                           return QString();
                       },
                       Input::ButtonAndEditor});

    // Rename opens the editor on the current row and the new name is typed, untimed; Return commits it.
    // The names alternate, so the group keeps its place.
    actions.push_back({"FinishedRename",
                       "finished rename (Return)",
                       SceneKind::Custom,
                       0,
                       kSizes,
                       [](Panel& panel, int) {
                           const QString next = NextRename(panel.avatar().hideGroups[kDeletedPlace].name);
                           Untimed(panel.renameButton);
                           panel.editor = panel.fx->openEditor();
                           if (!panel.editor)
                               return QStringLiteral("Rename opened no editor");
                           panel.editor->selectAll();
                           QTest::keyClick(panel.editor, Qt::Key_Backspace);
                           userinput::TypeText(panel.editor, next);
                           return Expect(panel.editor->text() == next, "the new name could not be typed");
                       },
                       [](Panel& panel, int) { QTest::keyClick(panel.editor, Qt::Key_Return); },
                       // The avatar's names first: a rename onto another group's name is refused.
                       [](HostFloor& floor, int) {
                           sim::SimulatedHost& host = *floor.host;
                           const ZD::WString old = floor.avatar().hideGroups[kDeletedPlace].name;
                           const ZD::WString renamed = ZD::ToWString(NextRename(old));
                           const ZD::ObjectHandle avatar = host.GetCurrentAvatar(0);
                           ZD::WStringList existing;
                           host.GetHideGroupNames(avatar, existing);
                           benchmark::DoNotOptimize(
                               std::find(existing.begin(), existing.end(), renamed) != existing.end());
                           host.ShowHideGroup(avatar, old, false);
                           host.RemoveHideGroup(avatar, old, false, false);
                           host.SetHideGroup(renamed, false, true);
                       },
                       {},
                       [](Panel& panel, int) {
                           const QString now = ZD::ToQString(panel.avatar().hideGroups[kDeletedPlace].name);
                           if ((now != kRenameA && now != kRenameB) || panel.general->item(0)->text() != now)
                               return QStringLiteral("the group was not renamed in place");
                           return QString();
                       },
                       Input::EditorReturn});

    // Delete removes the current custom group; before each step it is put back and the list refilled, so its
    // row is current again.
    actions.push_back({"Delete", "Delete (custom mode)", SceneKind::Custom, 1, kSizes,
                       [](Panel& panel, int) {
                           PutBack(panel.avatar(), panel.firstRow);
                           Untimed(panel.customRadio);
                           return Expect(panel.deleteButton->isEnabled() && panel.general->currentRow() == 0,
                                         "the group to delete is not current");
                       },
                       [](Panel& panel, int) { Click(panel.deleteButton); },
                       [](HostFloor& floor, int) {
                           sim::SimulatedHost& host = *floor.host;
                           host.RemoveHideGroup(host.GetCurrentAvatar(0), floor.firstRow, true, true);
                           CustomFillAnswers(host);
                           ApplyAnswers(host, false, nullptr);
                       },
                       [](HostFloor& floor, int) { PutBack(floor.avatar(), ZD::ToQString(floor.firstRow)); },
                       [](Panel& panel, int) {
                           return panel.avatar().FindGroup(ZD::ToWString(panel.firstRow))
                                      ? QStringLiteral("the group was not deleted")
                                      : QString();
                       },
                       Input::Button});

    actions.push_back({"Assign",
                       "Assign (default mode)",
                       SceneKind::Default,
                       1,
                       kSizes,
                       [](Panel& panel, int) { return Expect(panel.assignButton->isEnabled(), "Assign is disabled"); },
                       [](Panel& panel, int) { Click(panel.assignButton); },
                       [](HostFloor& floor, int) {
                           floor.host->SetHideGroup(floor.firstRow, true, true);
                           DefaultRefillAnswers(floor);
                       },
                       {},
                       [](Panel& panel, int) { return ExpectCurrent(panel, 0); },
                       Input::Button});

    // No list work and three host calls: what a button's click costs by itself (a push button repaints at
    // once on press and on release).
    actions.push_back({"Display",
                       "Display (button, no list work)",
                       SceneKind::Default,
                       0,
                       kSizes,
                       {},
                       [](Panel& panel, int) { Click(panel.displayButton); },
                       [](HostFloor& floor, int) {
                           sim::SimulatedHost& host = *floor.host;
                           const ZD::ObjectHandle avatar = host.GetCurrentAvatar(0);
                           host.PrepareHideMeshDisplay(avatar, false);
                           host.ApplyHideMeshDisplay(avatar, true);
                       },
                       {},
                       {},
                       Input::Button});

    // A keystroke in the filter field: "5" narrows the rows, Backspace shows them all again. It makes no host
    // call; its target is a refill of the same rows at 10,000 and 40,000 rows.
    actions.push_back({"FilterKeystroke",
                       "filter keystroke (default mode)",
                       SceneKind::Default,
                       1,
                       kFilterSizes,
                       [](Panel& panel, int) {
                           return panel.filter ? QString()
                                               : QStringLiteral("the form has no filter field \"%1\" yet")
                                                     .arg(QLatin1String(kFilterFieldName));
                       },
                       [](Panel& panel, int step) {
                           QTest::keyClick(panel.filter, step % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace);
                       },
                       [](HostFloor&, int) {},
                       {},
                       {},
                       Input::FieldKey});

    return actions;
}

const std::vector<Action>& Actions()
{
    static const std::vector<Action> actions = MakeActions();
    return actions;
}

const Action* FindAction(const char* key)
{
    for (const Action& action : Actions())
        if (std::string(action.key) == key)
            return &action;
    return nullptr;
}

void RegisterAll()
{
    const auto common = [](benchmark::internal::Benchmark* bench) {
        bench::WithLeast(bench->Unit(benchmark::kMillisecond)->MinTime(0.2));
    };
    std::vector<int> sizes;
    for (const Action& action : Actions())
        for (int n : action.sizes)
            if (std::find(sizes.begin(), sizes.end(), n) == sizes.end())
                sizes.push_back(n);
    std::sort(sizes.begin(), sizes.end());
    for (int n : sizes)
        common(benchmark::RegisterBenchmark("FillFloor", RunFillFloor)->Arg(n));
    for (int n : kSizes)
        common(benchmark::RegisterBenchmark("BareRowClick", RunBareRowClick)->Arg(n));
    for (int n : kFilterSizes)
        common(benchmark::RegisterBenchmark("FilterFloor", RunFilterFloor)->Arg(n));
    for (int n : kFilterSizes)
        bench::WithLeast(benchmark::RegisterBenchmark("FilterPaired", RunFilterPaired)
                             ->Arg(n)
                             ->Unit(benchmark::kMillisecond)
                             ->MinTime(0.5)
                             ->UseManualTime());
    // The inputs, each at the sizes of the actions it starts (the rows matter to the list's inputs only).
    std::map<std::string, std::vector<int>> bareSizes;
    for (const Action& action : Actions())
        for (int n : action.sizes)
            bareSizes[InputName(action.input)].push_back(n);
    for (int n : sizes) {
        for (Input input : {Input::Row, Input::Tab, Input::ComboKey, Input::Radio, Input::Button,
                            Input::ButtonAndEditor, Input::EditorReturn, Input::FieldKey}) {
            const std::vector<int>& wanted = bareSizes[InputName(input)];
            if (std::find(wanted.begin(), wanted.end(), n) == wanted.end())
                continue;
            common(benchmark::RegisterBenchmark((std::string("Input/") + InputName(input)).c_str(),
                                                [input](benchmark::State& state) { RunBareInput(state, input); })
                       ->Arg(n));
        }
    }
    for (const Action& action : Actions()) {
        for (int n : action.sizes) {
            // The answers first: their host copies the scene as the panel was arranged.
            common(benchmark::RegisterBenchmark((std::string("Answers/") + action.key).c_str(),
                                                [&action](benchmark::State& state) { RunAnswers(state, action); })
                       ->Arg(n));
            common(benchmark::RegisterBenchmark((std::string("Action/") + action.key).c_str(),
                                                [&action](benchmark::State& state) { RunAction(state, action); })
                       ->Arg(n));
        }
    }
}

// --- The table ---

// The bare input's time at n, in seconds; 0 when it was not measured.
double InputTime(const bench::FigureReporter& table, const Action& action, int n)
{
    const bench::Figure* input = table.find(std::string("Input/") + InputName(action.input), n);
    return input ? input->seconds : 0.0;
}

// Action time and floor at n, in seconds; false when either is missing.
bool Measure(const bench::FigureReporter& table, const Action& action, int n, double& time, double& floor)
{
    const bench::Figure* acted = table.find(std::string("Action/") + action.key, n);
    const bench::Figure* answers = table.find(std::string("Answers/") + action.key, n);
    const bench::Figure* fill = table.find("FillFloor", n);
    if (!acted || !answers || !fill)
        return false;
    const auto filled = acted->counters.find("filled");
    time = acted->seconds;
    floor = answers->seconds + (filled == acted->counters.end() ? 0.0 : filled->second) * fill->seconds / n;
    return true;
}

void PrintTable(const bench::FigureReporter& table)
{
    constexpr double kTarget = 1.5;
    std::printf("\nEach action against its floor (rows filled x the built-items fill floor per row + the host's "
                "answers); the least of the repetitions, in ms. \"input\" is the same input on bare widgets that "
                "run no handler, \"+in\" the ratio to the floor with it added\n");
    std::printf("%-38s %9s %9s %6s %7s %5s %9s %9s %6s %7s %5s %7s %7s\n", "action", "1k time", "1k floor", "ratio",
                "input", "+in", "10k time", "10k floor", "ratio", "input", "+in", "growth", "floor g");
    std::vector<std::string> over;
    std::vector<std::string> overWithInput;
    std::vector<std::string> faster;
    for (const Action& action : Actions()) {
        double time[2] = {0, 0};
        double floor[2] = {0, 0};
        bool have[2] = {false, false};
        std::printf("%-38s", action.label);
        const int columns[2] = {1000, 10000};
        for (int c = 0; c < 2; ++c) {
            have[c] = Measure(table, action, columns[c], time[c], floor[c]);
            if (have[c]) {
                const double ratio = time[c] / floor[c];
                const double input = InputTime(table, action, columns[c]);
                const double withInput = time[c] / (floor[c] + input);
                std::printf(" %9.3f %9.3f %6.2f %7.3f %5.2f", time[c] * 1e3, floor[c] * 1e3, ratio, input * 1e3,
                            withInput);
                if (ratio > kTarget)
                    over.push_back(std::string(action.label) + (c == 0 ? " at 1k" : " at 10k"));
                if (withInput > kTarget)
                    overWithInput.push_back(std::string(action.label) + (c == 0 ? " at 1k" : " at 10k"));
            } else {
                std::printf(" %9s %9s %6s %7s %5s", "-", "-", "-", "-", "-");
            }
        }
        if (have[0] && have[1]) {
            const double growth = time[1] / time[0];
            const double floorGrowth = floor[1] / floor[0];
            std::printf(" %7.2f %7.2f", growth, floorGrowth);
            // Linear growth: no faster than the floor's own, with room for noise.
            if (growth > 1.2 * std::max(floorGrowth, 10.0))
                faster.push_back(action.label);
        }
        std::printf("\n");
        for (int n : action.sizes) {
            if (n == 1000 || n == 10000)
                continue;
            double t = 0;
            double f = 0;
            if (Measure(table, action, n, t, f)) {
                const double input = InputTime(table, action, n);
                std::printf("%-38s at %d rows: %.3f ms, floor %.3f ms, ratio %.2f, input %.3f ms, +in %.2f\n", "", n,
                            t * 1e3, f * 1e3, t / f, input * 1e3, t / (f + input));
            }
        }
    }
    const bench::Figure* bare[2] = {table.find("BareRowClick", 1000), table.find("BareRowClick", 10000)};
    if (bare[0] && bare[1])
        std::printf("For comparison, a click on a row of a bare list that runs no handler: %.3f ms at 1k, %.3f ms "
                    "at 10k\n",
                    bare[0]->seconds * 1e3, bare[1]->seconds * 1e3);
    for (int n : {1000, 10000}) {
        if (const bench::Figure* fill = table.find("FillFloor", n))
            std::printf("The built-items fill floor at %d rows: %.3f ms (%.1f us per 1,000 rows)\n", n,
                        fill->seconds * 1e3, fill->seconds * 1e9 / n);
    }
    const std::string target = QString::number(kTarget, 'f', 1).toStdString();
    bench::PrintFlagged("Above " + target + " x the floor", over);
    bench::PrintFlagged("Above " + target + " x the floor with the input added", overWithInput);
    bench::PrintFlagged("Growing faster than linearly (1k to 10k more than 1.2 x the floor's growth, at least 12)",
                        faster);

    // The filter keystroke against a bare hide and show of the same rows, from 10,000 rows on.
    std::printf("\nThe filter keystroke against a bare hide and show of the same rows (ms):\n");
    const bench::Figure* first = table.find("Action/FilterKeystroke", kFilterSizes[1]);
    const bench::Figure* firstFloor = table.find("FilterFloor", kFilterSizes[1]);
    std::vector<std::string> grows;
    for (int n : kFilterSizes) {
        const bench::Figure* keystroke = table.find("Action/FilterKeystroke", n);
        const bench::Figure* floor = table.find("FilterFloor", n);
        if (!keystroke || !floor)
            continue;
        std::printf("  %6d rows: keystroke %8.3f, floor %8.3f, ratio %5.2f", n, keystroke->seconds * 1e3,
                    floor->seconds * 1e3, keystroke->seconds / floor->seconds);
        if (n > kFilterSizes[1] && first && firstFloor) {
            const double growth = keystroke->seconds / first->seconds;
            const double floorGrowth = floor->seconds / firstFloor->seconds;
            std::printf(", growth from %d rows %5.2f, the floor's %5.2f", kFilterSizes[1], growth, floorGrowth);
            if (growth > 1.2 * floorGrowth)
                grows.push_back(std::to_string(n) + " rows");
        }
        std::printf("\n");
    }
    bench::PrintFlagged(
        "The filter keystroke growing faster than its floor, each timed alone (more than 1.2 x the floor's growth)",
        grows, "  at ");

    // The verdict: the cycles, where the keystrokes and their floor ran in turn. The keystrokes grow as their
    // floor does when their ratio to it stays.
    std::printf("\nThe filter keystrokes (\"5\" and Backspace) and their floor in turn (ms, the medians of the cycles, "
                "then of the repetitions):\n");
    const bench::Figure* base = table.find("FilterPaired", kFilterSizes[1]);
    const auto ratioOf = [](const bench::Figure* figure) {
        if (!figure)
            return -1.0;
        const auto found = figure->medianCounters.find("ratio");
        return found == figure->medianCounters.end() ? -1.0 : found->second;
    };
    std::vector<std::string> pairedGrows;
    for (int n : kFilterSizes) {
        const bench::Figure* figure = table.find("FilterPaired", n);
        const double ratio = ratioOf(figure);
        if (ratio < 0)
            continue;
        std::printf("  %6d rows: keystrokes %8.3f, floor %8.3f, ratio %5.2f", n,
                    figure->medianCounters.at("keystrokes_ms"), figure->medianCounters.at("floor_ms"), ratio);
        const double baseRatio = ratioOf(base);
        if (n > kFilterSizes[1] && baseRatio > 0) {
            const double growth = ratio / baseRatio;
            std::printf(", growth beyond the floor's from %d rows %5.2f", kFilterSizes[1], growth);
            if (growth > 1.2)
                pairedGrows.push_back(std::to_string(n) + " rows");
        }
        std::printf("\n");
    }
    bench::PrintFlagged(
        "The filter keystroke growing faster than its floor, in turn (more than 1.2 x the floor's growth)",
        pairedGrows, "  at ");
}

} // namespace

int main(int argc, char** argv)
{
    bench::FigureReporter table;
    return bench::RunBenchmarks(
        argc, argv, &table, RegisterAll,
        [&table] {
            PrintTable(table);
            g_cached = Cached();
            g_bare.reset();
        },
        5);
}
