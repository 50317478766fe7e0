#pragma once

#include "host/KRResult.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <new>
#include <type_traits>
#include <vector>

namespace ZD {

class CUiComponent;
class CZendralInterface;

namespace detail {
template <class T>
struct IsBindableClass
    : std::integral_constant<bool, std::is_same<T, QCheckBox>::value || std::is_same<T, QGroupBox>::value ||
                                       std::is_same<T, QLabel>::value || std::is_same<T, QListWidget>::value ||
                                       std::is_same<T, QPushButton>::value || std::is_same<T, QRadioButton>::value ||
                                       std::is_same<T, QTabWidget>::value || std::is_same<T, QWidget>::value ||
                                       std::is_same<T, QVBoxLayout>::value || std::is_same<T, QHBoxLayout>::value ||
                                       std::is_same<T, QFormLayout>::value || std::is_same<T, QGridLayout>::value> {
};
} // namespace detail

// The SDK's form loader. Its lookup and path operations are inline and run inside the module;
// the constructor, destructor, SetLayoutIniPath and InitUi live in ZDPluginQt.
class CWidgetBuilder {
public:
    CWidgetBuilder();
    virtual ~CWidgetBuilder();

    CWidgetBuilder(const CWidgetBuilder&) = delete;
    CWidgetBuilder& operator=(const CWidgetBuilder&) = delete;

    // Stores the form path and derives the preset path: everything before the last "." followed
    // by ".preset", or the path itself when it has no ".".
    void SetUiFilePath(const QString& path)
    {
        m_uiFilePath = path;
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        m_presetPath = dot < 0 ? path : path.left(dot) + QStringLiteral(".preset");
    }

    void SetSecondString(const QString& text) { m_secondString = text; }

    void SetLayoutIniPath(const QString& path);

    // Loads the form named by the form path into parent and binds component in resolve mode.
    // A form that does not load gives a negative code.
    KR::Result InitUi(QWidget* parent, CUiComponent* component, CZendralInterface* host, bool flag);

    // Collect mode lists the name and returns null. Resolve mode compares the first root's own name,
    // then searches the first root's and the second root's descendants; names not found are listed.
    template <class T>
    T* FindObject(const QString& name)
    {
        static_assert(detail::IsBindableClass<T>::value, "FindObject is defined for the form's classes only");
        if (!m_resolveMode) {
            AppendName(name);
            return nullptr;
        }
        if (m_firstRoot->objectName() == name)
            return RootAs<T>(m_firstRoot);
        T* found = m_firstRoot->findChild<T*>(name, Qt::FindChildrenRecursively);
        if (!found && m_secondRoot)
            found = m_secondRoot->findChild<T*>(name, Qt::FindChildrenRecursively);
        if (!found)
            AppendName(name);
        return found;
    }

    bool IsResolveMode() const { return m_resolveMode; }
    void SetResolveMode(bool resolve) { m_resolveMode = resolve; }
    const std::vector<QString>& GetNameList() const { return m_nameList; }
    void ClearNameList() { m_nameList.clear(); }
    QObject* GetFirstRoot() const { return m_firstRoot; }
    QObject* GetSecondRoot() const { return m_secondRoot; }
    void SetRoots(QObject* first, QObject* second)
    {
        m_firstRoot = first;
        m_secondRoot = second;
    }
    const QString& GetUiFilePath() const { return m_uiFilePath; }
    const QString& GetPresetPath() const { return m_presetPath; }
    const QString& GetSecondString() const { return m_secondString; }
    const QString& GetLayoutIniPath() const { return m_layoutIniPath; }

private:
    template <class T>
    static T* RootAs(QObject* root)
    {
        if constexpr (std::is_same<T, QWidget>::value)
            return root->isWidgetType() ? static_cast<QWidget*>(root) : nullptr;
        else
            return qobject_cast<T*>(root);
    }

    KR::Result AppendName(const QString& name)
    {
        try {
            m_nameList.push_back(name);
        } catch (const std::bad_alloc&) {
            return KR::kOutOfMemory;
        }
        return KR::kOk;
    }

    bool m_resolveMode = false;
    std::vector<QString> m_nameList;
    QObject* m_firstRoot = nullptr;
    QObject* m_secondRoot = nullptr;
    QString m_uiFilePath;
    QString m_presetPath;
    QString m_secondString;
    QString m_layoutIniPath;
};

} // namespace ZD
