#include "platform/ui/wx/DialogUnits.h"

#include <wx/dcscreen.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/text/CaseFold.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/wx/WxText.h"

namespace quillora::ui::wxgui {
namespace {

// The proportions of a Windows face, per pixel of em: the height of a line of text, and the
// width of "A" to "Z" and "a" to "z" together, from which Windows takes the average width.
struct FaceMetrics {
    std::array<std::u16string_view, 5> names;
    double lineHeight;
    double alphabetWidth;
};

constexpr FaceMetrics kFaces[] = {
    // The dialog face (Microsoft Sans Serif, or Tahoma for MS Shell Dlg 2): 6 x 13 at 8 points.
    {{u"MS Shell Dlg", u"MS Shell Dlg 2", u"MS Sans Serif", u"Microsoft Sans Serif", u"Tahoma"},
     1.207,
     27.5},
    // 宋体: a line exactly one em high, half-width Latin letters: 6 x 12 at 9 points.
    {{u"宋体", u"SimSun", u"新宋体", u"NSimSun"}, 1.0, 26.0},
};

// The face every template is scaled by: the one Windows dialogs are designed in.
constexpr std::u16string_view kDialogFace = u"MS Shell Dlg";
constexpr int kDialogPoints = 8;

const FaceMetrics* KnownFace(std::u16string_view face) {
    // A template may list alternatives; Windows takes the first.
    face = face.substr(0, face.find(u','));
    while (!face.empty() && face.front() == u' ') {
        face.remove_prefix(1);
    }
    while (!face.empty() && face.back() == u' ') {
        face.remove_suffix(1);
    }
    for (const FaceMetrics& metrics : kFaces) {
        for (std::u16string_view name : metrics.names) {
            if (!name.empty() && text::EqualsIgnoringAsciiCase(face, name)) {
                return &metrics;
            }
        }
    }
    return nullptr;
}

// The base units Windows gives `face` at `points` on a 96-dpi screen, or nullopt for a face
// whose metrics are not known here.
std::optional<BaseUnits> WindowsBaseUnits(std::u16string_view face, int points) {
    const FaceMetrics* metrics = KnownFace(face);
    if (metrics == nullptr || points <= 0) {
        return std::nullopt;
    }
    // Windows asks for a character height of points at 96 pixels per inch, rounded.
    const int em = (points * 96 + 36) / 72;
    const int alphabet = static_cast<int>(std::lround(em * metrics->alphabetWidth));
    const int line = static_cast<int>(std::lround(em * metrics->lineHeight));
    return BaseUnits{(alphabet / 26 + 1) / 2, line};
}

// Base units measured as Windows measures them, from the face that draws the text here.
BaseUnits Measure(const std::u16string& face, int points) {
    wxScreenDC dc;
    dc.SetFont(StandInFont(face, points));
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
    return {std::max(1, (width / 26 + 1) / 2), std::max(1, static_cast<int>(height))};
}

// How much more room the stand-in of the dialog face needs than the face itself, the same
// across and down so that layouts keep their proportions; measured once.
double StandInScale() {
    static const double scale = [] {
        const BaseUnits windows = *WindowsBaseUnits(kDialogFace, kDialogPoints);
        const BaseUnits here = Measure(std::u16string(kDialogFace), kDialogPoints);
        return std::max(static_cast<double>(here.x) / windows.x,
                        static_cast<double>(here.y) / windows.y);
    }();
    return scale;
}

}  // namespace

wxFont StandInFont(const std::u16string& face, int points) {
    return wxFont(wxFontInfo(points).FaceName(ToWx(ResolveFontFace(face))));
}

BaseUnits DialogBaseUnits(const std::u16string& face, int points) {
    const std::optional<BaseUnits> windows = WindowsBaseUnits(face, points);
    if (!windows) {
        // A face not known here: measured from what draws it, as Windows measures the face.
        return Measure(face, points);
    }
    const double scale = StandInScale();
    return {std::max(1, static_cast<int>(std::lround(windows->x * scale))),
            std::max(1, static_cast<int>(std::lround(windows->y * scale)))};
}

}  // namespace quillora::ui::wxgui
