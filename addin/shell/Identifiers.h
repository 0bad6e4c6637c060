#pragma once

#include "platform/com/Guid.h"

// The identities Word, the registry and saved documents know the add-in by.
namespace quillora::addin {

inline constexpr com::GUID kTypeLibraryId =
    com::GuidLiteral("293960BD-FE8C-4002-8AF1-F1D03987CFA7");
inline constexpr com::CLSID kConnectClsid =
    com::GuidLiteral("69FEA891-E46D-43DA-A07A-8A1F0346B9AA");
inline constexpr com::CLSID kTermPanelClsid =
    com::GuidLiteral("FFC90842-B7F2-498B-ACF7-AF9D1403659F");

inline constexpr char16_t kConnectProgId[] = u"QuilloraxPlugin.Connect";

// Resources of the add-in module.
inline constexpr int kTypeLibraryResource = 1;
inline constexpr int kConnectRegistryScript = 101;
inline constexpr int kTermPanelRegistryScript = 198;
inline constexpr int kCustomUiResource = 295;
inline constexpr int kLargeImageStripResource = 337;
inline constexpr int kImageStripResource = 338;
inline constexpr int kProgressDialog = 196;

// String table of the add-in module.
inline constexpr int kStringLogin = 103;
inline constexpr int kStringConfirmTranslateAll = 107;
inline constexpr int kStringConfirm = 108;
inline constexpr int kStringTranslateFirst = 117;
inline constexpr int kStringLeftToRight = 121;
inline constexpr int kStringRightToLeft = 122;
inline constexpr int kStringCancel = 127;

}  // namespace quillora::addin
