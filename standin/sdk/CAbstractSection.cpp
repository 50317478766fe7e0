#include "host/sdk/CSectionInterface.h"

namespace ZD {

CAbstractSection::CAbstractSection() = default;

CAbstractSection::~CAbstractSection() = default;

bool CAbstractSection::GetSectionExpandState()
{
    return m_expanded;
}

void CAbstractSection::SetSectionExpandState(bool expanded)
{
    m_expanded = expanded;
}

// GetSectionWidget is not const in the interface, although asking for the widget changes nothing.
bool CAbstractSection::AbleToShowSection() const
{
    return const_cast<CAbstractSection*>(this)->GetSectionWidget() != nullptr;
}

} // namespace ZD
