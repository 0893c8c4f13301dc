/*
 * Gathers a location, a day and, where counting by code is on, a code or an order, lists the
 * matching items and books where the typed counts differ from the books. Leaving the location,
 * code or order field calls relist, which swaps list_ for new rows made from countingList; the
 * user types into those rows, and writeOff reads them back through countedItems. A relist starts
 * its rows with the counts at 0, so counts typed before it are lost. aktdokl_ carries the document
 * number from one write-off to the next.
 */
#include "cards/tools/consumption_window.h"

#include "cards/tools/consumption_write_off.h"
#include "cards/tools/counted_rows.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "platform/forms/forms.h"

namespace tavelorn {
namespace {

constexpr int noDayMessage = 123;
constexpr int noLocationMessage = 112;

} // namespace

korvainvid::korvainvid(const QString& name, const QString& jenbarvy)
    : mainform("Inventurní odpis do spotřeby (ID)", name), byCode_(Ispris("INVKOD", {"SK"})),
      inksOnly_(!jenbarvy.trimmed().isEmpty()), dodata_(session().gdatum), list_(countedRows()) {}

Layout korvainvid::layout() {
    std::vector<Row> fields{
        {"Skladová \\<lokace",
         field("lokace", lokace_).upper().length(2).left([this] { relist(locationMode()); })},
        {"\\<Inventurní odpis ke dni", field("dodata", dodata_)},
    };
    if (byCode_) {
        fields.push_back({"\\<Kód", field("kod", kod_).upper().length(15).left([this] { relist(CountingMode::Code); })});
        fields.push_back({"\\<Doklad", field("doklad", doklad_).upper().length(12).left([this] {
                              relist(doklad_.trimmed().isEmpty() ? CountingMode::Code : CountingMode::Order);
                          })});
    }
    return Column{
        Form(fields),
        grid("bcmy").over(list_).lines(14).columns(countedColumns()),
        Buttons{spacer(), button("Command2", "\\<Provést", [this] { writeOff(); }),
                button("Command1", "S\\<končit", [this] { close(); }).asCancel().withoutValidation()},
    };
}

CountingMode korvainvid::locationMode() const {
    if (!byCode_)
        return CountingMode::Location;
    return doklad_.trimmed().isEmpty() ? CountingMode::Code : CountingMode::Order;
}

void korvainvid::relist(CountingMode mode) {
    const CountingRequest request{.mode = mode,
                                  .location = lokace_.trimmed(),
                                  .day = dodata_,
                                  .code = kod_.trimmed(),
                                  .order = doklad_.trimmed(),
                                  .inksOnly = inksOnly_};
    list_ = countedRows(countingList(Unit::current(), request));
    refresh();
}

// The rows are taken as they stand: an item with 12 on the books and nothing typed has a count of
// 0, so all 12 are written off.
void korvainvid::writeOff() {
    if (dodata_.isEmpty()) {
        Chyba("KORVA", noDayMessage);
        return;
    }
    if (lokace_.trimmed().isEmpty()) {
        Chyba("KORVA", noLocationMessage);
        return;
    }
    const ConsumptionResult result = writeOffIntoConsumption(
        Unit::current(),
        {.location = lokace_.trimmed(), .day = dodata_, .byCode = byCode_, .addTo = aktdokl_, .list = countedItems(list_)});
    // A refused write-off keeps both the typed counts and aktdokl_, so the user can correct the
    // rows and try again.
    if (!result.done)
        return;
    aktdokl_ = result.document;
    if (!byCode_) {
        close();
        return;
    }
    // The counts are booked: written off again, they would be booked twice.
    list_ = countedRows();
    refresh();
}

} // namespace tavelorn
