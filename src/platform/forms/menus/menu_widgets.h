#pragma once

class QMenuBar;
class QWidget;

namespace tavelorn {

/// The bar that shows mainMenu(). While it exists, shortcuts and hot keys work.
QMenuBar* newMainMenuBar(QWidget* parent);

} // namespace tavelorn
