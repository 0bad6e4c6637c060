#pragma once

// Dialog units to pixels. Templates were laid out with the metrics of the faces they name as
// Windows measures them; here those faces are drawn by stand-ins of other proportions (a CJK
// family is half again as tall as 宋体). Converting each template with its own stand-in's metrics
// would let a pane outgrow the tab it was designed for, so the faces templates name keep their
// Windows proportions, and every template is scaled by one factor that makes room for the
// stand-in of the dialog face.

#include <wx/font.h>

#include <string>

namespace quillora::ui::wxgui {

// Pixels per 4 horizontal and per 8 vertical dialog units.
struct BaseUnits {
    int x = 0;
    int y = 0;
};

// The installed face that draws text a template gives in `face` at `points`.
wxFont StandInFont(const std::u16string& face, int points);

// The base units of a window whose template names `face` at `points`. GUI thread only.
BaseUnits DialogBaseUnits(const std::u16string& face, int points);

}  // namespace quillora::ui::wxgui
