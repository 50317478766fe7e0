#pragma once

class QWidget;

namespace ZD {

class CWidgetBuilder;

// Binds a loaded form's objects; the builder calls BindWidgets.
class CUiComponent {
public:
    CUiComponent() = default;
    virtual ~CUiComponent() = default;

    virtual void BindWidgets(CWidgetBuilder* builder) = 0;
    virtual QWidget* GetRootWidget() = 0;
    virtual void ExtensionHook(int /*what*/, void* /*data*/) {}
};

} // namespace ZD
