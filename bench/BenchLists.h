#pragma once

// What the list benchmarks share: the scenes of many groups, the floor of filling a list widget with finished
// items, and the program's start.

#include "tests/support/ModuleFixture.h"

#include <QApplication>
#include <QBrush>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace bench {

constexpr ZD::ObjectHandle kAvatar = 7;
constexpr ZD::ObjectHandle kOther = 8;
constexpr ZD::ObjectHandle kFile = 9;

inline QString Numbered(const QString& prefix, int number, const char* suffix = "")
{
    return QStringLiteral("%1%2%3").arg(prefix).arg(number, 6, 10, QLatin1Char('0')).arg(QLatin1String(suffix));
}

// Default names: N names that contain the category, every fifth in semi form. Avatar: N groups, every second
// the General text of a default name (so half of the rows are green), the others semi forms.
inline void FillDefaultScene(sim::Scene& scene, int n, const QString& prefix = QStringLiteral("Arm_Group_"))
{
    QStringList defaults;
    QStringList avatarGroups;
    for (int i = 0; i < n; ++i) {
        defaults << Numbered(prefix, i, i % 5 == 4 ? "_Semi" : "");
        avatarGroups << Numbered(prefix, i, i % 2 == 0 ? "" : "_Semi");
    }
    scene.AddAvatar(kFile, defaults);
    scene.AddAvatar(kAvatar, avatarGroups);
}

// Default names: N / 50 names. Avatar: N groups, almost all custom General groups; one in 50 is a default
// group and one in 50 a semi group, which the General list leaves out.
inline void FillCustomScene(sim::Scene& scene, int n)
{
    QStringList defaults;
    QStringList avatarGroups;
    for (int i = 0; i < n; ++i) {
        if (i % 50 == 25) {
            defaults << Numbered(QStringLiteral("Default_"), i);
            avatarGroups << Numbered(QStringLiteral("Default_"), i, "_Semi");
        } else {
            avatarGroups << Numbered(QStringLiteral("Group_"), i, i % 50 == 0 ? "_Semi" : "");
        }
    }
    scene.AddAvatar(kFile, defaults);
    scene.AddAvatar(kAvatar, avatarGroups);
}

// The default names come from the file object, the avatar is current and another object is selected, first
// in the object list: Delete is then decided by the avatar's groups. The module enters the edit mode.
inline void LoadSceneAndEnter(tq::ModuleFixture& fx)
{
    sim::Scene& scene = fx.host.scene;
    scene.currentAvatar = kAvatar;
    scene.selected = kFile;
    fx.host.LoadFile(ZD::FT_Avatar);
    scene.AddObject(kOther, sim::ObjectKind::Cloth);
    scene.selected = kOther;
    scene.objectList = {kOther, kAvatar};
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
}

// N texts of the length the scenes' names have.
inline QStringList FloorTexts(int n)
{
    QStringList texts;
    texts.reserve(n);
    for (int i = 0; i < n; ++i)
        texts << Numbered(QStringLiteral("Arm_Group_"), i);
    return texts;
}

// The built-items fill floor: the list drops its rows and takes one green item per text, all built and
// coloured first, then added (the cheapest way to fill a list with coloured items, and the work a refill
// cannot avoid). items is scratch space of the texts' size.
inline void FillBuilt(QListWidget* list, const QStringList& texts, const QBrush& green,
                      std::vector<QListWidgetItem*>& items)
{
    list->clear();
    for (int i = 0; i < texts.size(); ++i) {
        items[static_cast<std::size_t>(i)] = new QListWidgetItem(texts[i]);
        items[static_cast<std::size_t>(i)]->setForeground(green);
    }
    for (QListWidgetItem* item : items)
        list->addItem(item);
}

// Runs the registered benchmarks offscreen (unless a platform is set) with the reporter, or the console's.
// Before the application object goes, cleanup drops what the benchmarks kept.
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter,
                         const std::function<void()>& registerMore, const std::function<void()>& cleanup)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (registerMore)
        registerMore();
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanup)
        cleanup();
    return 0;
}

} // namespace bench
