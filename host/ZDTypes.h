#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZD {

// Scene objects are named by handle; 0 means none.
using ObjectHandle = std::uint64_t;
using ObjectHandleList = std::vector<ObjectHandle>;

// The host's wide strings hold UTF-16 code units: lengths and comparisons are per code unit.
using WString = std::u16string;
using WStringList = std::vector<WString>;

// The host's dialog mode. Any integer may arrive; only these values mean something to the panel.
enum EDialogMode : int {
    DM_None = 0,
    DM_HideMeshEdit = 52,
    DM_NoSection53 = 53,
    DM_NoSection54 = 54,
};

enum EFileType : int {
    FT_Unknown = 0,
    FT_Project = 1,
    FT_Avatar = 2,
    FT_Cloth = 3,
};

enum ECompatibleApp : int {
    CA_None = 0,
    CA_Studio = 0x0800000,
    CA_Creator = 0x1000000,
};

inline WString ToWString(const QString& text)
{
    return WString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// Built from the code units directly: QString::fromUtf16 would swallow a leading byte-order mark.
inline QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<int>(text.size()));
}

} // namespace ZD

Q_DECLARE_METATYPE(ZD::EDialogMode)
Q_DECLARE_METATYPE(ZD::EFileType)
