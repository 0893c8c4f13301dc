#pragma once

#include "maintenance/firms/new_firm.h"

namespace tavelorn {

/// The dialog `novafi00`: lets the user fill in the name, the folder, the VAT payer kind and the period's
/// first day. False when they give up.
bool askForNewFirm(NewFirm& firm);

/// The dialog `vybervzor`: which folder of SYVZORY a new firm takes its rows from. It is VZOR\ when the user
/// chooses none, and without asking when there is none to choose.
QString askForTemplateFolder();

} // namespace tavelorn
