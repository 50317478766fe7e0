#include "host/sdk/CWidgetBuilder.h"

#include "host/sdk/CUiComponent.h"
#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "standin/sdk/LoadProblems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUiLoader>
#include <QVersionNumber>
#include <QXmlStreamReader>

namespace ZD {

namespace {

// No parent or component, or the form file is missing, unreadable or not a form.
constexpr std::int32_t kFormNotLoaded = static_cast<std::int32_t>(0x80000001u);

// Creates the maker's own widget classes, which Qt's loader does not know.
class CFormLoader : public QUiLoader {
public:
    using QUiLoader::QUiLoader;

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        QWidget* widget = nullptr;
        if (className == QLatin1String("QColorButton"))
            widget = new QColorButton(parent);
        else if (className == QLatin1String("QComboDoubleSpinBox"))
            widget = new QComboDoubleSpinBox(parent);
        else
            return QUiLoader::createWidget(className, parent, name);
        widget->setObjectName(name);
        return widget;
    }
};

// Qt's loader warns about a broken file and returns nothing; we answer such a file with a code and stay
// quiet, so the form is checked first: well-formed XML with a <ui> root (version 4 or later when given)
// that holds a top-level <widget>.
bool IsLoadableForm(const QByteArray& contents, QString* reason)
{
    QXmlStreamReader reader(contents);
    bool sawRoot = false;
    bool sawTopWidget = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!sawRoot) {
            if (reader.name().compare(QLatin1String("ui"), Qt::CaseInsensitive) != 0) {
                *reason = QStringLiteral("the root element is not <ui>");
                return false;
            }
            const QStringRef version = reader.attributes().value(QLatin1String("version"));
            if (!version.isEmpty() && QVersionNumber::fromString(version.toString()) < QVersionNumber(4)) {
                *reason = QStringLiteral("the form version is older than 4");
                return false;
            }
            sawRoot = true;
            // Only the direct children of <ui> are looked at; skip into them one by one.
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("widget"))
                    sawTopWidget = true;
                reader.skipCurrentElement();
            }
        }
    }
    if (reader.hasError()) {
        *reason = reader.errorString();
        return false;
    }
    if (!sawRoot || !sawTopWidget) {
        *reason = QStringLiteral("there is no top-level widget");
        return false;
    }
    return true;
}

// Qt tells why a resource cannot be read only in a warning ("error decompressing zlib content"): the warnings
// given while one lives are kept, and still go to the handler that was installed before.
class WarningsKept {
public:
    WarningsKept() : m_outer(s_kept)
    {
        s_kept = &m_warnings;
        s_previous = qInstallMessageHandler(&Keep);
    }
    ~WarningsKept()
    {
        qInstallMessageHandler(s_previous);
        s_kept = m_outer;
    }
    WarningsKept(const WarningsKept&) = delete;
    WarningsKept& operator=(const WarningsKept&) = delete;

    // What they said, or fallback when they said nothing.
    QString Said(const QString& fallback) const
    {
        return m_warnings.isEmpty() ? fallback : m_warnings.join(QStringLiteral("; "));
    }

private:
    static void Keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_kept && type != QtDebugMsg && type != QtInfoMsg)
            s_kept->append(message);
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QStringList* s_kept = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    QStringList m_warnings;
    QStringList* m_outer;
};

// What stands at a form path that is not a file, as a message names it after the path.
QString NotAForm(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("is not named (the form path is empty)");
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("is missing");
    if (info.isDir())
        return QStringLiteral("is a folder, not a file");
    return QStringLiteral("is not a plain file");
}

void AddToParent(QWidget* parent, QWidget* form)
{
    QLayout* layout = parent->layout();
    if (!layout) {
        layout = new QVBoxLayout(parent);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(form);
}

} // namespace

CWidgetBuilder::CWidgetBuilder() = default;

CWidgetBuilder::~CWidgetBuilder() = default;

void CWidgetBuilder::SetLayoutIniPath(const QString& path)
{
    m_layoutIniPath = path;
}

// The form goes into parent, laid out to fill it; then the component binds it in resolve mode with the
// form's top widget as first root and parent as second root. Returns 1 when some names were not found:
// they stay in the name list.
KR::Result CWidgetBuilder::InitUi(QWidget* parent, CUiComponent* component, CZendralInterface* host, bool flag)
{
    Q_UNUSED(host);
    Q_UNUSED(flag);
    if (!parent || !component)
        return kFormNotLoaded;
    try {
        const QString& path = m_uiFilePath;
        const auto fail = [&path](const QString& reason) {
            qInfo("Form \"%s\" %s", qUtf8Printable(path), qUtf8Printable(reason));
            loadproblems::Report(loadproblems::Kind::Form, path, reason);
            return kFormNotLoaded;
        };
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return fail(NotAForm(path));
        QFile file(path);
        {
            const WarningsKept warnings;
            if (!file.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("cannot be read: %1").arg(warnings.Said(file.errorString())));
        }
        const QByteArray contents = file.readAll();
        file.close();
        QString reason;
        if (!IsLoadableForm(contents, &reason))
            return fail(QStringLiteral("is not a valid form: %1").arg(reason));

        CFormLoader loader;
        loader.setWorkingDirectory(QFileInfo(path).absoluteDir());
        QFile form(path);
        if (!form.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot be read: %1").arg(form.errorString()));
        QWidget* top = loader.load(&form, parent);
        if (!top)
            return fail(QStringLiteral("did not load: %1").arg(loader.errorString()));
        AddToParent(parent, top);

        SetResolveMode(true);
        ClearNameList();
        SetRoots(top, parent);
        component->BindWidgets(this);
        if (m_nameList.empty())
            return KR::kOk;
        for (const QString& name : m_nameList)
            qInfo("Form \"%s\" has no object \"%s\" of the class asked for", qUtf8Printable(path),
                  qUtf8Printable(name));
        return KR::kNothingDone;
    } catch (const std::bad_alloc&) {
        return KR::kOutOfMemory;
    }
}

} // namespace ZD
