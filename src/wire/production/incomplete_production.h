#pragma once

#include "platform/tables/cursor.h"
#include "platform/values/document_number.h"

#include <optional>
#include "wire/statements/plants.h"

namespace tavelorn {

// The check of incomplete production: every statement of a plant should have a production order of the
// plant's unit that issues its input and receives its output, both delivered in full. The list holds one row
// a statement for which that is not so, with the problems found in STAV as words:
//
//     NENIDOKL   no order, or its header is not there
//     NENIVYD    no issue of the input            DODEJVYD   the issue is not delivered in full
//     NENIPRIJ   no receipt of the output         DODEJPRIJ  the receipt is not delivered in full

/// An empty list: PROVOZ, DOKLAD, DATUM, TAZEC, STAV, IKOD, ISCISLO, OKOD, OSCISLO, OMNOZ, ODIST and ID.
Cursor makeIncompleteList();

/// The statement page that a plant is checked as: PRTYP from 1 to 6, else 1.
int checkedPage(const Plant& plant);

/// The code that the plant's order receives: of annealing the input without its semi-product mark, of
/// blasting and outside blasting the input, of every other plant the output.
QString receivedCode(int page, const QString& input, const QString& output);

/// The order's live stock item of the code at the location, on the side of a receipt or of an issue.
std::optional<Record> stockItemOf(Cursor& items, const DocumentNumber& order, const QString& location,
                                  const QString& code, bool receipt);

/// Empties the list and fills it with the plant's incomplete statements in the order they were added.
/// Nothing changes for a plant that is not there or whose production unit the firm lacks.
void listIncomplete(const Plant& plant, Cursor& list);

/// What a statement's order still lacks.
struct Incomplete {
    DocumentNumber doklad;
    QString words;
};
/// Nothing when the statement's order is complete or the statement is gone.
std::optional<Incomplete> stillIncomplete(const Plant& plant, int id);

/// Repairs the list's current row, as its words say, by a new order of the plant's unit (`vytvor_doklad`) or
/// on the stored order by the receipt or issue that it lacks (`vytvor_prij`, `vytvor_vyd`) and by what is left
/// of its receipt (`dodej_prij`), saved without a window. What is left of its issue is delivered from the
/// batches that the user picks (IssueDelivery). True when all was saved; what refused has told the user.
/// A statement that another user removed since it was listed is told so and nothing is written.
bool repairStatement(const Plant& plant, const Record& row);

/// Whether the row's order lacks anything that repairStatement() makes.
bool repairsMoreThanIssue(const QString& words);
/// Whether what is left of the row's issue waits for its delivery.
bool issueIsShort(const QString& words);

} // namespace tavelorn
