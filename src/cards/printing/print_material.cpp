#include "cards/printing/print_material.h"

#include "cards/printing/print_fields.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

constexpr int enteredByWidth = 15; // VYTISK.ZADAVAL

} // namespace

QString printRunEnteredBy(int typeDigit) {
    return (QString::number(typeDigit) + "-" + session().gaktjmeno.trimmed()).left(enteredByWidth);
}

std::vector<SheetIssue> sheetIssues(const Unit& unit, const Record& header, const PrintedRun& run) {
    const DocumentNumber order = header[sypohb::doklad];
    const QString product = header[sypohb::kodsest];
    SheetIssue front, back;
    if (front.code = plannedMaterial(unit, order, {"PPLAST", "POPLAST"}); !front.code.isEmpty()) {
        front.quantity = run.fronts;
    } else if (front.code = plannedMaterial(unit, order, {"PAPIR"}); !front.code.isEmpty()) {
        // A paper sheet is cut into the parts that the material planning noted in hundreds.
        const Decimal parts = (header[sypohb::porident] / 100).rounded(0, Rounding::Down);
        front.quantity = parts > 0 ? (run.fronts / parts).rounded(0, Rounding::Ceiling) : run.fronts;
    }
    const QString backPlastic = plannedMaterial(unit, order, {"ZPLAST", "ZOPLAST"});
    if (!backPlastic.isEmpty() && backPlastic == front.code)
        front.quantity += run.backs;
    else if (!backPlastic.isEmpty())
        back = {backPlastic, run.backs};
    else if (product.startsWith(u"KP"))
        front.quantity += run.backs;

    const bool plasticCard = product.startsWith(u"KP") || product.startsWith(u"KS");
    if (!front.code.isEmpty() && plasticCard)
        front.quantity += run.waste;
    else if (!back.code.isEmpty() && front.code.isEmpty())
        back.quantity += run.waste;

    std::vector<SheetIssue> issues;
    for (const SheetIssue& issue : {front, back}) {
        if (!issue.code.isEmpty())
            issues.push_back(issue);
    }
    return issues;
}

std::optional<Decimal> printedRun(const DocumentNumber& order, const PrintedSheets& printed) {
    if (!order.text().startsWith(u"VY05"))
        return std::nullopt;
    // A save that has printed nothing by now, or corrections that take the sheets below none, leave the run
    // and the product line as they are: an order of no sheets is no product.
    const Decimal sheets = printed.fronts.isZero() ? printed.backs : printed.fronts;
    return sheets > 0 ? std::optional(sheets) : std::nullopt;
}

QStringList addSheetIssues(OrderLines& lines, const std::vector<SheetIssue>& issues) {
    QStringList unmatched;
    for (const SheetIssue& issue : issues) {
        // Waste beyond the sheets of a run is a slip of the counts; it never gives material back.
        if (issue.quantity > 0 && !lines.addPlannedMaterial(issue.code, issue.quantity))
            unmatched << issue.code.trimmed();
    }
    return unmatched;
}

void tellUnmatchedSheets(const QStringList& codes, const QString& location) {
    if (codes.isEmpty())
        return;
    const Scope lent{{"misto", location}, {"kody", codes.join(", ")}};
    prompter().ask({.text = messageText("KORVA", printMessages::noPlannedLine),
                    .title = "Upozornění",
                    .icon = MessageIcon::Warning});
}

} // namespace tavelorn
