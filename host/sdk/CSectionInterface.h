#pragma once

#include <cstdint>

class QWidget;

namespace ZD {

// What the host calls on a panel section, in the host's slot order.
class CSectionInterface {
public:
    virtual std::int32_t GetSectionType() = 0;
    virtual std::int32_t GetSectionFlags() = 0;
    virtual std::intptr_t GetSectionOption() = 0;
    virtual QWidget* GetSectionWidget() = 0;
    virtual bool GetSectionExpandState() = 0;
    virtual void SetSectionExpandState(bool expanded) = 0;
    virtual bool AbleToShowSection() const = 0;
    virtual ~CSectionInterface() = default;
};

// The SDK's section base; not a Qt object. Implemented in ZDPluginQt.
class CAbstractSection : public CSectionInterface {
public:
    CAbstractSection();
    ~CAbstractSection() override;

    bool GetSectionExpandState() override;
    void SetSectionExpandState(bool expanded) override;
    bool AbleToShowSection() const override;

private:
    bool m_expanded = true;
};

} // namespace ZD
