/*
 * Brings the stored ledger lines of one document to given amounts. One cursor is shared: find, the
 * header line's seek and the loop in replace place it, and reading, storing and cancelling then
 * act on the line it stands on. So amounts, isCorrected and rewrite need a find that has answered
 * true.
 */
#include "rules/posting/document_lines.h"

#include "core/writes/row_writes.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "rules/cancelling.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

void cancelLine(Cursor& lines, Books& books) {
    lines.modify([](Record& line) { markCancelled(line, {uckohb::doklad, uckohb::saldo}); }, books.derived());
}

} // namespace

DocumentLines::DocumentLines(Books& books, const Record& header)
    : books_(books), header_(header), document_(header[sypohb::doklad]),
      lines_(books.unitOf(document_).open(uckohb::table, "doklad")) {}

// The key only narrows the range; comparing whole groups decides. With an open item given, centre
// and project are not in the key, so several lines can share the range and the loop has to walk
// them. Cancelled lines are passed over.
bool DocumentLines::find(const LineGroup& group) {
    const QString side = group.debit ? "T" : "F";
    KeyPieces key{document_, QString(QChar::fromLatin1(group.cause)), group.account};
    if (!group.vatCode.isEmpty()) {
        key.insert(key.end(), {side, group.vatCode});
    } else {
        key.insert(key.end(), {isManualPairing(group.openItem) ? DocumentNumber() : group.openItem, side});
        if (group.followsItems() && group.openItem.isEmpty())
            key.insert(key.end(), {QString(), group.centre, group.project});
    }

    lines_.orderBy(group.vatCode.isEmpty() ? "doklad" : "dokldph").setRange(key);
    for (bool more = lines_.top(); more; more = lines_.next()) {
        if (!lines_[uckohb::zruseno] && LineGroup::of(lines_.record()) == group)
            return true;
    }
    return false;
}

LineAmounts DocumentLines::amounts() const {
    return {lines_[uckohb::castka], lines_[uckohb::dcastka], lines_[uckohb::odkazn]};
}

bool DocumentLines::isCorrected() const {
    // LineGroup::of takes a link of up to three characters on a line that is not stock for a VAT
    // code, and followsItems is then false. So a B line with a link of three characters is not
    // corrected, while one with eight is.
    return !lines_[uckohb::odkazc].isEmpty() && LineGroup::of(lines_.record()).followsItems();
}

void DocumentLines::rewrite(const LineGroup& group, const LineAmounts& amounts) {
    amounts.isZero() ? cancel() : store(group, amounts);
}

void DocumentLines::add(const LineGroup& group, const LineAmounts& amounts) {
    if (!amounts.isZero())
        append(group, amounts);
}

void DocumentLines::replace(const QString& causes, std::map<LineGroup, LineAmounts> wanted,
                            const std::function<bool(const LineGroup&)>& isTouched) {
    for (const Record& line : lines_.orderBy("doklad").startingWith(document_)) {
        const LineGroup group = LineGroup::of(line);
        if (line[uckohb::zruseno] || !causes.contains(QChar::fromLatin1(group.cause)))
            continue;
        // Taking the entry out means that a second stored line of the same group finds nothing and
        // is cancelled, and that a corrected line left as it is will not be added again below.
        // With P and Q stored and Q and R wanted, P is cancelled, Q rewritten and R added.
        const auto entry = wanted.extract(group);
        if (!entry)
            cancel();
        else if (!isCorrected() || isTouched(group))
            rewrite(group, entry.mapped());
    }
    for (const auto& [group, amounts] : wanted) {
        if (causes.contains(QChar::fromLatin1(group.cause)))
            add(group, amounts);
    }
}

bool DocumentLines::writeHeaderLine() {
    if (header_[sypohb::ucetno].isEmpty()) {
        cancelHeaderLine();
        return false;
    }
    const LineGroup group{.document = document_,
                          .cause = 'A',
                          .account = header_[sypohb::ucetno],
                          .debit = header_[sypohb::ucstr],
                          .openItem = document_};
    const LineAmounts total{header_[sypohb::castka], header_[sypohb::devcastka]};
    // The seek uses document and cause alone, so a changed account or side rewrites the same line.
    // Storing directly lets a total of 0 through, which rewrite would cancel and add would drop.
    const bool isNew = !lines_.orderBy("doklad").seek(document_, "A");
    isNew ? append(group, total) : store(group, total);
    return isNew;
}

void DocumentLines::cancelHeaderLine() {
    if (lines_.orderBy("doklad").seek(document_, "A"))
        cancel();
}

void DocumentLines::fill(Record& line, const LineGroup& group, const LineAmounts& amounts) const {
    const QString currency =
        group.isStock() ? books_.unitOf(document_).homeCurrency() : header_[sypohb::mena];
    line.set({{uckohb::doklad, document_},
              {uckohb::pricina, QChar::fromLatin1(group.cause)},
              {uckohb::ucetno, group.account},
              {uckohb::ucstr, group.debit},
              {uckohb::datum, group.date.isEmpty() ? header_[sypohb::phdat] : group.date},
              {uckohb::castka, amounts.home},
              {uckohb::dmena, currency},
              {uckohb::dcastka, amounts.foreign},
              {uckohb::odkazn, amounts.vatBase},
              {uckohb::stredisko, group.followsItems() ? group.centre : header_[sypohb::stredisko]},
              {uckohb::projekt, group.followsItems() ? group.project : header_[sypohb::projekt]},
              {uckohb::prno, header_[sypohb::prno]},
              {uckohb::prkod, header_[sypohb::prkod]}});
    // Blank values are not written, because ODKAZC may hold the link to an exchange difference and
    // the SALDO of a VAT line its settlement.
    if (!group.vatCode.isEmpty())
        line.set(uckohb::odkazc, group.vatCode);
    if (group.openItem.isEmpty())
        return;
    line.set(uckohb::saldo, group.openItem);
    if (!group.isStock() || !isManualPairing(group.openItem))
        line.set({{uckohb::smena, currency}, {uckohb::scastka, amounts.foreign}});
}

void DocumentLines::store(const LineGroup& group, const LineAmounts& amounts) {
    Record line = lines_.record();
    fill(line, group, amounts);
    if (line == lines_.record())
        return;
    // Stamping comes after the comparison, or an otherwise unchanged line could be written too.
    stampChanged(line);
    lines_.update(line, books_.derived());
}

void DocumentLines::append(const LineGroup& group, const LineAmounts& amounts) {
    Record line = lines_.newRecord();
    fill(line, group, amounts);
    stampCreated(line);
    lines_.insert(line, books_.derived());
}

void DocumentLines::cancel() {
    if (isCorrected()) {
        // A second cursor looks up the exchange difference by the link, so lines_ stays on the
        // line that is cancelled last.
        Cursor difference = lines_.openAgain("ident");
        if (difference.seek(lines_[uckohb::odkazc]) && !difference[uckohb::zruseno])
            cancelLine(difference, books_);
    }
    cancelLine(lines_, books_);
}

} // namespace tavelorn
