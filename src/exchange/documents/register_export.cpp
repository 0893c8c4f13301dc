/*
 * Exports one document through the routine named by its unit and always ends in a message: 1
 * without a number, 7 without a unit or routine, otherwise the routine's outcome.
 */
#include "exchange/documents/register_export.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "exchange/documents/document_export.h"
#include "handles/syjedn.h"
#include "platform/formula/registry.h"
#include "platform/values/document_number.h"

namespace tavelorn {

void doklexp(const QString& document, const QString& kind) {
    const DocumentNumber number(document.trimmed());
    if (number.isEmpty())
        return void(Chyba("EXPORT", 1));
    const std::optional<Unit> unit = Unit::find(session().firm(), number.module(), number.unit());
    const QString routine = unit ? unit->row()[syjedn::import].trimmed() : QString();
    if (routine.isEmpty())
        return void(Chyba("EXPORT", 7));
    // The counter moves only after these checks, so a rejected call uses up no file number.
    std::vector<Value> arguments{number.text()};
    if (kind.trimmed().isEmpty())
        arguments.push_back(advanceExportCounter());
    const Value result = registry().call(routine, arguments);
    // A result of zero, or one that is not a number, is reported as message 8.
    const int message = result.is(ValueType::Number) ? result.number().toInt() : 0;
    Chyba("EXPORT", message == 0 ? 8 : message);
}

} // namespace tavelorn
