#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tq {

// The whole file, or an empty array when it cannot be read.
QByteArray ReadFile(const QString& path);
// The file's lines that are not empty, without their line breaks; none when it cannot be read.
QList<QByteArray> ReadLines(const QString& path);
// Replaces the file's contents; false when it cannot be written in full.
bool WriteFile(const QString& path, const QByteArray& contents);

// Writes qrc as resources.qrc into folder and compiles it with rcc -binary into folder/TQAutoHideMesh.rcc.
// Paths in qrc are taken relative to folder.
bool CompileResource(const QString& folder, const QString& qrc, QString* error);
// The form with the real layout and preset files, compiled as TQAutoHideMesh.rcc into folder (the form is
// kept there as form.ui).
bool BuildResourceFile(const QString& folder, const QByteArray& form, QString* error);

} // namespace tq
