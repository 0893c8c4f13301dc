/*
 * Turns a typed item description into a code-list item, and finds replacement captions for
 * controls. V_POPIS lets describedItem decide what the text means, then either brings the item
 * window up to date or opens the code list and refuses. The caption lookups answer with nothing
 * when there is no entry, which leaves the caller its own caption.
 */
#include "documents/fields/header/descriptions.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "documents/fields/edited_item.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/vkcisl.h"
#include "platform/files/files.h"
#include "platform/forms/window.h"
#include "platform/tables/work_areas.h"
#include "pricing/lines/line_filling.h"
#include "pricing/prices/stock_prices.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

// Both lists are opened in the order of "popis", which the search by description needs. Goods come
// from the firm's table in the unit's item set, other types from the unit's own.
Cursor codeListOf(const Unit& unit, const QString& type) {
    if (type == u"SK")
        return unit.firm().open(skcisl::table.inSet(unit.sets().items), "popis");
    return unit.open(vkcisl::table, "popis");
}

void showCodeList(const EditedDocument& doc, const Record& item, const QString& codeControl) {
    const QString type = item[skpzhb::typ];
    const bool goods = type == u"SK";
    // The type builds the names: SK gives SKCISL and SKCZED, VK gives VKCISL and VKCZED.
    GENCISLCLAS("skcisl", {.code = type + "CISL",
                           .caption = goods ? "Číselník zboží" : "Číselník výkonů",
                           .unit = goods ? doc.unit().sets().items : doc.unit().sets().stock,
                           .tag = "POPIS",
                           .editor = type + "CZED",
                           .target = codeControl,
                           .start = upper(item[skpzhb::popis]),
                           .upperStart = true,
                           .date = item[skpzhb::datusk],
                           .location = item[skpzhb::lokace]});
}

} // namespace

DescriptionFound describedItem(EditedDocument& doc, Record& item) {
    if (!item[skpzhb::kod].isEmpty())
        return DescriptionFound::FreeText;
    const QString type = item[skpzhb::typ];
    // A line of type NE or without a description only brings a notice; it still counts as free
    // text and is accepted.
    if (type == u"NE" || item[skpzhb::popis].isEmpty()) {
        Chyba("POLOZKY", 22, {.notice = true});
        return DescriptionFound::FreeText;
    }
    Cursor cards = codeListOf(doc.unit(), type);
    // The search is made in capitals, so "Šroub" and "ŠROUB" find the same card.
    if (!cards.seek(upper(item[skpzhb::popis])))
        return DescriptionFound::Unknown;
    NULUJ(doc.unit(), doc.header(), item, cards.record().value("KOD").text(),
          {.components = doc.components()});
    return DescriptionFound::Filled;
}

// Needs an item that is being edited in the named window and throws without one. Only an unknown
// description is refused.
bool V_POPIS(const QString& itemWindow) {
    EditedItem* entry = editedItemOf(itemWindow);
    if (!entry)
        throw Error("Kontrola V_POPIS patří k oknu položky.");
    Record& item = entry->item;
    switch (describedItem(entry->document, item)) {
    case DescriptionFound::FreeText: return true;
    case DescriptionFound::Filled:
        // NULUJ has just put in the code, so the stock price can only be found now, and only goods
        // have one taken here. Remembering the description in puvodni comes last, when the text is
        // final.
        if (item[skpzhb::typ] == u"SK")
            entry->sklcena = URCISKLC(entry->unit(), item[skpzhb::lokace], item[skpzhb::kod]);
        entry->refreshWindow();
        entry->puvodni = item[skpzhb::popis];
        return true;
    case DescriptionFound::Unknown: break;
    }
    // The part before the first dot names the window set: "okno.polobj" gives "okno". If no code
    // control is found there, the list opens with an empty target.
    const std::shared_ptr<Window> set = Window::named(itemWindow.section('.', 0, 0));
    const std::shared_ptr<Window> window = set ? set->detail<Window>("polobj") : nullptr;
    const Control* code = window ? window->find("kod") : nullptr;
    showCodeList(entry->document, item, code ? code->path() + ".value" : QString());
    Chyba("POLOZKY", 23, {.notice = true});
    return false;
}

std::optional<FileCaption> captionFromFile(const QString& folder, const QString& control) {
    const QString path = folder + "POPISY.BUT";
    if (!fileExists(path))
        return std::nullopt;
    for (const QString& line : readText(path).split(u'\n')) {
        const QString text = QString(line).remove(u'\r').left(1024);
        const qsizetype first = text.indexOf(u';');
        // Lines without a ";" or with nothing before it are skipped, and the first line with the
        // control's name wins, whatever its case.
        if (first <= 0 || text.left(first).compare(control, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype second = text.indexOf(u';', first + 1);
        // "popis;Text" gives the caption alone and "popis;Text;Okno" both. Further semicolons stay
        // in the window caption.
        if (second < 0)
            return FileCaption{text.mid(first + 1), std::nullopt};
        return FileCaption{text.mid(first + 1, second - first - 1), text.mid(second + 1)};
    }
    return std::nullopt;
}

bool hasCaptionTable() {
    return workAreas::find("sycapt") != nullptr;
}

std::optional<FileCaption> captionFromTable(const QString& control, bool byUnit) {
    Cursor* table = workAreas::find("sycapt");
    if (!table)
        return std::nullopt;
    // A second cursor is used, so the position of the program's own `sycapt` does not move.
    Cursor captions = table->openAgain("CONTROLID");
    const QString unit = session().gmodul.isEmpty() ? QString() : session().currentUnit(session().gmodul);
    // For unit "X1" and control "popis" the key "X1POPIS" is tried first, then "POPIS". Without a
    // current module the unit is empty and only the bare name is sought.
    const bool found =
        (byUnit && !unit.isEmpty() && captions.seek(unit + upper(control))) || captions.seek(upper(control));
    if (!found)
        return std::nullopt;
    return FileCaption{captions.record().value("CAPTION").text().trimmed(),
                       captions.record().value("WINCAPT").text().trimmed()};
}

} // namespace tavelorn
