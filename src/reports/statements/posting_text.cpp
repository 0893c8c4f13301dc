/*
 * Renders the posting of a document as fixed-width text and sums the quantities of its stock
 * items, both as routines that formulas can call by name. GENKONTTXTBLOK puts together the
 * heading, one line per posting and a totals line. These align only because heading, lineText and
 * amountsColumn use the same widths with one blank between columns, so a width has to be changed
 * in all of them.
 */
#include "reports/statements/posting_text.h"

#include "core/context/unit.h"
#include "handles/skzbhb.h"
#include "handles/uckohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"

#include <optional>

namespace tavelorn {
namespace {

const QString lineEnd = "\r\n";
const QString rule = QString(100, u'-') + lineEnd;
/// Where the amounts start: the six columns before them with a blank after each.
constexpr int amountsColumn = 12 + 1 + 10 + 1 + 10 + 1 + 12 + 1 + 4 + 1 + 10 + 1;

// An argument that is left out and one that is empty both mean off.
bool isOn(const std::optional<Value>& flag) {
    return flag && !flag->isEmpty();
}

/// In the picture of the amounts, with the system's decimal separator; blank when zero.
QString amountText(Decimal amount) {
    // As wide as the picture below, which has 14 characters, so a blank amount keeps the columns
    // in place.
    if (amount.isZero())
        return QString(14, u' ');
    return Formula("TRANSFORM(castka, '999 999 999.99')")
        .with("castka", amount)
        .evaluate()
        .text()
        .rightJustified(14);
}

QString heading(bool slovak) {
    const QStringList captions =
        slovak ? QStringList{"Doklad", "Dátum", "Č.účtu", "Pár.symbol", "Str.", "Projekt", "Má dať", "Dal"}
               : QStringList{"Doklad", "Datum", "Č.účtu", "Pár.symbol", "Stř.", "Projekt", "MD", "DAL"};
    return QStringList{captions[0].leftJustified(12),  captions[1].leftJustified(10),
                       captions[2].leftJustified(10),  captions[3].leftJustified(12),
                       captions[4].leftJustified(4),   captions[5].leftJustified(10),
                       captions[6].rightJustified(14), captions[7].rightJustified(14)}
               .join(u' ') +
           lineEnd;
}

// The caller passes the amount on one side and zero on the other, which prints blank. Texts longer
// than their column are cut, since a single long value would shift the rest of the line.
QString lineText(const Record& line, Decimal debit, Decimal credit) {
    const QString day = Formula("DTOC(datum)").with("datum", line[uckohb::datum]).evaluate().text();
    return QStringList{line[uckohb::doklad].text().leftJustified(12, u' ', true),
                       day.leftJustified(10, u' ', true),
                       line[uckohb::ucetno].leftJustified(10, u' ', true),
                       line[uckohb::saldo].text().leftJustified(12, u' ', true),
                       line[uckohb::stredisko].leftJustified(4, u' ', true),
                       line[uckohb::projekt].leftJustified(10, u' ', true),
                       amountText(debit),
                       amountText(credit)}
               .join(u' ') +
           lineEnd;
}

/// The posting of one document: a heading, a line per journal line that is not cancelled, and the totals.
QString GENKONTTXTBLOK(const QString& document, std::optional<Value> withoutStock,
                       std::optional<Value> withoutZero, std::optional<Value> slovak) {
    // A document without lines still gives the heading, both rules and a totals line with blank
    // amounts.
    QString text = heading(isOn(slovak)) + rule;
    Decimal debits, credits;
    const DocumentNumber number(document);
    for (const Record& line : openTable(uckohb::table, "doklad").startingWith(number)) {
        // Skipped lines are left out of the totals as well. Leaving out stock drops the lines
        // whose `pricina` is "C".
        if (line[uckohb::zruseno] || (isOn(withoutStock) && line[uckohb::pricina] == u"C") ||
            (isOn(withoutZero) && line[uckohb::castka].isZero()))
            continue;
        const Decimal amount = line[uckohb::castka];
        // `ucstr` chooses the side: 250 with it set is a debit of 250 and a credit of zero.
        const Decimal debit = line[uckohb::ucstr] ? amount : Decimal(0);
        const Decimal credit = line[uckohb::ucstr] ? Decimal(0) : amount;
        debits += debit;
        credits += credit;
        text += lineText(line, debit, credit);
    }
    // The six text columns and their blanks take 64 characters, so the debit total starts where
    // the debit amounts do. The line is 64 + 14 + 1 + 14 = 93 characters long, within the rule of
    // 100.
    return text + rule + QString(amountsColumn, u' ') + amountText(debits) + u' ' + amountText(credits) +
           lineEnd;
}

/// Cancelled items do not match: their keys are in small letters.
Decimal SUMKOD(const QString& location, const QString& code, const QString& document) {
    Decimal quantity;
    // Items match by the beginning of `cislozb`, so whatever follows the document number in it is
    // ignored. Location and code must match whole, apart from blanks around the arguments. No
    // match gives zero.
    for (const Record& item : openTable(skzbhb::table).all())
        if (item[skzbhb::cislozb].startsWith(document) && item[skzbhb::lokace] == location.trimmed() &&
            item[skzbhb::kod] == code.trimmed())
            quantity += item[skzbhb::mnoz];
    return quantity;
}

} // namespace

void registerPostingText(Registry& names) {
    names.routine("GENKONTTXTBLOK", &GENKONTTXTBLOK);
    names.routine("SUMKOD", &SUMKOD);
}

} // namespace tavelorn
