#include "stock_codelists/items/item_editor.h"

#include "codelists/details/side_list.h"
#include "codelists/properties/vlastnosti.h"
#include "core/messages.h"
#include "handles/card_fields.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "handles/skdimg.h"
#include "handles/skdjed.h"
#include "platform/values/text.h"
#include "stock_codelists/items/item_pictures.h"

namespace tavelorn {
namespace {

const RightPlace items{"SK", "CISL"};

struct CopiedList {
    QString name;
    QString forbiddenBy; ///< the setting that keeps its rows from being copied; empty when they always are
};

/// In the order in which they are taken over.
const CopiedList copiedLists[] = {
    {"ceny", "NECENY"},  {"slevy", "NESLEVY"},  {"komponenty", "NEROZKL"}, {"jednotky", {}},
    {"zceny", "NECENY"}, {"zslevy", "NESLEVY"}, {"pkody", "NEPKOD"},       {"obaly", {}},
    {"popisy", {}},      {"dokumenty", {}},
};

bool isLive(const Record& row) {
    return !row[row_marks::zruseno];
}

} // namespace

// Typing

Verdict skczed::codeEntered() {
    const QString code = record()[skcisl::kod];
    if (!code.isEmpty() && !passes({skcisl::kod}))
        return false;
    if (isAnotherItemsBarCode(code))
        return Chyba("SKCISL", 13), false;
    if (!aktdokl && code != puvkod && !puvkod.isEmpty() && table().clone().orderBy("kod").seek(puvkod))
        copyItem(puvkod);
    puvkod = code;
    return true;
}

void skczed::takePasted(const QString& source) {
    const QString code = record()[skcisl::kod];
    if (!code.isEmpty() && !passes({skcisl::kod}))
        return void(puvkod = source);
    if (source != code && table().clone().orderBy("kod").seek(source))
        copyItem(source);
    puvkod = code;
}

/// The base unit has a row of one among the further units, so that prices can name it.
void skczed::baseUnitChosen() {
    const QString measure = record()[skcisl::mjedn];
    if (measure.isEmpty())
        return;
    Cursor& units = sideRows("jednotky").rows();
    if (units.locate([&](const Record& row) { return row[skdjed::mjedn] == measure; }))
        units.update({{skdjed::dmnoz, 1}, {row_marks::zmena, true}});
    else
        sideRows("jednotky")
            .addRow(Record(units.newRecord()).set(skdjed::mjedn, measure).set(skdjed::dmnoz, 1));
}

/// Documents look an item up by its code before its bar code, so no code may be a bar code: the item that
/// has it would not be found by it any more.
bool skczed::isAnotherItemsBarCode(const QString& code) {
    return !code.trimmed().isEmpty() && table().clone().orderBy("eankod").seek(code.trimmed());
}

/// Documents look an item up by its bar code after its code, so no bar code may be a code.
Verdict skczed::barCodeEntered() {
    const QString code = record()[skcisl::eankod].trimmed();
    const bool isOwnCode = !code.isEmpty() && code == record()[skcisl::kod].trimmed();
    if (code.isEmpty() || (!isOwnCode && !table().clone().orderBy("kod").seek(code)))
        return true;
    Chyba("SKCISL", 10);
    return false;
}

// Copying

void skczed::copyItem(const QString& source) {
    for (const CopiedList& copied : copiedLists) {
        auto* list = dynamic_cast<SideList*>(find(copied.name));
        if (!list)
            continue;
        SideList& rows = *list;
        for ([[maybe_unused]] const Record& row : rows.rows().all())
            rows.rows().update({{row_marks::zruseno, true}, {row_marks::zmena, true}});
        if (!copied.forbiddenBy.isEmpty() && Ispris(copied.forbiddenBy, items))
            continue;
        for (const Record& row : rows.storedRowsOf(source)) {
            if (isLive(row))
                rows.addRow(row);
        }
    }
    if (auto* properties = dynamic_cast<vlastnosti*>(find("vlastnosti")))
        properties->copyValuesOf(source);
    if (hasPage("CISLIMG")) {
        const auto pictures = picturesOf(unit(), source);
        // A new item without a code yet gets them with its save.
        if (std::ranges::any_of(pictures, [](const QString& picture) { return !picture.isEmpty(); })) {
            if (!record()[skcisl::kod].isEmpty()) {
                storePictureReferences(unit(), record()[skcisl::kod], pictures);
                std::ranges::copy(pictures, storedObr_);
            }
            std::ranges::copy(pictures, obr_);
        }
    }
    refresh();
}

} // namespace tavelorn
