/*
 * Reads and writes whole files and builds a binary Qt resource file with rcc. BuildResourceFile()
 * saves the given form, writes a qrc text that joins it with two files from the source tree, and
 * leaves the compiling to CompileResource(). Both return false and fill *error on failure, so
 * error must not be null.
 */
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QProcess>

namespace tq {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> ReadLines(const QString& path)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : ReadFile(path).split('\n')) {
        // Drops blank lines and the empty piece after a final newline: "a\n\nb\n" gives "a" and
        // "b".
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

bool WriteFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

bool CompileResource(const QString& folder, const QString& qrc, QString* error)
{
    const QString qrcPath = folder + QStringLiteral("/resources.qrc");
    if (!WriteFile(qrcPath, qrc.toUtf8())) {
        *error = QStringLiteral("cannot write into ") + folder;
        return false;
    }
    QProcess rcc;
    rcc.start(QStringLiteral(TQ_RCC_EXECUTABLE), {QStringLiteral("-binary"), qrcPath, QStringLiteral("-o"),
                                                  folder + QStringLiteral("/TQAutoHideMesh.rcc")});
    // waitForFinished() is false when rcc did not start or ran longer than 60 seconds; a crash and
    // a non-zero exit code are tested separately.
    if (!rcc.waitForFinished(60000) || rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0) {
        *error = QStringLiteral("rcc failed: ") + QString::fromLocal8Bit(rcc.readAllStandardError());
        return false;
    }
    return true;
}

bool BuildResourceFile(const QString& folder, const QByteArray& form, QString* error)
{
    const QString formPath = folder + QStringLiteral("/form.ui");
    const QString resources = QStringLiteral(TQ_SOURCE_DIR "/resources/");
    if (!WriteFile(formPath, form)) {
        *error = QStringLiteral("cannot write into ") + folder;
        return false;
    }
    // The aliases fix the resource names, whatever the paths on disk. One arg() call fills all
    // three places at once, so a "%2" inside a path is not replaced.
    const QString qrc = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n"
                                       "  <qresource prefix=\"/plugin/TQAutoHideMesh\">\n"
                                       "    <file alias=\"TQAutoHideMeshSection.ui\">%1</file>\n"
                                       "    <file alias=\"TQAutoHideMeshSection.preset\">%2</file>\n"
                                       "    <file alias=\"LayoutUI.ini\">%3</file>\n"
                                       "  </qresource>\n</RCC>\n")
                            .arg(formPath, resources + QStringLiteral("TQAutoHideMeshSection.preset"),
                                 resources + QStringLiteral("LayoutUI.ini"));
    return CompileResource(folder, qrc, error);
}

} // namespace tq
