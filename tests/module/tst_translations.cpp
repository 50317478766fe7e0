// The panel in the host's language: the module loads the translation of QLocale()'s language from its resource
// file and takes it away with the plug-in object; every text of the module and its form is in each shipped
// translation, finished; numbers follow the locale; and with the pseudo-translation (every text longer, in
// accented letters) the panel shows no text that escaped translation and cuts none off at the dock's width.

#include "standin/input/UserInput.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>
#include <tuple>

namespace {

const char* const kContext = "TQAutoHideMeshSection";
const char* const kGeneral = "qtGeneralListWidget";
const char* const kSemi = "qtSemiListWidget";
const char* const kCountComment = "filter count: groups matching the filter of groups listed";

// Default mode, category Arm, lists Arm three times (the base names of Arm and Arm_Semi, and Arm again).
const QStringList kDefaults = {"Arm", "Arm_Semi", "UpperArm", "Arm"};
const QStringList kAvatarGroups = {"Arm", "Belt", "Cap"};
const QStringList kCategories = {"Arm", "Ear", "Head", "Foot", "Hand", "Leg", "Neck", "Torso"};
// The languages that ship, and the language of the pseudo-translation in the rows below.
const QStringList kShippedLanguages = {"de", "fr", "ja", "zh_CN"};
const QString kPseudo = QStringLiteral("pseudo");

// --- Linguist sources ---

struct TsMessage {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // "unfinished", "obsolete", "vanished" or empty for a finished one
};

struct TsFile {
    QString language;
    QVector<TsMessage> messages;
    QString error;
};

TsFile ReadTs(const QString& path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = QStringLiteral("cannot read ") + path;
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            ts.messages.append(message);
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            ts.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = TsMessage{context, QString(), QString(), QString(), QString()};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
        }
    }
    if (xml.hasError())
        ts.error = path + QStringLiteral(": ") + xml.errorString();
    return ts;
}

QString Key(const TsMessage& message)
{
    return message.context + QStringLiteral(" | ") + message.source +
           (message.comment.isEmpty() ? QString() : QStringLiteral(" | ") + message.comment);
}

// The shipped sources by language: "de" for translations/TQAutoHideMesh_de.ts.
QMap<QString, QString> ShippedTs()
{
    QMap<QString, QString> files;
    for (const QString& path : QStringLiteral(TQ_TS_FILES).split(QLatin1Char('|'))) {
        const QString base = QFileInfo(path).completeBaseName();
        files.insert(base.mid(base.indexOf(QLatin1Char('_')) + 1), path);
    }
    return files;
}

// What the language's translation says for a text without a comment.
QHash<QString, QString> Translations(const TsFile& ts)
{
    QHash<QString, QString> translations;
    for (const TsMessage& message : ts.messages) {
        if (message.comment.isEmpty())
            translations.insert(message.source, message.translation);
    }
    return translations;
}

// The keys a text names ("Ctrl+F", "Space", "Delete in the list", ...), as the keyboards of each shipped language
// call them.
QString KeyName(const QString& language, const QString& key)
{
    static const QHash<QString, QStringList> names = {
        // In the order of kShippedLanguages.
        {QStringLiteral("Ctrl+F"), {"Strg+F", "Ctrl+F", "Ctrl+F", "Ctrl+F"}},
        {QStringLiteral("Ctrl+Return"), {"Strg+Eingabe", "Ctrl+Entrée", "Ctrl+Enter", "Ctrl+Enter"}},
        {QStringLiteral("F2"), {"F2", "F2", "F2", "F2"}},
        {QStringLiteral("Escape"), {"Esc", "Échap", "Esc", "Esc"}},
        {QStringLiteral("Space"), {"Leertaste", "Espace", "スペース", "空格"}},
        {QStringLiteral("Insert"), {"Einfg", "Inser", "Insert", "Insert"}},
        {QStringLiteral("Delete"), {"Entf", "Suppr", "Delete", "Delete"}},
    };
    return names.value(key).value(kShippedLanguages.indexOf(language));
}

QStringList KeysNamed(const QString& source)
{
    static const QRegularExpression keys(QStringLiteral("Ctrl\\+F|Ctrl\\+Return|\\bF2\\b|\\bEscape\\b|\\bSpace\\b|"
                                                        "\\b(?:Insert|Delete)\\b(?= (?:in the list|creates|deletes))"));
    QStringList named;
    for (auto match = keys.globalMatch(source); match.hasNext();)
        named << match.next().captured();
    return named;
}

QStringList Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%L?[0-9]+"));
    QStringList found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    found.sort();
    return found;
}

// --- The form's texts ---

// A text of the form: the object, its property ("tab" for a page's title) and the English text.
struct FormText {
    QString object;
    QString property;
    QString source;
};

struct FormTexts {
    QVector<FormText> translatable;
    QStringList untranslatable; // marked notr: glyphs, not words
};

FormTexts ReadFormTexts()
{
    FormTexts texts;
    QFile file(QStringLiteral(TQ_FORM_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QVector<QPair<QString, QString>> open; // tag and name of each open element
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            open.removeLast();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QString tag = xml.name().toString();
        const int n = open.size();
        if (tag == QLatin1String("string") && n >= 2 && open[n - 2].first == QLatin1String("widget") &&
            (open[n - 1].first == QLatin1String("property") || open[n - 1].first == QLatin1String("attribute"))) {
            const bool notr = xml.attributes().value(QLatin1String("notr")) == QLatin1String("true");
            const QString property =
                open[n - 1].first == QLatin1String("attribute") ? QStringLiteral("tab") : open[n - 1].second;
            const QString text = xml.readElementText();
            if (notr)
                texts.untranslatable << text;
            else
                texts.translatable.append({open[n - 2].second, property, text});
            continue;
        }
        open.append({tag, xml.attributes().value(QLatin1String("name")).toString()});
    }
    return texts;
}

// The text the panel shows for a form text now.
QString Shown(QWidget* section, const FormText& text)
{
    QWidget* widget = section->objectName() == text.object ? section : section->findChild<QWidget*>(text.object);
    if (!widget)
        return QStringLiteral("(no %1)").arg(text.object);
    if (text.property == QLatin1String("tab")) {
        for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(parent))
                return tabs->tabText(tabs->indexOf(widget));
        }
        return QStringLiteral("(no tab widget above %1)").arg(text.object);
    }
    return widget->property(text.property.toLatin1().constData()).toString();
}

// The count label's text and name are the module's live count, not the form's.
bool RewrittenByTheModule(const FormText& text)
{
    return text.object == QLatin1String("qtFilterCountLabel") &&
           (text.property == QLatin1String("text") || text.property == QLatin1String("accessibleName"));
}

// Every form text the panel shows that is not the expected one: "object property: shown (expected)".
QStringList FormTextsDiffering(QWidget* section, const std::function<QString(const QString&)>& expected)
{
    QStringList differing;
    for (const FormText& text : ReadFormTexts().translatable) {
        if (RewrittenByTheModule(text))
            continue;
        const QString shown = Shown(section, text);
        if (shown != expected(text.source))
            differing << QStringLiteral("%1 %2: \"%3\" (expected \"%4\")")
                             .arg(text.object, text.property, shown, expected(text.source));
    }
    return differing;
}

// --- The panel ---

QString Count(tq::ModuleFixture& fx)
{
    QLabel* label = fx.widget<QLabel>("qtFilterCountLabel");
    return label ? label->text() : QStringLiteral("no count label");
}

// Typed into the filter, or with an empty text, the filter cleared with Escape.
bool Filter(tq::ModuleFixture& fx, const QString& text)
{
    QLineEdit* filter = fx.widget<QLineEdit>("qtFilterLineEdit");
    if (!filter)
        return false;
    if (text.isEmpty())
        QTest::keyClick(filter, Qt::Key_Escape);
    else
        userinput::TypeText(filter, text);
    fx.processEvents();
    return filter->text() == text;
}

// The language of a row: the pseudo-translation, installed here, or a language the module finds itself.
class Language {
public:
    explicit Language(const QString& code)
    {
        if (code != kPseudo) {
            QLocale::setDefault(QLocale(code));
            return;
        }
        m_pseudo = std::make_unique<QTranslator>();
        m_loaded = m_pseudo->load(QStringLiteral(TQ_PSEUDO_QM)) && QCoreApplication::installTranslator(m_pseudo.get());
    }
    bool loaded() const { return !m_pseudo || m_loaded; }

private:
    std::unique_ptr<QTranslator> m_pseudo; // removes itself when it goes
    bool m_loaded = false;
};

bool IsPseudo(const QString& text)
{
    return text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'));
}

QStringList FormWidgetNames()
{
    QStringList names;
    QFile file(QStringLiteral(TQ_FORM_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    for (QXmlStreamReader xml(&file); !xml.atEnd();) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("widget"))
            names << xml.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

// The panel's own widgets: the form's and those the module adds ("qtGroupHintLabel"); not the inner parts of
// Qt's widgets or of the widget library's ("qt_...", "ScrollLeftButton").
QList<QWidget*> PanelWidgets(QWidget* section)
{
    static const QStringList form = FormWidgetNames();
    QList<QWidget*> widgets{section};
    for (QWidget* widget : section->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (form.contains(name) || (name.startsWith(QLatin1String("qt")) && !name.startsWith(QLatin1String("qt_"))))
            widgets << widget;
    }
    return widgets;
}

// Every text the panel offers a person or a screen reader, with where it is: captions, tooltips, accessible
// names and descriptions, placeholders, the tab titles, the rows' tooltips and accessible texts. Rows' and
// combo box items' own texts are data and left out.
QVector<QPair<QString, QString>> PanelTexts(QWidget* section)
{
    QVector<QPair<QString, QString>> texts;
    for (QWidget* widget : PanelWidgets(section)) {
        const auto add = [&](const QString& what, const QString& text) {
            if (!text.isEmpty())
                texts.append({widget->objectName() + QLatin1Char(' ') + what, text});
        };
        add(QStringLiteral("tooltip"), widget->toolTip());
        add(QStringLiteral("accessible name"), widget->accessibleName());
        add(QStringLiteral("accessible description"), widget->accessibleDescription());
        add(QStringLiteral("what's this"), widget->whatsThis());
        add(QStringLiteral("status tip"), widget->statusTip());
        add(QStringLiteral("window title"), widget->windowTitle());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(QStringLiteral("text"), button->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(QStringLiteral("text"), label->text());
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            add(QStringLiteral("title"), box->title());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            add(QStringLiteral("placeholder"), edit->placeholderText());
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(QStringLiteral("tab %1").arg(i), tabs->tabText(i));
                add(QStringLiteral("tab %1 tooltip").arg(i), tabs->tabToolTip(i));
            }
        }
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            add(QStringLiteral("placeholder"), list->property("placeholderText").toString());
            for (int row = 0; row < list->count(); ++row) {
                const QListWidgetItem* item = list->item(row);
                add(QStringLiteral("row %1 tooltip").arg(row), item->toolTip());
                add(QStringLiteral("row %1 accessible name").arg(row), item->data(Qt::AccessibleTextRole).toString());
                add(QStringLiteral("row %1 accessible description").arg(row),
                    item->data(Qt::AccessibleDescriptionRole).toString());
            }
        }
    }
    return texts;
}

// The texts the panel shows that the pseudo-translation did not reach, or data that it did.
QStringList NotPseudoTranslated(tq::ModuleFixture& fx)
{
    QStringList wrong;
    const QStringList glyphs = ReadFormTexts().untranslatable;
    for (const auto& [where, text] : PanelTexts(fx.section())) {
        if (!IsPseudo(text) && !glyphs.contains(text))
            wrong << QStringLiteral("%1: \"%2\"").arg(where, text);
    }
    // Group names, the categories and the new group's name are the host's data, never translated.
    for (const char* name : {kGeneral, kSemi}) {
        QListWidget* list = fx.widget<QListWidget>(name);
        for (int row = 0; list && row < list->count(); ++row) {
            if (IsPseudo(list->item(row)->text()))
                wrong << QStringLiteral("%1 row %2 (a group name): \"%3\"")
                             .arg(name)
                             .arg(row)
                             .arg(list->item(row)->text());
        }
    }
    // Empty outside the default mode.
    if (auto* combo = fx.widget<QComboBox>("qtSortComboBox"); combo && combo->count() > 0) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        if (items != kCategories)
            wrong << QStringLiteral("qtSortComboBox items (the categories): ") + items.join(QLatin1Char(','));
    }
    return wrong;
}

// A question of assistive technology about the list, which makes the module describe the rows. The interface
// cached for it while the form was built (a reparenting asks for one) is dropped, so that the question reaches
// the factories again.
void AskAboutList(QListWidget* list)
{
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(list))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    QAccessible::queryAccessibleInterface(list);
}

QString RectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Whether local, a rect of the widget, shows whole: neither the panel nor any widget between them cuts it.
bool WhollyInside(QWidget* widget, QWidget* panel, const QRect& local)
{
    const QRect rect(widget->mapTo(panel, local.topLeft()), local.size());
    for (QWidget* around = widget; around; around = around->parentWidget()) {
        if (!QRect(around->mapTo(panel, QPoint(0, 0)), around->size()).contains(rect))
            return false;
        if (around == panel)
            break;
    }
    return true;
}

// Every text of a button, label, radio button, check box, group box title or tab that does not fit where the
// style draws it, or whose widget the panel does not show whole.
QStringList CutOff(QWidget* section, QWidget* panel)
{
    QStringList cut;
    const auto check = [&](QWidget* widget, const QString& text, const QRect& room, int needed) {
        if (needed > room.width() || widget->fontMetrics().height() > room.height())
            cut << QStringLiteral("%1 \"%2\": needs %3 pixels, has %4")
                       .arg(widget->objectName(), text)
                       .arg(needed)
                       .arg(RectText(room));
        if (!WhollyInside(widget, panel, widget->rect()))
            cut << QStringLiteral("%1 \"%2\": not wholly in the panel (%3)")
                       .arg(widget->objectName(), text,
                            RectText(QRect(widget->mapTo(panel, QPoint()), widget->size())));
    };
    for (QWidget* widget : PanelWidgets(section)) {
        // A hint is a window of its own, over the panel.
        if (!widget->isVisible() || (widget->isWindow() && widget != section))
            continue;
        const QFontMetrics metrics = widget->fontMetrics();
        QStyle* style = widget->style();
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty()) {
            const QString text = button->text();
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            const QStyle::SubElement contents = qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
                                                : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                                      : QStyle::SE_PushButtonContents;
            check(button, text, style->subElementRect(contents, &option, button),
                  metrics.size(Qt::TextShowMnemonic, text).width());
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            const QRect room =
                label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height())
                    cut << QStringLiteral("%1 \"%2\": wrapped, needs %3 pixels of height, has %4")
                               .arg(label->objectName(), label->text())
                               .arg(label->heightForWidth(label->width()))
                               .arg(label->height());
                check(label, label->text(), room, 0);
            } else {
                check(label, label->text(), room, metrics.horizontalAdvance(label->text()));
            }
        } else if (auto* box = qobject_cast<QGroupBox*>(widget); box && !box->title().isEmpty()) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.lineWidth = 1;
            option.textAlignment = box->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            check(box, box->title(), label, metrics.horizontalAdvance(box->title()));
            if (!WhollyInside(box, panel, label))
                cut << QStringLiteral("%1 \"%2\": title at %3, outside the box or the panel")
                           .arg(box->objectName(), box->title(), RectText(label));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            QTabBar* bar = tabs->tabBar();
            const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab = bar->tabRect(i);
                const int needed = bar->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(i)).width() + padding;
                if (needed > tab.width() || !WhollyInside(bar, panel, tab))
                    cut << QStringLiteral("%1 tab \"%2\": needs %3 pixels, has %4 in a bar of %5")
                               .arg(tabs->objectName(), tabs->tabText(i))
                               .arg(needed)
                               .arg(RectText(tab), RectText(bar->rect()));
            }
        }
    }
    return cut;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void panelSpeaksTheHostLanguage_data();
    void panelSpeaksTheHostLanguage();
    void languageWithoutTranslationIsEnglish_data();
    void languageWithoutTranslationIsEnglish();
    void countWritesNumbersAsTheLocaleDoes_data();
    void countWritesNumbersAsTheLocaleDoes();
    void shippedTranslationsHoldEveryText_data();
    void shippedTranslationsHoldEveryText();
    void shippedTranslationsAreFinished_data();
    void shippedTranslationsAreFinished();
    void longTextsFitTheDock_data();
    void longTextsFitTheDock();
    void everyShownTextIsTranslated();
    void standInTakesItsLanguage_data();
    void standInTakesItsLanguage();

private:
    QLocale m_initialLocale;
    QTemporaryDir m_work;
    TsFile m_extracted; // what lupdate finds in the module's folders and its form
};

void TestTranslations::initTestCase()
{
    tq::installWarningGuard();
    QVERIFY(m_work.isValid());
    const QString extracted = m_work.filePath(QStringLiteral("extracted.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(TQ_SOURCE_DIR));
    lupdate.start(QStringLiteral(TQ_LUPDATE_EXECUTABLE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("plugin"), QStringLiteral("section"), QStringLiteral("rules"),
                   QStringLiteral("resources/TQAutoHideMeshSection.ui"), QStringLiteral("-ts"), extracted});
    QVERIFY2(lupdate.waitForFinished(60000), TQ_LUPDATE_EXECUTABLE);
    const QByteArray said = lupdate.readAllStandardError() + lupdate.readAllStandardOutput();
    QCOMPARE(lupdate.exitCode(), 0);
    // A warning is a text lupdate cannot read (a tr() it does not understand, a context it cannot tell).
    QVERIFY2(said.trimmed().isEmpty(), said.constData());
    m_extracted = ReadTs(extracted);
    QVERIFY2(m_extracted.error.isEmpty(), qPrintable(m_extracted.error));
    QVERIFY(m_extracted.messages.size() > 50);
}

void TestTranslations::cleanup()
{
    QLocale::setDefault(m_initialLocale);
    TQ_VERIFY_NO_WARNINGS();
}

void TestTranslations::panelSpeaksTheHostLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shipped"); // the translation it takes
    QTest::addColumn<QString>("newButton");
    QTest::addColumn<QString>("count");

    QTest::newRow("German") << "de"
                            << "de"
                            << "Neu"
                            << "2 von 2";
    QTest::newRow("German of Austria") << "de_AT"
                                       << "de"
                                       << "Neu"
                                       << "2 von 2";
    QTest::newRow("French") << "fr"
                            << "fr"
                            << "Nouveau"
                            << "2 sur 2";
    QTest::newRow("Japanese") << "ja"
                              << "ja"
                              << "新規"
                              << "2 / 2";
    QTest::newRow("Simplified Chinese") << "zh_CN"
                                        << "zh_CN"
                                        << "新建"
                                        << "2 / 2";
}

// The host's language, QLocale()'s, is the panel's: the form's texts and the module's own come translated. The
// translator goes with the plug-in object, and the next plug-in object loads it again.
void TestTranslations::panelSpeaksTheHostLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, shipped);
    QFETCH(QString, newButton);
    QFETCH(QString, count);

    QLocale::setDefault(QLocale(language));
    const TsFile ts = ReadTs(ShippedTs().value(shipped));
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    const QHash<QString, QString> translations = Translations(ts);
    {
        tq::ModuleFixture fx;
        QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
        QCOMPARE(fx.widget<QPushButton>("qtNewPushButton")->text(), newButton);
        const QStringList differing =
            FormTextsDiffering(fx.section(), [&](const QString& source) { return translations.value(source); });
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
        QCOMPARE(Count(fx), count);
    }
    QCOMPARE(QCoreApplication::translate(kContext, "New"), QStringLiteral("New"));
    QCOMPARE(QCoreApplication::translate(kContext, "%1 of %2", kCountComment), QStringLiteral("%1 of %2"));

    tq::ModuleFixture again;
    QVERIFY2(again.start(), qPrintable(again.lastError()));
    QCOMPARE(again.widget<QPushButton>("qtNewPushButton")->text(), newButton);
}

void TestTranslations::languageWithoutTranslationIsEnglish_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Italian") << "it";
    QTest::newRow("Traditional Chinese") << "zh_TW";
    QTest::newRow("English") << "en_GB";
}

// A language the module has no translation for shows the panel in English, without a word about it.
void TestTranslations::languageWithoutTranslationIsEnglish()
{
    QFETCH(QString, language);

    QLocale::setDefault(QLocale(language));
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    const QStringList differing = FormTextsDiffering(fx.section(), [](const QString& source) { return source; });
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
    QCOMPARE(Count(fx), QStringLiteral("2 of 2"));
}

void TestTranslations::countWritesNumbersAsTheLocaleDoes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("German") << "de"
                            << "1.000 von 2.000"
                            << "1.000 von 2.000 Gruppen gezeigt";
    QTest::newRow("French") << "fr"
                            << "1\u202f000 sur 2\u202f000"
                            << "1\u202f000 groupes affichés sur 2\u202f000";
    QTest::newRow("Japanese") << "ja"
                              << "1,000 / 2,000"
                              << "2,000 グループ中 1,000 グループを表示";
    QTest::newRow("Italian, untranslated") << "it"
                                           << "1.000 of 2.000"
                                           << "1.000 of 2.000 groups shown";
    QTest::newRow("English of India") << "en_IN"
                                      << "1,000 of 2,000"
                                      << "1,000 of 2,000 groups shown";
}

// The count beside the filter, shown and spoken, groups the thousands as the host's locale does, whether or not
// the words are translated.
void TestTranslations::countWritesNumbersAsTheLocaleDoes()
{
    QFETCH(QString, language);
    QFETCH(QString, count);
    QFETCH(QString, spoken);

    QLocale::setDefault(QLocale(language));
    QStringList defaults;
    for (int i = 0; i < 2000; ++i)
        defaults << QStringLiteral("Arm%1").arg(i, 4, 10, QLatin1Char('0'));
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, defaults, {"Cap"}), qPrintable(fx.lastError()));
    QVERIFY(Filter(fx, QStringLiteral("arm0")));
    QCOMPARE(Count(fx), count);
    QCOMPARE(fx.widget<QLabel>("qtFilterCountLabel")->accessibleName(), spoken);
}

void TestTranslations::shippedTranslationsHoldEveryText_data()
{
    QTest::addColumn<QString>("path");
    const QMap<QString, QString> shipped = ShippedTs();
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value();
    QCOMPARE(shipped.keys(), kShippedLanguages);
}

// Each shipped source holds exactly the texts that lupdate finds in the module's folders and its form: none
// missing, none left over.
void TestTranslations::shippedTranslationsHoldEveryText()
{
    QFETCH(QString, path);

    const TsFile shipped = ReadTs(path);
    QVERIFY2(shipped.error.isEmpty(), qPrintable(shipped.error));
    QSet<QString> extracted;
    for (const TsMessage& message : m_extracted.messages)
        extracted.insert(Key(message));
    QSet<QString> held;
    for (const TsMessage& message : shipped.messages)
        held.insert(Key(message));
    QStringList missing = QSet<QString>(extracted).subtract(held).values();
    QStringList leftOver = QSet<QString>(held).subtract(extracted).values();
    missing.sort();
    leftOver.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing:\n") + missing.join(QLatin1Char('\n'))));
    QVERIFY2(leftOver.isEmpty(), qPrintable(QStringLiteral("left over:\n") + leftOver.join(QLatin1Char('\n'))));
    QCOMPARE(shipped.messages.size(), held.size());
}

void TestTranslations::shippedTranslationsAreFinished_data()
{
    QTest::addColumn<QString>("language");
    const QMap<QString, QString> shipped = ShippedTs();
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

// Every text of each language is translated and finished, keeps its placeholders and the semi marker, and
// names the keys as that language's keyboards do.
void TestTranslations::shippedTranslationsAreFinished()
{
    QFETCH(QString, language);

    const TsFile ts = ReadTs(ShippedTs().value(language));
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    QCOMPARE(ts.language, language);
    QVERIFY2(kShippedLanguages.contains(language), "a language without key names: add them to KeyName()");
    QStringList wrong;
    for (const TsMessage& message : ts.messages) {
        const QString what = QStringLiteral("\"%1\" -> \"%2\"").arg(message.source, message.translation);
        if (!message.type.isEmpty())
            wrong << message.type + QLatin1Char(' ') + what;
        if (message.translation.trimmed().isEmpty())
            wrong << QStringLiteral("empty ") + what;
        if (Placeholders(message.translation) != Placeholders(message.source))
            wrong << QStringLiteral("placeholders ") + what;
        if (message.translation.count(QLatin1String("_Semi")) != message.source.count(QLatin1String("_Semi")))
            wrong << QStringLiteral("_Semi ") + what;
        const QStringList keys = KeysNamed(message.source);
        for (const QString& key : keys) {
            const QString name = KeyName(language, key);
            if (message.translation.count(name) < keys.count(key))
                wrong << QStringLiteral("key %1 (%2) ").arg(key, name) + what;
        }
    }
    wrong.removeDuplicates();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TestTranslations::longTextsFitTheDock_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");

    // The stand-in application docks the panel 430 pixels wide (380 at the narrowest), inside 4-pixel margins; a
    // host that follows the layout file gives it at least the file's smallest width.
    const QSettings layout(QStringLiteral(TQ_SOURCE_DIR "/resources/LayoutUI.ini"), QSettings::IniFormat);
    const int smallest = layout.value(QStringLiteral("TQAutoHideMeshSection/minimumWidth")).toInt();
    QVERIFY(smallest > 0);
    for (const QString& language : QStringList{kPseudo} + kShippedLanguages) {
        QTest::addRow("%s, the dock's default width", qPrintable(language)) << language << 422;
        QTest::addRow("%s, the dock at its narrowest", qPrintable(language)) << language << 372;
        QTest::addRow("%s, the layout file's smallest width", qPrintable(language)) << language << smallest;
    }
}

// In the edit mode, with every control shown, the texts of the pseudo-translation and of each language fit:
// no caption, label, title or tab is cut off, and the panel shows every control whole.
void TestTranslations::longTextsFitTheDock()
{
    QFETCH(QString, language);
    QFETCH(int, width);

    const Language loaded(language);
    QVERIFY(loaded.loaded());
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups), qPrintable(fx.lastError()));
    fx.panel()->resize(width, 900);
    fx.processEvents();
    QCOMPARE(fx.section()->width(), width);
    if (language == kPseudo)
        QVERIFY(IsPseudo(fx.widget<QPushButton>("qtSelectNotConformPushButton")->text()));
    const QStringList cut = CutOff(fx.section(), fx.panel());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// With the pseudo-translation, every text the panel shows in its states (before and in the edit mode, empty
// lists, a filter, rows of one name, a rewritten or refused rename) is pseudo-translated: no text of the module
// escapes translation. Group names, the categories and "New custom group" stay as they are.
void TestTranslations::everyShownTextIsTranslated()
{
    const Language pseudo(kPseudo);
    QVERIFY(pseudo.loaded());
    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    tq::BuildPanelScene(fx.host.scene, kDefaults, kAvatarGroups);
    fx.host.LoadFile(ZD::FT_Avatar);
    QVERIFY(IsPseudo(fx.widget<QListWidget>(kGeneral)->property("placeholderText").toString()));
    QStringList wrong = NotPseudoTranslated(fx);

    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    QVERIFY(tq::ActivatePanel(fx));
    QCOMPARE(fx.widget<QComboBox>("qtSortComboBox")->count(), kCategories.size());
    AskAboutList(fx.widget<QListWidget>(kGeneral));
    QVERIFY(fx.widget<QListWidget>(kGeneral)->item(0)->data(Qt::AccessibleTextRole).isValid());
    wrong << NotPseudoTranslated(fx);

    QVERIFY2(fx.chooseCategory(QStringLiteral("Ear")), qPrintable(fx.lastError()));
    QCOMPARE(fx.widget<QListWidget>(kGeneral)->count(), 0);
    wrong << NotPseudoTranslated(fx);
    QVERIFY2(fx.chooseCategory(QStringLiteral("Arm")), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, QStringLiteral("Arm")), qPrintable(fx.lastError()));
    QVERIFY(Filter(fx, QStringLiteral("upper")));
    QVERIFY(!fx.widget<QListWidget>(kGeneral)->item(0)->toolTip().isEmpty());
    wrong << NotPseudoTranslated(fx);
    QVERIFY(Filter(fx, QString()));

    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(fx.widget<QListWidget>(kSemi)->count(), 0);
    wrong << NotPseudoTranslated(fx);
    QVERIFY2(fx.selectTab(0), qPrintable(fx.lastError()));

    // Rewritten names (the underscore, the marker on the General tab, both), a name cleaned to nothing and a
    // taken one: each hint is its own pseudo-translated sentence, with the group's name in it.
    using Rename = std::tuple<QString, QString, QString>; // the row, the name typed, the name in the hint
    QStringList hints;
    for (const auto& [row, typed, named] :
         {Rename{"Belt", "My_Hood", "MyHood"}, Rename{"MyHood", "Collar_Semi", "Collar"},
          Rename{"Collar", "Left_Glove_Semi", "LeftGlove"}, Rename{"LeftGlove", "___", ""},
          Rename{"Cap", "Arm", "Arm"}}) {
        QVERIFY2(fx.clickListItem(kGeneral, row), qPrintable(fx.lastError()));
        QVERIFY(tq::PressKey(Qt::Key_F2));
        QVERIFY2(fx.typeInEditorAndCommit(typed), qPrintable(fx.lastError()));
        QLabel* hint = fx.section()->findChild<QLabel*>(QStringLiteral("qtGroupHintLabel"));
        QVERIFY(hint && hint->isVisible());
        QVERIFY2(IsPseudo(hint->text()) && hint->text().contains(named), qPrintable(hint->text()));
        hints << hint->text().remove(named);
        wrong << NotPseudoTranslated(fx);
    }
    hints.removeDuplicates();
    QCOMPARE(hints.size(), 5);

    QVERIFY2(fx.clickButton("qtNewPushButton"), qPrintable(fx.lastError()));
    QLineEdit* editor = fx.openEditor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("New custom group"));
    QVERIFY2(fx.typeInEditorAndCommit(editor->text()), qPrintable(fx.lastError()));
    QVERIFY(
        !fx.widget<QListWidget>(kGeneral)->findItems(QStringLiteral("New custom group"), Qt::MatchExactly).isEmpty());
    wrong << NotPseudoTranslated(fx);

    wrong.removeDuplicates();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TestTranslations::standInTakesItsLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // LANGUAGE and LANG
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("count"); // the filter's count in the scenario's dump, or a part of the message

    const QStringList none = {QString(), QStringLiteral("C.UTF-8")};
    QTest::newRow("--lang de") << QStringList{"--lang", "de"} << none << 0 << "2 von 2";
    QTest::newRow("--lang zh_CN") << QStringList{"--lang", "zh_CN"} << none << 0 << "2 / 2";
    QTest::newRow("--lang it, untranslated") << QStringList{"--lang", "it"} << none << 0 << "2 of 2";
    QTest::newRow("--lang de over LANGUAGE=fr")
        << QStringList{"--lang=de"} << QStringList{"fr", "fr_FR.UTF-8"} << 0 << "2 von 2";
    QTest::newRow("LANGUAGE=fr") << QStringList() << QStringList{"fr", "C.UTF-8"} << 0 << "2 sur 2";
    QTest::newRow("LANG=ja_JP.UTF-8") << QStringList() << QStringList{QString(), "ja_JP.UTF-8"} << 0 << "2 / 2";
    QTest::newRow("no language") << QStringList() << none << 0 << "2 of 2";
    QTest::newRow("--lang xx") << QStringList{"--lang", "xx"} << none << 2
                               << "--lang wants a language code such as de, fr, ja or zh_CN, not \"xx\"";
    QTest::newRow("--lang empty") << QStringList{"--lang", ""} << none << 2 << "--lang wants a language code";
}

// zendral-standin --lang CODE, or the usual LANGUAGE and LANG, starts the application in that language: the
// module's panel follows it. A code that names no language is a bad command line.
void TestTranslations::standInTakesItsLanguage()
{
#ifndef TQ_STANDIN_APP
    QSKIP("built without the stand-in application");
#else
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QString, count);

    const QString trace = m_work.filePath(QStringLiteral("language.trace.jsonl"));
    QFile::remove(trace);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.remove(QStringLiteral("LANGUAGE"));
    if (!environment.value(0).isEmpty())
        env.insert(QStringLiteral("LANGUAGE"), environment.value(0));
    env.insert(QStringLiteral("LANG"), environment.value(1));
    QProcess app;
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(TQ_STANDIN_APP),
              arguments + QStringList{"--script", QStringLiteral(TQ_SOURCE_DIR "/docs/examples/mini-session.json"),
                                      "--trace", trace});
    QVERIFY2(app.waitForFinished(60000), TQ_STANDIN_APP);
    const QString said = QString::fromUtf8(app.readAllStandardError());
    QCOMPARE(app.exitCode(), exitCode);
    if (exitCode != 0) {
        QVERIFY2(said.contains(count), qPrintable(said));
        QVERIFY(!QFile::exists(trace));
        return;
    }
    QString shown;
    for (const QByteArray& line : tq::ReadLines(trace)) {
        const QJsonObject state = QJsonDocument::fromJson(line).object().value(QLatin1String("state")).toObject();
        if (state.contains(QLatin1String("filter")))
            shown = state.value(QLatin1String("filter")).toObject().value(QLatin1String("count")).toString();
    }
    QCOMPARE(shown, count);
#endif
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
