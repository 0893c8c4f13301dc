#pragma once

#include <QString>

namespace tavelorn {

class CarryOver;
class ClosingChecklist;

/// Copies the records of the module EV of the accounting set into the next firm under their own numbers,
/// with their long texts: those that end by the closing date, or have no end. A record that the next firm
/// has keeps its header there; its texts are brought to the closed year's again.
void PRENESEVID(const CarryOver& frame, const ClosingChecklist& uzali, const QString& inucjedn);

} // namespace tavelorn
