/*
 * Two windows change reservation levels in the working copies of the document that the main window
 * of their set edits. Both find that document in init, and their later steps rely on the pointer
 * kept there. The window for one item edits its own copy of the row and puts it back on saving,
 * while the window for all items hands the document's item cursor to ZMENVSREZE and closes. The
 * changed rows then wait in the copies for the document's own save.
 */
#include "documents/stock/level_windows.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/checks/credit.h"
#include "documents/checks/reservation_levels.h"
#include "documents/details/serial_window.h"
#include "documents/framework/edited_document.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sypole.h"
#include "platform/values/clock.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

constexpr auto quantityMask = "99 999 999.999";

// Finds the document through the main window of the set and throws when there is none or it has no
// copies, so that neither window goes on with a null `document_`.
EditedDocument& documentOfSet(Window& window) {
    EditedDocument* document = documentOf(window.mainOfSet());
    if (!document || !document->hasCopies())
        throw Error("Úrovně rezervace se mění v okně, které má položky dokladu.");
    return *document;
}

} // namespace

// One item

zmenreze::zmenreze(QString itemKey) : detform("Změna úrovní rezervace"), itemKey_(itemKey.trimmed()) {
    // The key is kept trimmed because init compares it with the trimmed key of each row; padding
    // on either side would otherwise hide the item.
    property("dokldata", record());
    property({"aktdokl", [this] { return Value(itemKey_); }, nullptr});
}

Unit zmenreze::levelUnit() {
    return document_->unit();
}

Cursor* zmenreze::levelSerials() {
    return document_->serialNumbers();
}

bool zmenreze::init() {
    document_ = &documentOfSet(*this);
    // The search runs on a clone, so the row that the document's own cursor stands on does not
    // change merely because this window opens.
    Cursor items = document_->items().clone();
    if (!items.locate([this](const Record& row) { return row[skpzhb::cislopz].trimmed() == itemKey_; }))
        return false;
    // From here the fields edit this window's record; closing without "Ulož" leaves the row in the
    // document's copy as it was, apart from serial marks already moved.
    record() = items.record();
    figures_ = stockFigures(document_->unit(), record()[skpzhb::lokace], record()[skpzhb::kod]);
    return true;
}

// Looks the item's type up among the rows of the code table whose `typpole` is POLTYP, since the
// same code may stand there for another kind of field. A type that is not listed gives "Neurčeno".
QString zmenreze::typeText() const {
    Cursor types = openTable(sypole::table, "polekod");
    types.setTest([](const Record& row) { return row[sypole::typpole] == u"POLTYP"; });
    const QString type = record()[skpzhb::typ];
    return types.locate([&](const Record& row) { return row[sypole::kod] == type; })
               ? QString(types[sypole::popis])
               : QString("Neurčeno");
}

Layout zmenreze::layout() {
    // Each figure reads a member of `figures_`, which init filled once, so the stock shown stays
    // the same while the user moves the levels.
    const auto figure = [this](const char* name, Decimal StockFigures::*part) -> TextBox& {
        return computed(name, [this, part] { return figures_.*part; }).mask(quantityMask);
    };
    return Column{
        Form{
            {"Typ", computed("typpol", [this] { return typeText(); }).width(20)},
            {"Lokace", field(skpzhb::lokace).readOnly(true), "Kód", field(skpzhb::kod).readOnly(true)},
            {"Popis", field(skpzhb::popis).readOnly(true).width(40)},
            {"Množství", field(skpzhb::mnoz).readOnly(true).mask(quantityMask), "Dodáno",
             field(skpzhb::dodano).readOnly(true).mask(quantityMask)},
            {"Požadované datum dodání", field(skpzhb::datusk).readOnly(true)},
        },
        Row{
            Group{"Úrovně rezervace", levelFields(*this, puvodni_)},
            Group{"Stav zásoby",
                  Form{
                      {"Skutečné", figure("skutecne", &StockFigures::actual)},
                      {"K dispozici", figure("kdispozici", &StockFigures::available)},
                      {"Volné", figure("volne", &StockFigures::free)},
                      {"Nadbytečné", figure("nadbytecne", &StockFigures::surplus)},
                  }},
        },
        Form{{"Potvrzené datum dodání", field(skpzhb::datdod)}},
        Buttons{
            button("uloz", CB_ULOZ, [this] { uloz(); }).icon("document-save"),
            button("sc", "S/N", [this] { serialNumbers(); })
                .visible([this] { return record()[skpzhb::typ] == u"SK"; })
                .withoutValidation(),
            spacer(),
            closeButton("konec", CB_KONEC),
        },
    };
}

// Runs at each activation and not just the first, because another window may have made a different
// unit current in between.
void zmenreze::whenActivated(bool /*firstTime*/) {
    makeCurrent(document_->unit());
}

// Seeks the item again first, because the document's cursor may have moved since the window opened
// and replaceItem would then hit another row. If the item has gone from the copy, the window
// closes and nothing is written. ZMENA must be set: SaveDoc stores only items that have it.
void zmenreze::uloz() {
    if (!document_->seekItem(itemKey_))
        return close();
    record()
        .set(skpzhb::zmena, true)
        .set(skpzhb::povolil, session().gaktjmeno)
        .set(skpzhb::datpovo, Clock::today());
    document_->replaceItem(record());
    close();
}

// The button shows only for type SK, but this method is public and can be called without it, so
// the type is tested again, together with an empty goods code. A serial window already open under
// `scobj` is shown again rather than created twice.
void zmenreze::serialNumbers() {
    if (record()[skpzhb::typ] != u"SK" || record()[skpzhb::kod].isEmpty()) {
        Chyba("POLOZKY", 39);
        return;
    }
    Window& host = mainOfSet();
    if (const auto open = host.detail<Window>("scobj")) {
        open->show();
        return;
    }
    if (const auto serials = createSerialWindow(host, document_->unit(), itemKey_, false))
        serials->show();
}

// All items

zmenvsreze::zmenvsreze(bool raise, RowTest rows, DocumentNumber doklad)
    : detform(QString(raise ? "Zvýšení " : "Snížení ") + "rezervace u všech položek"), smerreze_(raise),
      podminka_(std::move(rows)), aktdokl_(std::move(doklad)) {}

bool zmenvsreze::init() {
    document_ = &documentOfSet(*this);
    // The confirmed date starts as the session's date; the user may change it before choosing a
    // level, and the value then in the field goes to every item that the change confirms.
    pozdat_ = session().gdatum;
    return true;
}

Layout zmenvsreze::layout() {
    const auto level = [this](const char* name, const char* caption, const char* code) -> Button& {
        return button(name, caption, [this, code] { zmenuroven(code); });
    };
    return Column{
        Form{{"Potvrzené datum dodání", field("pozdat", pozdat_)}},
        "Požadovaná úroveň rezervace",
        Buttons{
            level("bezu", "\\<Bez úrovně", ""),
            level("obje", "\\<Objednáno", "OBJE"),
            level("reze", "\\<Rezervováno", "REZE"),
            level("blok", "Blo\\<kováno", "BLOK"),
            level("povo", "\\<Povoleno", "POVO"),
        },
        Buttons{spacer(), closeButton("konec", CB_KONEC)},
    };
}

// Credit is checked only for a raise to POVO, with a document given and the right KREDITINFO held;
// lowering to POVO or raising to REZE goes straight on. When the check refuses, the method returns
// before any item changes and the window stays open for another choice.
void zmenvsreze::zmenuroven(const QString& code) {
    const std::optional<Level> level = levelNamed(code);
    const Unit& unit = document_->unit();
    if (level == Level::Povo && smerreze_ && !aktdokl_.isEmpty() && Ispris("KREDITINFO", placeOf(unit))) {
        if (!KONTRDOKLKREDIT(unit.firm(), session().gdoakt, aktdokl_, document_->header()[sypohb::prkod],
                             unit.partnerUnit(), {.reservation = true}))
            return;
    }
    Cursor& items = document_->items();
    // The position is remembered by key, as ZMENVSREZE works on the document's own cursor and may
    // leave it elsewhere. With no current item, or one without a key, the cursor goes to the first
    // row instead.
    const QString current = items.atEnd() ? QString() : QString(items[skpzhb::cislopz]);
    const int result = ZMENVSREZE(unit, items,
                                  {.level = level,
                                   .raise = smerreze_,
                                   .rows = podminka_,
                                   .confirmed = pozdat_,
                                   .serials = document_->serialNumbers()});
    if (!current.isEmpty())
        document_->seekItem(current);
    else
        items.top();
    // The result is an index into the message numbers, which are not in order: 1 shows 25, 2 shows
    // 24 and 3 shows 26. A result of 0, or one outside the array, shows nothing, and the window
    // closes in each case.
    static const int messages[] = {0, 25, 24, 26};
    if (result > 0 && result < 4)
        Chyba("POLOZKY", messages[result]);
    close();
}

} // namespace tavelorn
