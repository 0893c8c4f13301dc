#include "documents/framework/basepol.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/checks/serial_numbers.h"
#include "documents/details/component_window.h"
#include "documents/details/serial_window.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/items/item_identity.h"
#include "documents/framework/field_controls.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sypole.h"
#include "platform/forms/controls/containers.h"
#include "platform/formula/registry.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

const int keyWidth = 20;

/// The item types that the type field offers: the value list POLTYP, its description shown, in the order in
/// which the installation lists them.
Items itemTypes() {
    Cursor types = openTable(sypole::table);
    types.setTest([](const Record& row) { return row[sypole::typpole] == u"POLTYP"; });
    return Items::of(types, {sypole::kod, sypole::popis});
}

} // namespace

basepol::basepol(ItemLayout layout, const QString& typpol, const QString& key, bool readOnly)
    : detform(layout.caption), typpol(typpol), jencist(readOnly), layout_(std::move(layout)),
      openedKey_(key.trimmed()) {
    property("dokldata", record());
    property({"aktpol",
              [this] { return Value((entry_ ? entry_->aktpol : openedKey_).leftJustified(keyWidth, u' ')); },
              nullptr});
    // A code-list picker blanks it, so that the chosen code counts as a change.
    property({"puvodni", [this] { return entry_ ? entry_->puvodni : Value(); },
              [this](const Value& v) {
                  if (entry_)
                      entry_->puvodni = v;
              }});
    property({"jencist", jencist});
    property(
        {"zavritokno", [this] { return zavritokno; }, [this](const Value& v) { zavritokno = v.as<bool>(); }});
    setReadOnly([this] { return jencist; });
}

EditedItem& basepol::itemEntry() {
    if (!entry_ && !openEntry())
        throw Error("Okno položky stojí mimo okno dokladu.");
    return *entry_;
}

// The fields are placed before init(), and ask for the item already.
bool basepol::openEntry() {
    if (entry_)
        return true;
    document_ = documentOf(*this);
    if (!document_)
        return false;
    entry_.emplace(*document_, record());
    entry_->aktpol = openedKey_;
    entry_->refresh = [this] { refresh(); };
    entry_->nutnacena = layout_.nutnacena;
    if (layout_.has("saldo"))
        entry_->saldoShown = false;
    return true;
}

/// A stock item is offered the locations where the user may receive or issue goods, as its side was when
/// the window opened.
void basepol::filterLocations() {
    if (!record().has(skpzhb::typ) || record()[skpzhb::typ] != u"SK")
        return;
    const bool receipt = record()[skpzhb::skstr];
    entry_->locationFilter = [this, receipt](const Record& location) {
        return mayTradeAt(document_->unit(), receipt, location[skjelo::lokace]);
    };
}

bool basepol::isStored() const {
    if (isNew())
        return false;
    Cursor items = document_->storedItems();
    return items.seek(entry_->aktpol);
}

// Opening

bool basepol::init() {
    if (!openEntry() || (!document_->hasCopies() && !jencist))
        return false;
    // A control class may give itself a rule when it is placed; the layout's own rule is the one that holds.
    for (const ItemField& field : layout_.fields) {
        if (Control* control = field.enabled && !field.compute ? find(field.field) : nullptr)
            control->setEnabled([this, &field] { return field.enabled(*this); });
    }
    if (jencist)
        stored_.emplace(document_->storedItems());
    if (isNew()) {
        nactinova();
    } else {
        Cursor& source = stored_ ? *stored_ : document_->items();
        if (!source.seek(entry_->aktpol))
            return Chyba("POLOZKY", 2), false;
        nactidata();
    }
    filterLocations();
    return true;
}

void basepol::nactinova(const Record* previous) {
    record() = newItem(*document_, previous);
    if (layout_.prepareNew)
        layout_.prepareNew(*this, record());
    if (!previous && layout_.firstItem)
        layout_.firstItem(*this, record());
    entry_->aktpol.clear();
    entry_->puvodni = Value();
    entry_->typeChanged = false;
    if (entry_->saldoShown)
        entry_->saldoShown = false;
    rememberDocumentGoods(*entry_);
    if (layout_.shown)
        layout_.shown(*this);
}

void basepol::prefill(const Record& prepared) {
    record() = prepared;
    entry_->puvodni = Value();
    entry_->typeChanged = false;
    zavritokno = true;
    refresh();
}

void basepol::nactidata() {
    const Cursor& source = stored_ ? *stored_ : document_->items();
    record() = shownItem(*document_, source.record());
    entry_->typeChanged = false;
    // A line whose group has since come to pay documents asks for the document it pays, as a new one does.
    if (entry_->saldoShown && record().has(skuchb::saldo))
        entry_->saldoShown = !record()[skuchb::saldo].isEmpty() || paysAnotherDocument(*entry_);
    if (layout_.shown)
        layout_.shown(*this);
}

void basepol::whenActivated(bool) {
    makeCurrent(document_->unit());
}

// The layout

bool basepol::mayEdit(const ItemField& field) const {
    switch (field.editable) {
    case Editable::Always: return true;
    case Editable::WhenNew: return isNew();
    case Editable::Never: return false;
    }
    return true;
}

Control& basepol::controlFor(const ItemField& field) {
    if (field.compute) {
        TextBox& box = computed(field.field, [this, &field] { return field.compute(*this); });
        if (field.decimals >= 0)
            box.decimals(field.decimals);
        if (field.width > 0)
            box.width(field.width);
        if (!field.mask.isEmpty())
            box.mask(field.mask);
        if (field.visible)
            box.setVisible([this, &field] { return field.visible(*this); });
        return box;
    }
    Control& control = fieldControl(field.control, field.field, field.logical);
    if (auto* types = dynamic_cast<ComboBox*>(&control); types && field.field == u"typ")
        types->items(&itemTypes).shownColumn(1);
    if (field.enabled)
        control.setEnabled([this, &field] { return field.enabled(*this); });
    else
        control.setEnabled([this, &field] { return mayEdit(field); });
    if (field.visible)
        control.setVisible([this, &field] { return field.visible(*this); });
    if (field.width > 0)
        control.setWidth(field.width);
    if (auto* box = dynamic_cast<TextBox*>(&control)) {
        if (!field.mask.isEmpty())
            box->mask(field.mask);
        if (field.upper)
            box->upper();
    }
    if (field.logical)
        control.setCaption(field.label);
    return control;
}

Control& basepol::placed(const QString& field) {
    return controlFor(layout_[field]);
}

// A firm may give a label of its own a caption of its own, unless the layout's labels are plain. A line that
// returns what an invoice sold shows and takes the quantity returned, and its label says so as the items'
// grid heads it, whatever the firm calls the quantity otherwise.
Layout basepol::label(const ItemField& field) {
    const bool quantity = field.field == u"mnoz";
    const auto returns = [this] {
        return record().has(skuchb::oprcislo) && !record()[skuchb::oprcislo].isEmpty();
    };
    const QString returned = "\\<Vráceno";
    if (layout_.plainLabels || field.labelName.isEmpty()) {
        if (!quantity)
            return Layout(field.label);
        return make<Label>().caption(
            [returns, returned, usual = field.label] { return returns() ? returned : usual; });
    }
    doklabel& label = make<doklabel>().named(field.labelName).caption(field.label);
    if (quantity)
        label.insteadWhile(returns, returned);
    return label;
}

Layout basepol::page(const QString& caption) {
    Form form{};
    std::optional<Layout> row; // shares its controls with the row in the form
    for (const ItemField& field : layout_.fields) {
        if (field.page != caption)
            continue;
        if (field.heading) {
            form.add(Row{Layout(field.label)});
            row.reset();
            continue;
        }
        Control& control = controlFor(field);
        if (field.besidePrevious && row) {
            row->add(control);
            continue;
        }
        row = field.logical || field.label.isEmpty() ? Row{Layout(control)}
                                                     : Row{label(field), Layout(control)};
        form.add(*row);
    }
    return form;
}

Layout basepol::layout() {
    const Layout top = page({});
    Layout body;
    if (layout_.body) {
        body = layout_.body(*this);
    } else {
        body = Pages{};
        body.named("strany");
        // A page whose fields all stay hidden for this item leaves no empty tab.
        for (const QString& caption : layout_.pages) {
            Layout fields = page(caption);
            const std::shared_ptr<Control> content = fields.control();
            // Each tab answers to a letter; the window gives it one that no other caption has.
            const QString keyed = caption.contains("\\<") ? caption : "\\<" + caption;
            body.add(Page{keyed, fields}.visible([content] { return content && content->wantsToShow(); }));
        }
    }
    return Column{
        top,
        body,
        // Enter goes on from the last field to the save, by way of the serial numbers only where the item
        // needs them; the breakdown is asked for.
        Buttons{button("serc", layout_.serialCaption, [this] { serialNumbers(); })
                    .visible(!layout_.serialCaption.isEmpty())
                    .tabStop([this] { return needsSerialNumbers(); }),
                button("rozkad", layout_.breakdownCaption, [this] { breakdown(); })
                    .visible(layout_.breakdown)
                    .tabStop(false),
                layout_.extras ? layout_.extras(*this) : Layout(), spacer(),
                button("uloz", "\\<Ulož", [this] { ulozdata(); }).shortcut("CTRL+S").visible(!jencist),
                closeButton("konec", CB_KONEC)
                    .visible([this] { return !layout_.closeShown || layout_.closeShown(*this); })
                    .asCancel()},
    };
}

// Saving

bool basepol::ulozdata() {
    if (jencist)
        return false;
    EditedItem& entry = *entry_;
    const bool wasNew = entry.isNew();
    if (layout_.beforeSave && !layout_.beforeSave(*this))
        return false;
    if (!wasNew)
        document_->seekItem(entry.aktpol);
    if (!(layout_.save ? layout_.save(entry) : ulozpol(entry)))
        return false;
    if (layout_.afterSave)
        layout_.afterSave(*this);
    saved_ = true;
    mainOfSet().refresh();
    if (wasNew && Ispris("ZAVRITOKNO", placeOf(document_->unit())) && !zavritokno && !Chyba("POLOZKY", 102))
        zavritokno = true;
    if (wasNew && !zavritokno) {
        const Record saved = record();
        nactinova(&saved);
        saved_ = false;
        // The next item is entered from its beginning, on the first of the pages.
        for (Control* control : content().all()) {
            if (auto* pages = dynamic_cast<PageFrame*>(control))
                pages->showFirstPage();
        }
        if (Control* code = find("kod"))
            code->setFocus();
        return true;
    }
    close();
    return true;
}

void basepol::detserc() {
    const QString key = typpol == u"ZBHB"   ? record().padded(skzbhb::cislozb)
                        : typpol == u"UCHB" ? record().padded(skuchb::cislouc)
                                            : record().padded(skpzhb::cislopz);
    if (const auto window = createSerialWindow(mainOfSet(), document_->unit(), key, jencist))
        window->show();
}

void basepol::detrozkl() {
    const QString key =
        typpol == u"UCHB" ? record().padded(skuchb::cislouc) : record().padded(skpzhb::cislopz);
    if (const auto window = mainOfSet().createDetail<polrozkl>("kompobj", key, jencist))
        window->show();
}

void basepol::serialNumbers() {
    if (record()[skpzhb::typ] != u"SK" || record()[skpzhb::kod].isEmpty()) {
        Chyba("POLOZKY", 39);
        return;
    }
    detserc();
}

bool basepol::needsSerialNumbers() const {
    const Record& item = record();
    if (item[skpzhb::typ] != u"SK" || item[skpzhb::kod].isEmpty())
        return false;
    const Unit& unit = document_->unit();
    Cursor cards = unit.open(skcisl::table, "kod");
    if (!cards.seek(item[skpzhb::kod]))
        return false;
    const bool receipt = item.has("skstr") && item.value("skstr").as<bool>();
    return NEEDSC(unit, receipt, item[skpzhb::lokace], unit.module(), cards.record());
}

void basepol::breakdown() {
    const bool any = Ispris("ROZKLVKNE", placeOf(document_->unit()));
    if (record()[skpzhb::kod].isEmpty() || (record()[skpzhb::typ] != u"SK" && !any)) {
        Chyba("POLOZKY", 59);
        return;
    }
    detrozkl();
}

void basepol::whenClosed() {
    if (entry_ && isNew() && !saved_ && !jencist && document_->itemKind())
        RUSPOLS(*document_->itemKind(), record().padded(document_->itemKey()), document_->serialNumbers(),
                document_->components());
    if (&mainOfSet() == this || mainOfSet().isClosed())
        return;
    auto* items = mainOfSet().find<Grid>("polozky");
    if (!items)
        return;
    items->setFocus();
    if (Ispris("PRVNIPOLE", {.module = "SY"}) && items->columnCount() > 0)
        items->setCurrentColumn(0);
}

} // namespace tavelorn
