#pragma once

#include <QString>

namespace tavelorn {

/// Run after a document is saved (named by POULOZOBJ with its window's name): every work item of the
/// document that pays a document but names none makes an advance of the module and unit that the work item
/// names, for the same partner, asking the item's amount without VAT. Answers 0.
int KZUCTZAL(const QString& windowName);

} // namespace tavelorn
