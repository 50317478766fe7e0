// The module as an integrator ships it: `cmake --install` puts exactly the module and its resource file into
// the plug-in folder, without the build tree's runtime path; the installed module carries the build tree's
// metadata and entry points and replays a session into the build tree's trace in the stand-in application,
// with the stand-in libraries found the way a host provides them; cpack packs that folder; the stand-ins
// install as the ZendralSDK package; and the module, built from its own folders alone against that package,
// loads and passes a scenario.

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPluginLoader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>

namespace {

const QString kModuleName = QStringLiteral("TQAutoHideMesh.so");
const QString kRccName = QStringLiteral("TQAutoHideMesh.rcc");
const QString kPluginDir = QStringLiteral(TQ_INSTALL_PLUGIN_DIR);
const QString kScenarios = QStringLiteral(TQ_TESTS_DIR "/scenarios");

struct Run {
    bool ok = false; // finished normally with exit code 0
    int exitCode = -1;
    QString output;
};

Run RunProgram(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               const QString& workingDirectory = QString())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    Run run;
    const bool finished = process.waitForFinished(20 * 60 * 1000);
    run.exitCode = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.ok = run.exitCode == 0;
    run.output = QString::fromLocal8Bit(process.readAll());
    if (!run.ok)
        run.output.prepend(
            QStringLiteral("%1 %2 (exit %3):\n").arg(program, arguments.join(QLatin1Char(' '))).arg(run.exitCode));
    return run;
}

// Every file below folder, relative to it, sorted.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// The module file's metadata block: from its marker to the end of the map, or empty without exactly one.
QByteArray MetadataBlock(const QString& modulePath)
{
    const QByteArray bytes = tq::ReadFile(modulePath);
    const QByteArray marker("QTMETADATA !");
    const int at = bytes.indexOf(marker);
    if (at < 0 || bytes.indexOf(marker, at + 1) >= 0)
        return QByteArray();
    const int end = bytes.indexOf(char(0xff), at + marker.size());
    return end < 0 ? QByteArray() : bytes.mid(at, end + 1 - at);
}

// The dynamic symbols the module file defines: its entry points and the exported class.
QStringList ExportedSymbols(const QString& modulePath)
{
    const Run run = RunProgram(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                                      QStringLiteral("--format=posix"), modulePath});
    if (!run.ok)
        return {QStringLiteral("nm failed: ") + run.output};
    QStringList symbols;
    for (const QString& line : run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() >= 2)
            symbols.append(fields[0] + QLatin1Char(' ') + fields[1]);
    }
    symbols.sort();
    return symbols;
}

// The RPATH and RUNPATH entries of an ELF file's dynamic section.
QStringList RunPaths(const QString& path)
{
    const Run run = RunProgram(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), path});
    if (!run.ok)
        return {QStringLiteral("readelf failed: ") + run.output};
    QStringList paths;
    for (const QString& line : run.output.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("(RPATH)")) || line.contains(QLatin1String("(RUNPATH)")))
            paths.append(line.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0));
    }
    return paths;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void installsOnlyTheModuleAndItsResourceFile();
    void installedModuleHasNoRunPath();
    void installedModuleHasTheBuildTreesMetadataAndEntryPoints();
    void installedModuleReplaysTheBuildTreesTrace_data();
    void installedModuleReplaysTheBuildTreesTrace();
    void packageHoldsThePluginFolder();
    void standInsInstallAsTheSdkPackage();
    void moduleBuildsFromItsOwnFoldersAgainstTheInstalledSdk();
    void fullCheckoutTakesTheInstalledSdksHeaders();
    void sdkHeadersThatWarnDoNotFailTheModulesOwnBuild();
    void sdkWithoutATargetIsRefusedByName_data();
    void sdkWithoutATargetIsRefusedByName();

private:
    // The stand-in application as a host would start it: the SDK libraries come from the environment.
    Run RunApp(const QString& modulePath, const QString& scenario, const QString& trace, bool expect) const;
    // Configures source into build against the SDK package installed in sdk, with this build's compiler and
    // settings.
    Run ConfigureAgainstSdk(const QString& source, const QString& build, const QString& sdk) const;
    // Runs the module's compile command for the plug-in object from build's compile_commands.json, its output
    // replaced by options.
    Run CompilePluginObject(const QString& build, const QStringList& options) const;
    // Copies the module's own folders (not the host's declarations, stand-ins, tests or benchmarks) to folder.
    void CopyModuleFolders(const QString& folder) const;

    QTemporaryDir m_work;
    QString m_prefix;    // the module's install prefix
    QString m_sdkPrefix; // the stand-ins' install prefix, as the ZendralSDK package
    const QString m_builtModule = QStringLiteral(TQ_MODULE_PATH);
};

void TestInstall::initTestCase()
{
    QVERIFY(m_work.isValid());
    m_prefix = m_work.filePath(QStringLiteral("prefix"));
    m_sdkPrefix = m_work.filePath(QStringLiteral("sdk"));
    const QString cmake = QStringLiteral(TQ_CMAKE_COMMAND);
    const Run module = RunProgram(
        cmake, {QStringLiteral("--install"), QStringLiteral(TQ_BINARY_DIR), QStringLiteral("--prefix"), m_prefix});
    QVERIFY2(module.ok, qPrintable(module.output));
    const Run sdk =
        RunProgram(cmake, {QStringLiteral("--install"), QStringLiteral(TQ_BINARY_DIR), QStringLiteral("--component"),
                           QStringLiteral("sdk"), QStringLiteral("--prefix"), m_sdkPrefix});
    QVERIFY2(sdk.ok, qPrintable(sdk.output));
}

Run TestInstall::RunApp(const QString& modulePath, const QString& scenario, const QString& trace, bool expect) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString libraries = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                       m_sdkPrefix + QStringLiteral("/lib") +
                           (libraries.isEmpty() ? QString() : QLatin1Char(':') + libraries));
    QStringList arguments{
        QStringLiteral("--plugin"), modulePath,
        QStringLiteral("--script"), kScenarios + QLatin1Char('/') + scenario + QStringLiteral(".json"),
        QStringLiteral("--trace"),  trace};
    if (expect)
        arguments << QStringLiteral("--expect")
                  << kScenarios + QLatin1Char('/') + scenario + QStringLiteral(".expected.jsonl");
    return RunProgram(QStringLiteral(TQ_STANDIN_APP), arguments, environment);
}

Run TestInstall::ConfigureAgainstSdk(const QString& source, const QString& build, const QString& sdk) const
{
    Run run = RunProgram(QStringLiteral(TQ_CMAKE_COMMAND),
                         {QStringLiteral("-S"), source, QStringLiteral("-B"), build, QStringLiteral("-G"),
                          QStringLiteral(TQ_CMAKE_GENERATOR), QStringLiteral("-DCMAKE_CXX_COMPILER=" TQ_CXX_COMPILER),
                          QStringLiteral("-DCMAKE_BUILD_TYPE=" TQ_BUILD_TYPE),
                          QStringLiteral("-DTQ_SANITIZE=" TQ_SANITIZE_SETTING),
                          QStringLiteral("-DZENDRAL_SDK_DIR=") + sdk});
    if (run.ok && !run.output.contains(sdk + QStringLiteral("/lib/cmake/ZendralSDK"))) {
        run.ok = false;
        run.output.prepend(QStringLiteral("the configuration does not name the installed package:\n"));
    }
    return run;
}

void TestInstall::CopyModuleFolders(const QString& folder) const
{
    const QStringList leftBehind{QStringLiteral("host"),  QStringLiteral("standin"), QStringLiteral("tests"),
                                 QStringLiteral("bench"), QStringLiteral("docs"),    QStringLiteral("tools")};
    const QDir root(QStringLiteral(TQ_SOURCE_DIR));
    QVERIFY(QDir().mkpath(folder));
    QStringList copied;
    for (const QFileInfo& entry : root.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        if (leftBehind.contains(name) || name.startsWith(QLatin1String("build")) ||
            QDir(entry.absoluteFilePath()).exists(QStringLiteral("CMakeCache.txt")))
            continue;
        const Run copy = RunProgram(QStringLiteral("cp"),
                                    {QStringLiteral("-r"), entry.absoluteFilePath(), folder + QLatin1Char('/')});
        QVERIFY2(copy.ok, qPrintable(copy.output));
        copied.append(name);
    }
    QVERIFY2(copied.contains(QStringLiteral("plugin")) && copied.contains(QStringLiteral("CMakeLists.txt")),
             qPrintable(copied.join(' ')));
}

Run TestInstall::CompilePluginObject(const QString& build, const QStringList& options) const
{
    const QJsonArray commands =
        QJsonDocument::fromJson(tq::ReadFile(build + QStringLiteral("/compile_commands.json"))).array();
    QStringList command;
    QString directory;
    for (const QJsonValue entry : commands) {
        if (entry.toObject()
                .value(QStringLiteral("file"))
                .toString()
                .endsWith(QLatin1String("plugin/CAutoHideMeshPlugin.cpp"))) {
            command = QProcess::splitCommand(entry.toObject().value(QStringLiteral("command")).toString());
            directory = entry.toObject().value(QStringLiteral("directory")).toString();
        }
    }
    const int output = int(command.indexOf(QStringLiteral("-o")));
    if (output <= 0 || output + 1 >= command.size())
        return Run{false, -1, QStringLiteral("no compile command for the plug-in object in ") + build};
    command.erase(command.begin() + output, command.begin() + output + 2);
    command << options;
    return RunProgram(command.takeFirst(), command, QProcessEnvironment::systemEnvironment(), directory);
}

void TestInstall::installsOnlyTheModuleAndItsResourceFile()
{
    QCOMPARE(FilesBelow(m_prefix),
             QStringList({kPluginDir + QLatin1Char('/') + kRccName, kPluginDir + QLatin1Char('/') + kModuleName}));
    const QByteArray installedRcc =
        tq::ReadFile(m_prefix + QLatin1Char('/') + kPluginDir + QLatin1Char('/') + kRccName);
    QVERIFY(!installedRcc.isEmpty());
    QVERIFY(installedRcc == tq::ReadFile(QStringLiteral(TQ_RCC_FILE)));
}

void TestInstall::installedModuleHasNoRunPath()
{
    // The build tree's module finds the stand-ins through its runtime path; the installed one must not.
    QVERIFY(!RunPaths(m_builtModule).isEmpty());
    QCOMPARE(RunPaths(m_prefix + QLatin1Char('/') + kPluginDir + QLatin1Char('/') + kModuleName), QStringList());
}

void TestInstall::installedModuleHasTheBuildTreesMetadataAndEntryPoints()
{
    const QString installed = m_prefix + QLatin1Char('/') + kPluginDir + QLatin1Char('/') + kModuleName;
    const QByteArray block = MetadataBlock(m_builtModule);
    QVERIFY(!block.isEmpty());
    QCOMPARE(MetadataBlock(installed).toHex(' '), block.toHex(' '));
    QCOMPARE(QPluginLoader(installed).metaData(), QPluginLoader(m_builtModule).metaData());

    const QStringList symbols = ExportedSymbols(m_builtModule);
    QVERIFY(symbols.contains(QStringLiteral("qt_plugin_instance T")));
    QVERIFY(symbols.contains(QStringLiteral("qt_plugin_query_metadata T")));
    QCOMPARE(ExportedSymbols(installed), symbols);
}

void TestInstall::installedModuleReplaysTheBuildTreesTrace_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("sample session") << QStringLiteral("sample-session");
    QTest::newRow("whole session") << QStringLiteral("whole-session");
}

void TestInstall::installedModuleReplaysTheBuildTreesTrace()
{
    QFETCH(QString, scenario);
    const QString builtTrace = m_work.filePath(scenario + QStringLiteral(".built.jsonl"));
    const QString installedTrace = m_work.filePath(scenario + QStringLiteral(".installed.jsonl"));
    const Run built = RunApp(m_builtModule, scenario, builtTrace, false);
    QVERIFY2(built.ok, qPrintable(built.output));
    const Run installed = RunApp(m_prefix + QLatin1Char('/') + kPluginDir + QLatin1Char('/') + kModuleName, scenario,
                                 installedTrace, true);
    QVERIFY2(installed.ok, qPrintable(installed.output));
    const QByteArray expected = tq::ReadFile(builtTrace);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(tq::ReadFile(installedTrace), expected);
}

void TestInstall::packageHoldsThePluginFolder()
{
    const QString out = m_work.filePath(QStringLiteral("package"));
    QVERIFY(QDir().mkpath(out));
    const Run cpack = RunProgram(
        QStringLiteral(TQ_CPACK_COMMAND),
        {QStringLiteral("--config"), QStringLiteral(TQ_BINARY_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out},
        QProcessEnvironment::systemEnvironment(), out);
    QVERIFY2(cpack.ok, qPrintable(cpack.output));
    const QString archive = out + QStringLiteral("/TQAutoHideMesh-" TQ_VERSION "-Linux.tar.gz");
    QVERIFY2(QFileInfo(archive).isFile(), qPrintable(cpack.output));
    const Run list = RunProgram(QStringLiteral("tar"), {QStringLiteral("-tzf"), archive});
    QVERIFY2(list.ok, qPrintable(list.output));
    QStringList entries = list.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    entries.sort();
    QCOMPARE(entries, QStringList({kPluginDir + QLatin1Char('/'), kPluginDir + QLatin1Char('/') + kRccName,
                                   kPluginDir + QLatin1Char('/') + kModuleName}));
}

void TestInstall::standInsInstallAsTheSdkPackage()
{
    const QStringList files = FilesBelow(m_sdkPrefix);
    QVERIFY2(files.contains(QStringLiteral("lib/cmake/ZendralSDK/ZendralSDKConfig.cmake")),
             qPrintable(files.join(' ')));
    QVERIFY(files.contains(QStringLiteral("lib/libZDPluginQt.so")));
    QVERIFY(files.contains(QStringLiteral("lib/libKRQtCustomWidgetPluginU.so")));
    // The headers keep the folders they are included by.
    QStringList headers;
    QStringList sourceHeaders;
    for (const QString& file : files) {
        if (file.startsWith(QLatin1String("include/")))
            headers.append(file.mid(int(qstrlen("include/"))));
    }
    for (const QString& file : FilesBelow(QStringLiteral(TQ_SOURCE_DIR "/host"))) {
        if (file.endsWith(QLatin1String(".h")))
            sourceHeaders.append(QStringLiteral("host/") + file);
    }
    QVERIFY(sourceHeaders.contains(QStringLiteral("host/sdk/CAbstractPlugin.h")));
    QCOMPARE(headers, sourceHeaders);
    // Nothing of the module, the simulated host, the application or the tests.
    for (const QString& file : files)
        QVERIFY2(file.startsWith(QLatin1String("include/host/")) ||
                     file.startsWith(QLatin1String("lib/cmake/ZendralSDK/")) ||
                     file == QLatin1String("lib/libZDPluginQt.so") ||
                     file == QLatin1String("lib/libKRQtCustomWidgetPluginU.so"),
                 qPrintable(file));
}

void TestInstall::moduleBuildsFromItsOwnFoldersAgainstTheInstalledSdk()
{
    // The module's own folders only: neither the host's declarations nor the stand-ins, tests or benchmarks
    // come along, so every SDK header and library must come from the package.
    const QString source = m_work.filePath(QStringLiteral("module-source"));
    const QString build = m_work.filePath(QStringLiteral("module-build"));
    CopyModuleFolders(source);
    if (QTest::currentTestFailed())
        return;

    const Run configure = ConfigureAgainstSdk(source, build, m_sdkPrefix);
    QVERIFY2(configure.ok, qPrintable(configure.output));
    const int jobs = std::min(8, std::max(1, QThread::idealThreadCount()));
    const Run compile = RunProgram(QStringLiteral(TQ_CMAKE_COMMAND),
                                   {QStringLiteral("--build"), build, QStringLiteral("-j"), QString::number(jobs)});
    QVERIFY2(compile.ok, qPrintable(compile.output));

    const QString module = build + QStringLiteral("/plugins/") + kModuleName;
    QVERIFY(QFileInfo(module).isFile());
    QVERIFY(QFileInfo(build + QStringLiteral("/plugins/") + kRccName).isFile());
    // Linked against the package's libraries, not the build tree's stand-ins.
    const QStringList runPaths = RunPaths(module);
    QVERIFY2(runPaths.join(':').contains(m_sdkPrefix + QStringLiteral("/lib")), qPrintable(runPaths.join(':')));
    QVERIFY2(!runPaths.join(':').contains(QStringLiteral(TQ_BINARY_DIR)), qPrintable(runPaths.join(':')));
    QCOMPARE(MetadataBlock(module).toHex(' '), MetadataBlock(m_builtModule).toHex(' '));
    QCOMPARE(ExportedSymbols(module), ExportedSymbols(m_builtModule));

    const Run replay =
        RunApp(module, QStringLiteral("sample-session"), m_work.filePath(QStringLiteral("sdk-build.jsonl")), true);
    QVERIFY2(replay.ok, qPrintable(replay.output));
}

// Built from a full checkout against an installed SDK, the module includes the package's headers, never this
// tree's own host/ declarations.
void TestInstall::fullCheckoutTakesTheInstalledSdksHeaders()
{
    const QString build = m_work.filePath(QStringLiteral("checkout-build"));
    const Run configure = ConfigureAgainstSdk(QStringLiteral(TQ_SOURCE_DIR), build, m_sdkPrefix);
    QVERIFY2(configure.ok, qPrintable(configure.output));

    // The module's compile command for the plug-in object, run as the preprocessor that lists its headers.
    const Run preprocess = CompilePluginObject(build, {QStringLiteral("-E"), QStringLiteral("-H"), QStringLiteral("-o"),
                                                       QStringLiteral("/dev/null")});
    QVERIFY2(preprocess.ok, qPrintable(preprocess.output));

    QStringList hostHeaders;
    for (const QString& line : preprocess.output.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("/host/")))
            hostHeaders.append(line.section(QLatin1Char(' '), 1));
    }
    QVERIFY2(hostHeaders.contains(QDir::cleanPath(m_sdkPrefix + QStringLiteral("/include/host/sdk/CAbstractPlugin.h"))),
             qPrintable(hostHeaders.join('\n')));
    for (const QString& header : hostHeaders)
        QVERIFY2(header.startsWith(m_sdkPrefix + QStringLiteral("/include/host/")), qPrintable(header));
}

// Built from its own folders, the module treats the SDK's headers as the SDK maker's: a warning in one does not
// stop the build the way a warning in the module's own code does.
void TestInstall::sdkHeadersThatWarnDoNotFailTheModulesOwnBuild()
{
    const QString source = m_work.filePath(QStringLiteral("warning-source"));
    const QString sdk = m_work.filePath(QStringLiteral("sdk-that-warns"));
    const QString build = m_work.filePath(QStringLiteral("warning-build"));
    CopyModuleFolders(source);
    if (QTest::currentTestFailed())
        return;
    const Run copy = RunProgram(QStringLiteral("cp"), {QStringLiteral("-r"), m_sdkPrefix, sdk});
    QVERIFY2(copy.ok, qPrintable(copy.output));
    QFile header(sdk + QStringLiteral("/include/host/sdk/CAbstractPlugin.h"));
    QVERIFY(header.open(QIODevice::Append));
    const QByteArray warns("\ninline int ZendralNarrowed(double value) { return (int)value; }\n");
    QCOMPARE(header.write(warns), qint64(warns.size()));
    header.close();

    const Run configure = ConfigureAgainstSdk(source, build, sdk);
    QVERIFY2(configure.ok, qPrintable(configure.output));
    // The plug-in object includes the header that warns ...
    const Run preprocess = CompilePluginObject(build, {QStringLiteral("-E")});
    QVERIFY2(preprocess.ok, qPrintable(preprocess.output));
    QVERIFY(preprocess.output.contains(QLatin1String("ZendralNarrowed")));
    // ... and still compiles with warnings as errors.
    const Run compile = CompilePluginObject(build, {QStringLiteral("-fsyntax-only")});
    QVERIFY2(compile.ok, qPrintable(compile.output));
}

void TestInstall::sdkWithoutATargetIsRefusedByName_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("host") << QStringLiteral("Host");
    QTest::newRow("sdk library") << QStringLiteral("ZDPluginQt");
    QTest::newRow("widget library") << QStringLiteral("KRQtCustomWidgetPluginU");
}

// An SDK package that lacks one of the three targets stops the configuration with that target's name.
void TestInstall::sdkWithoutATargetIsRefusedByName()
{
    QFETCH(QString, missing);
    const QString sdk = m_work.filePath(QStringLiteral("sdk-without-") + missing);
    const QString configDir = sdk + QStringLiteral("/lib/cmake/ZendralSDK");
    QVERIFY(QDir().mkpath(configDir));
    QByteArray config;
    for (const QString& target :
         {QStringLiteral("Host"), QStringLiteral("ZDPluginQt"), QStringLiteral("KRQtCustomWidgetPluginU")}) {
        if (target != missing)
            config += "add_library(ZendralSDK::" + target.toUtf8() + " INTERFACE IMPORTED)\n";
    }
    QFile file(configDir + QStringLiteral("/ZendralSDKConfig.cmake"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(config), qint64(config.size()));
    file.close();

    const Run configure = ConfigureAgainstSdk(QStringLiteral(TQ_SOURCE_DIR),
                                              m_work.filePath(QStringLiteral("build-without-") + missing), sdk);
    QVERIFY2(!configure.ok, qPrintable(configure.output));
    // CMake wraps its messages: compared with the line breaks as spaces.
    QVERIFY2(configure.output.simplified().contains(QStringLiteral("provides no target ZendralSDK::") + missing),
             qPrintable(configure.output));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
