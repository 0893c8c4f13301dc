#include "trade/direct_sale/direct_sale_items.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "documents/fields/edited_item.h"
#include "documents/framework/basepol.h"
#include "documents/framework/item_fields.h"
#include "handles/skpzhb.h"
#include "trade/invoices/issued_invoice_items.h"

namespace tavelorn {
namespace {

using namespace item_fields;

const QString caption = "Detail položky přímého prodeje";

bool purchase(basepol& window) {
    return window.record()[skpzhb::skstr];
}

QString setting(basepol& window, const QString& name) {
    return IsprisText(name, {.module = window.document().unit().module()}).trimmed();
}

/// The type of the first new item: goods on a sale, a text item on a purchase unless the user may buy
/// goods for cash.
QString firstType(basepol& window) {
    if (!purchase(window))
        return setting(window, "SKTYP").isEmpty() ? QString("SK") : setting(window, "SKTYP");
    if (!has(window, "NAKUPPOL"))
        return "NE";
    for (const char* name : {"SKNAKTYP", "SKTYP"})
        if (const QString type = setting(window, name); !type.isEmpty())
            return type;
    return "NE";
}

void giveFirstType(basepol& window, Record& item) {
    const QString type = firstType(window);
    QString location;
    if (type == u"SK") {
        location = IsprisText("DEFLOKACE", placeOf(window.document().unit())).trimmed();
        if (location.isEmpty())
            location = session().gsklokace;
    }
    item.set(skpzhb::typ, type).set(skpzhb::lokace, location);
}

/// On a purchase the type and the location are the buyer's to choose only under NAKUPPOL; on a sale the
/// invoice's rules hold.
void guardPurchase(ItemLayout& layout) {
    for (const char* name : {"typ", "lokace"}) {
        ItemField& field = layout[name];
        const auto usual = field.enabled;
        const Editable when = field.editable;
        const bool location = QString(name) == u"lokace";
        field.enabled = [usual, when, location](basepol& w) {
            const bool open = usual ? usual(w) : editable(w) && (when != Editable::WhenNew || w.isNew());
            if (!purchase(w))
                return open;
            return open && has(w, "NAKUPPOL") && (!location || w.record()[skpzhb::typ] == u"SK");
        };
    }
    // A purchase is typed as the receipt gives it: its net amount and VAT.
    for (const auto& [name, right] :
         {std::pair{"dcenabez", "UPRAVADCEN"}, std::pair{"dcenadph", "UPRAVADPH"}}) {
        layout[name].enabled = [right = QString(right)](basepol& w) {
            return editable(w) && (purchase(w) || has(w, right));
        };
    }
}

/// At the counter a line's location moves while the line is new, or in the reference layout while only the
/// copy has it, whatever its type; a free line has none.
void guardLocation(ItemLayout& layout, bool whileUnsaved) {
    layout["lokace"].enabled = [whileUnsaved](basepol& w) {
        if (w.record()[skpzhb::typ] == u"NE")
            return false;
        return w.isNew() || (whileUnsaved && editable(w) && !w.isStored());
    };
}

/// The right counts for the item as it was prepared or loaded; once the user chooses its type, the unit
/// follows the type alone.
void unitFollowsTheChosenType(ItemLayout& layout) {
    layout["mjedn"].enabled = [](basepol& w) {
        return editable(w) &&
               (w.record()[skpzhb::typ] == u"NE" || (has(w, "EDITMJEDN") && !w.itemEntry().typeChanged));
    };
}

/// In the reference layout a buyer who may enter goods chooses the type and location of a line on the
/// purchase side whether or not it is stored yet; a free line has no location.
void purchaseLineOpenByRight(ItemLayout& layout) {
    for (const char* name : {"typ", "lokace"}) {
        ItemField& field = layout[name];
        const auto onSale = field.enabled;
        const bool location = QString(name) == u"lokace";
        field.enabled = [onSale, location](basepol& w) {
            if (!purchase(w))
                return onSale(w);
            return editable(w) && has(w, "NAKUPPOL") && (!location || w.record()[skpzhb::typ] == u"SK");
        };
    }
}

ItemLayout directSale(ItemLayout layout, bool locationWhileUnsaved) {
    layout.caption = caption;
    guardLocation(layout, locationWhileUnsaved);
    layout.firstItem = &giveFirstType;
    guardPurchase(layout);
    return layout;
}

} // namespace

ItemLayout pppol01() {
    ItemLayout layout = directSale(fvpol01(), true);
    // No unit price in the home currency, no accounting base or VAT, no order of items at the counter.
    layout.remove({"ucjcena", "cenabez", "cenadph", "pocopra"});
    // The stock value is the return of a sale's: goods going back to a seller leave at their layers' value.
    layout["skcena"].visible = [](basepol& w) {
        const Record& item = w.record();
        return isStock(w) && editable(w) && item[skpzhb::skstr] != item[skpzhb::ucstr] &&
               !item[skpzhb::ucstr];
    };
    for (auto& [field, name] : {std::pair{"zeme", "lpppzeme"}, std::pair{"skp", "lpppskp"}})
        layout[field].labelName = name;
    return layout;
}

ItemLayout pppols1() {
    ItemLayout layout = fvpols1();
    layout.caption = caption;
    layout.firstItem = [](basepol& w, Record& item) {
        if (purchase(w))
            item.set(skpzhb::typ, "NE").set(skpzhb::lokace, QString());
    };
    for (const char* name : {"typ", "lokace"}) {
        layout[name].editable = Editable::WhenNew;
        layout[name].enabled = [](basepol& w) { return w.isNew() && editable(w) && !purchase(w); };
    }
    return layout;
}

ItemLayout pppols2() {
    ItemLayout layout = directSale(fvpols2(), false);
    layout.remove({"ucjcena", "cenabez", "cenadph", "pocopra", "skcena", "cmnkdisp"});
    layout.plainLabels = true;
    unitFollowsTheChosenType(layout);
    return layout;
}

ItemLayout pppols3() {
    ItemLayout layout = directSale(fvpols3(), false);
    layout.remove({"ucjcena", "cenabez", "cenadph", "pocopra", "skcena", "cmnkdisp"});
    layout.plainLabels = true;
    return layout;
}

ItemLayout pppolt1() {
    ItemLayout layout = directSale(fvpolt1(), false);
    layout.remove({"ucjcena", "cenabez", "cenadph", "pocopra", "skcena"});
    layout.plainLabels = true;
    return layout;
}

ItemLayout pppolt2() {
    ItemLayout layout = directSale(fvpolt2(), false);
    layout.remove({"ucjcena", "cenabez", "cenadph", "pocopra", "skcena"});
    layout.plainLabels = true;
    unitFollowsTheChosenType(layout);
    purchaseLineOpenByRight(layout);
    return layout;
}

} // namespace tavelorn
