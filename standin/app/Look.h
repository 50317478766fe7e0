#pragma once

class QApplication;
class QPalette;

namespace standin {

// How the application's widgets look: dark, as 3D hosts are, or the platform's own light look.
enum class Look { Dark, Light };

// Fusion with dark greys, light text and a deep blue highlight: the panel's green marks read on the lists'
// base and on the highlight alike, and disabled text stays readable though dim.
QPalette DarkPalette();

// Applies the look to the whole application, tooltips included. The light look leaves Qt's choice untouched.
void ApplyLook(QApplication& app, Look look);

} // namespace standin
