#pragma once

#include "core/context/unit.h"
#include "platform/values/document_number.h"

namespace tavelorn {

/// What a run of the exchange-rate differences revalues, and where it posts.
struct ExchangeDifferencesRun {
    /// The unit of accounting documents whose document takes the differences.
    Unit target;
    /// The day to which the open items are revalued; later lines do not count.
    Date date;
    /// The module whose documents are revalued, and one of its units, or all when empty.
    QString module;
    QString unit;
    /// An earlier document of the run to add to; a new one when empty or not found.
    DocumentNumber document;
};

/// Revalues every open item in another currency than the books' at the middle rate of the day and posts
/// what its home balance lacks into the run's accounting document (`vypocetdohadkurzu`): per document one
/// pair of lines of cause "Z", one on the open item and one on the currency's gain or loss account. The pair
/// of an earlier run in the same document grows by the change; the pairs count in the balances, so a second
/// run at unchanged rates writes nothing. The answer is the accounting document.
DocumentNumber runExchangeDifferences(const ExchangeDifferencesRun& run);

/// Whether an accounting document is one that the run made, marked by its partner code.
bool isExchangeDifferencesDocument(const Record& header);

} // namespace tavelorn
