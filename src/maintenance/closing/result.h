#pragma once

#include <QString>

namespace tavelorn {

class CarryOver;
class ClosingChecklist;

/// The accounts of the result, as the closing window hands them on.
struct ResultAccounts {
    QString inuznavyucet; ///< takes the year's result
    QString inuzucet;     ///< the closing balance account, the counter account of every carried balance
};

/// Closes the expense and revenue accounts of the accounting unit into its closing document in the next firm:
/// a line of cause "X" with each account's total of the year, which no carried balance counts, and the year's
/// result on the result account, balanced by the closing account (cause "V"). Each run brings the lines to
/// the closed year's journal. The two accounts are kept in the next firm's unit UC in any case.
void PRENESHV(const CarryOver& frame, const ClosingChecklist& uzali, const QString& inucjedn,
              const ResultAccounts& accounts);

} // namespace tavelorn
