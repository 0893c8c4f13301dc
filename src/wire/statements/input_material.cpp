/*
 * Feeds a page's input group from the stock tables and works out what a batch of wire can still
 * give. The entered fields form a code, the code selects the batches on offer, and the chosen
 * batch supplies the rest of the stock code and the weight left in it. checkWeight() compares with
 * those remembered figures, while held() and BatchClaims read the receipt layers again at each
 * call. layersFor() splits an issue over layers and can record what it drew, so that the next row
 * of the same save starts from the reduced amounts.
 */
#include "wire/statements/input_material.h"

#include "core/context/shared_folder.h"
#include "core/context/unit.h"
#include "core/look_ups/available_stock.h"
#include "core/messages.h"
#include "handles/druhy.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "platform/forms/forms.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/page_spinner.h"
#include "wire/statements/plants.h"

#include <algorithm>

namespace tavelorn {

// Without the shared table the list is simply empty. The mesh page offers this same list for its
// kind column.
Items materialKinds() {
    Items items;
    if (std::optional<Cursor> rows = openSharedTable(druhy::table, "druh")) {
        for (const Record& row : rows->all()) {
            if (!row[druhy::druh].isEmpty() && isOffered(row))
                items.add(Item{Value(QString(row[druhy::druh])), Value(QString(row[druhy::popis]))});
        }
    }
    return items;
}

// Adds up the remainders of the batch's layers, passing over those whose `skstr` is not set;
// without a counted layer the answer is 0.
Decimal heldInBatch(const QString& location, const QString& code, const QString& batch) {
    Cursor layers = openTable(skrohb::table, "scfifo");
    Decimal left;
    for (const Record& layer : layers.startingWith(location, code, batch)) {
        if (layer[skrohb::skstr])
            left += layer[skrohb::zbyva];
    }
    return left;
}

// With 500 in `stav`, 120 in `povvyd` and 30 in `blkvyd` the answer is 350. The result is not held
// at zero, so it turns negative when the two deductions exceed the stock.
Decimal availableAt(const QString& location, const QString& code) {
    Cursor states = openTable(skstlo::table, "kod");
    if (!states.seek(location, code))
        return {};
    return Decimal(states[skstlo::stav]) - states[skstlo::povvyd] - states[skstlo::blkvyd];
}

// Layers 7 (batch A, 100), 9 (batch B, 50) and 12 (batch A, 80) meet a quantity of 170 with 100,
// 50 and 20, which returns A with 120 and B with 50. Callers must add up the result themselves to
// learn whether the quantity was covered.
std::vector<BatchTake> layersFor(const QString& location, const QString& code, Decimal quantity,
                                 const LayerDraw& draw) {
    struct Layer {
        RecordNumber number;
        QString batch;
        Decimal left;
    };
    std::vector<Layer> open;
    Cursor layers = openTable(skrohb::table, "fifo");
    // The open receipt layers alone, however many the code has had.
    for (const Record& layer : layers.startingWith(location, code, "T", "A")) {
        const RecordNumber number = layers.recordNumber();
        // What earlier rows of the save drew is not yet in `zbyva`, so it is deducted here; a
        // layer not drawn on before counts as zero. A layer they used up drops out at the next
        // test.
        const Decimal left = layer[skrohb::zbyva] - (draw.drawn ? (*draw.drawn)[number] : Decimal());
        if (left > 0)
            open.push_back({number, layer[skrohb::scislo], left});
    }
    // Record numbers give the storing order. The partition that follows must be the stable one, or
    // the preferred batches and the others would each lose their oldest-first order.
    std::ranges::sort(open, {}, &Layer::number);
    if (!draw.first.isEmpty())
        std::ranges::stable_partition(open, [&](const Layer& layer) { return layer.batch.startsWith(draw.first); });
    std::vector<BatchTake> batches;
    for (const Layer& layer : open) {
        if (quantity <= 0)
            break;
        const Decimal taken = std::min(layer.left, quantity);
        // A batch may span several layers, so a later layer adds to the entry made by its first
        // one; the entries stay in the order in which the batches were first drawn on.
        const auto same = std::ranges::find(batches, layer.batch, &BatchTake::batch);
        if (same == batches.end())
            batches.push_back({layer.batch, taken});
        else
            same->quantity += taken;
        // Recorded by layer and not by batch, because the next row's draw deducts it from that
        // very layer.
        if (draw.drawn)
            (*draw.drawn)[layer.number] += taken;
        quantity -= taken;
    }
    return batches;
}

std::vector<BatchTake> batchesFor(const QString& location, const QString& code, Decimal quantity) {
    Cursor cards = openTable(skcisl::table, "kod");
    if (!cards.seek(code) || !cards[skcisl::serno])
        return {};
    return layersFor(location, code, quantity);
}

InputMaterial::InputMaterial(std::function<QString()> location, ShortageMessages shortage)
    : location_(std::move(location)), shortage_(shortage) {}

// Only kind "V" takes the grade as its tail. With an empty tail just the kind and the diameter
// field remain, and batchList() offers no batches for a code of five characters or fewer.
QString InputMaterial::code() const {
    const QString tail = idruh == u"V" ? ijakost : inavin;
    return wirecode::withoutBlanks(idruh) + wirecode::diameterField(iprumer) + wirecode::withoutBlanks(tail);
}

// The handlers capture `this`, so the object must stay in place as long as the rows are used. The
// batch list shows the readable text in column 0 but binds column 3, the unchanged text, because
// the layers are searched by that one.
std::vector<Row> InputMaterial::rows() {
    return {
        {"Druh materiálu",
         field<ComboBox>("idruh", idruh).items(std::function<Items()>(materialKinds)).columns({{4}, {20}})},
        {"Průměr", pageSpinner(field<Spinner>("iprumer", iprumer), 100, Decimal(1) / 10, "999.99")},
        {"Jakost", field<ComboBox>("ijakost", ijakost)
                       .items(std::function<Items()>([this] { return gradeList(location_(), iprumer); }))
                       .columns({{10}, {10}})
                       .enabled([this] { return idruh.isEmpty() || idruh == u"V"; })},
        {"Návin",
         field<ComboBox>("inavin", inavin)
             .items(std::function<Items()>([this] { return windingList(location_(), idruh, iprumer); }))
             .columns({{10}, {20}, {10}})
             .enabled([this] { return !idruh.isEmpty() && idruh != u"V"; })},
        {"Provedení", field<ComboBox>("iprovedeni", iprovedeni)
                          .items(std::function<Items()>(
                              [this] { return readableBatches(batchList(location_(), code(), icdisp)); }))
                          .columns({{24}, {10}, {10}, {0}})
                          .boundColumn(3)
                          .shownColumn(0)
                          .valid([this](ComboBox& combo) { return takeBatch(combo), true; })},
        {"K dispozici v provedení", computed("idisp", [this] { return Value(idisp); }).decimals(3), "celkem",
         computed("icdisp", [this] { return Value(icdisp); }).decimals(3)},
    };
}

// Cells 1 and 2 are the rest of the code and the weight left, in the order readableBatches()
// builds them. The empty entry carries 0, so choosing it gives the message too.
void InputMaterial::takeBatch(ComboBox& combo) {
    const Item* chosen = combo.chosenItem();
    rest_ = chosen ? chosen->cell(1).text() : QString();
    idisp = chosen ? chosen->cell(2).as<Decimal>() : Decimal();
    if (idisp <= 0)
        Chyba("QVT", 2);
}

// With 200 left in the batch and 500 in all, a weight of 300 gives the `aboveBatch` message and
// 600 gives `aboveAll`. The wider case has to be tested first, since such a weight exceeds the
// batch as well.
void InputMaterial::checkWeight(Decimal weight) const {
    if (iprovedeni.trimmed().isEmpty())
        Chyba("QVT", 5);
    else if (weight > idisp && weight > icdisp) {
        const Scope told{{"zasoba", availabilityText(Unit::current(), location_(), code(), icdisp)}};
        Chyba("QVT", shortage_.aboveAll);
    } else if (weight > idisp)
        Chyba("QVT", shortage_.aboveBatch);
}

bool InputMaterial::refuses(Decimal weight) const {
    if (iprumer >= 100)
        return Chyba("QVT", 12), true;
    if (weight <= 0)
        return Chyba("QVT", 14), true;
    return false;
}

// Searches by stockCode(), so the rest of the code must have been set by takeBatch() or load()
// beforehand.
Decimal InputMaterial::held() const {
    return iprovedeni.trimmed().isEmpty() ? Decimal() : heldInBatch(location_(), stockCode(), iprovedeni);
}

// Splits the code as code() joins it: "V0550C9D" gives kind "V" and grade "C9D", while after
// another kind the text from position 6 is the winding.
void InputMaterial::load(const QString& code, const QString& batch) {
    const QString padded = code.leftJustified(15);
    const bool rod = padded.startsWith(u'V');
    idruh = padded.left(1).trimmed();
    iprumer = wirecode::diameterOf(padded);
    ijakost = rod ? padded.mid(5).trimmed() : QString();
    inavin = rod ? QString() : padded.mid(5).trimmed();
    iprovedeni = batch;
    // Reset first, because the saved batch may have left the stock and then no entry below fills
    // them again.
    rest_.clear();
    idisp = 0;
    // What the batch and all batches of the code still hold, as the list of batches offers it now.
    const Items offered = batchList(location_(), this->code(), icdisp);
    // The list opens with an empty entry; the test for an empty batch keeps a statement without
    // one from matching it.
    for (int index = 0; offered.has(index); ++index) {
        if (!batch.isEmpty() && offered[index].cell(0).text() == batch) {
            rest_ = offered[index].cell(1).text();
            idisp = offered[index].cell(2).as<Decimal>();
        }
    }
}

void InputMaterial::clear() {
    idisp = iprumer = 0;
    idruh.clear();
    ijakost.clear();
    inavin.clear();
    iprovedeni.clear();
    rest_.clear();
}

// Looks the claim up with find(), so that asking leaves no entry behind. A batch holding 500 with
// 300 claimed is reported with 200 left.
Scope BatchClaims::shortage(const QString& code, const QString& batch) const {
    const auto claimed = taken_.find({code.trimmed(), batch});
    const Decimal left =
        heldInBatch(location_, code, batch) - (claimed == taken_.end() ? Decimal() : claimed->second);
    return Scope{{"zasoba", availabilityText(Unit::current(), location_, code, left, batch)}};
}

// A refused weight leaves the claims as they were. With 500 held and 300 claimed, 250 is refused
// and 200 still goes through. The layers are read at each call, so an issue already booked on them
// would count twice beside its claim.
bool BatchClaims::take(const QString& code, const QString& batch, Decimal weight) {
    Decimal& taken = taken_[{code.trimmed(), batch}];
    if (taken + weight > heldInBatch(location_, code, batch))
        return false;
    taken += weight;
    return true;
}

} // namespace tavelorn
