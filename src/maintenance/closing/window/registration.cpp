#include "maintenance/closing/window/registration.h"

#include "core/context/session.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/checklist.h"
#include "maintenance/closing/records.h"
#include "maintenance/closing/result.h"
#include "maintenance/closing/window/closing_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

// The checklist comes as the name of the open firm's table, which each carry-over reads by key.
void registerClosingWindow(Registry& names) {
    names.window<syuzav>("syuzav");
    names.routine("PRENESHV",
                  [](const QString&, const QString& unit, const QString& result, const QString& closing) {
                      if (const std::optional<CarryOver> frame = CarryOver::enter())
                          PRENESHV(*frame, ClosingChecklist(frame->open()), unit.trimmed(),
                                   {result.trimmed(), closing.trimmed()});
                  });
    names.routine("PRENESEVID", [](const QString&, const QString& set) {
        if (const std::optional<CarryOver> frame = CarryOver::enter())
            PRENESEVID(*frame, ClosingChecklist(frame->open()), set.trimmed());
    });
}

} // namespace tavelorn
