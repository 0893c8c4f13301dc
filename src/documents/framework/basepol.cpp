#include "documents/framework/basepol.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/details/component_window.h"
#include "documents/details/serial_window.h"
#include "documents/framework/field_controls.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "platform/formula/registry.h"
#include "ui/windows/captions.h"

namespace tavelorn {

basepol::basepol(ItemLayout layout, const QString& typpol, const QString& key, bool readOnly)
    : detform(layout.caption), typpol(typpol), aktpol(key.leftJustified(20, u' ')), jencist(readOnly),
      layout_(std::move(layout)) {
    property("dokldata", record());
    property({"aktpol", [this] { return aktpol; }, nullptr});
    property({"jencist", jencist});
    property(
        {"zavritokno", [this] { return zavritokno; }, [this](const Value& v) { zavritokno = v.as<bool>(); }});
    setReadOnly([this] { return jencist; });
}

bool basepol::isStored() const {
    if (isNew())
        return false;
    Cursor items = document_->storedItems();
    return items.seek(aktpol);
}

// Opening

bool basepol::init() {
    document_ = documentOf(*this);
    if (!document_ || (!document_->hasCopies() && !jencist))
        return false;
    if (jencist)
        stored_.emplace(document_->storedItems());
    if (isNew()) {
        nactinova();
        return true;
    }
    Cursor& source = stored_ ? *stored_ : document_->items();
    if (!source.seek(aktpol))
        return Chyba("POLOZKY", 2), false;
    nactidata();
    return true;
}

void basepol::nactinova(const Record* previous) {
    record() = newItem(*document_, previous);
    aktpol = QString(20, u' ');
}

void basepol::nactidata() {
    const Cursor& source = stored_ ? *stored_ : document_->items();
    record() = shownItem(*document_, source.record());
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
        if (field.visible)
            box.setVisible([this, &field] { return field.visible(*this); });
        return box;
    }
    Control& control = fieldControl(field.control, field.field, field.logical);
    if (field.enabled)
        control.setEnabled([this, &field] { return field.enabled(*this); });
    else
        control.setEnabled([this, &field] { return mayEdit(field); });
    if (field.visible)
        control.setVisible([this, &field] { return field.visible(*this); });
    if (field.logical)
        control.setCaption(field.label);
    return control;
}

Layout basepol::page(const QString& caption) {
    Form form{};
    for (const ItemField& field : layout_.fields) {
        if (field.page != caption)
            continue;
        Control& control = controlFor(field);
        if (field.logical || field.label.isEmpty())
            form.add(Row{Layout(control)});
        else
            form.add(Row{Layout(field.label), Layout(control)});
    }
    return form;
}

Layout basepol::layout() {
    Layout pages = Pages{};
    pages.named("strany");
    for (const QString& caption : layout_.pages)
        pages.add(Page{caption, page(caption)});
    return Column{
        page({}),
        pages,
        Buttons{spacer(),
                button("uloz", "\\<Ulož", [this] { ulozdata(); }).shortcut("CTRL+S").visible(!jencist),
                closeButton("konec", CB_KONEC).asCancel()},
    };
}

// Saving

bool basepol::ulozdata() {
    if (jencist)
        return false;
    const ItemField* openItem = nullptr;
    for (const ItemField& field : layout_.fields)
        if (field.field == u"saldo")
            openItem = &field;
    ItemEntry entry{.row = record(),
                    .isNew = isNew(),
                    .needsOpenItem = openItem && (!openItem->visible || openItem->visible(*this))};
    if (!entry.isNew)
        document_->seekItem(aktpol);
    if (!ulozpol(*document_, entry))
        return false;
    saved_ = true;
    mainOfSet().refresh();
    if (entry.isNew && Ispris("ZAVRITOKNO", placeOf(document_->unit())) && !zavritokno &&
        !Chyba("POLOZKY", 102))
        zavritokno = true;
    if (entry.isNew && !zavritokno) {
        nactinova(&entry.row);
        saved_ = false;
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
    if (const auto window = mainOfSet().createDetail<polsc>("scobj", key, jencist))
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

void basepol::breakdown() {
    const bool any = Ispris("ROZKLVKNE", placeOf(document_->unit()));
    if (record()[skpzhb::kod].isEmpty() || (record()[skpzhb::typ] != u"SK" && !any)) {
        Chyba("POLOZKY", 59);
        return;
    }
    detrozkl();
}

void basepol::whenClosed() {
    if (document_ && isNew() && !saved_ && !jencist && document_->itemKind())
        RUSPOLS(*document_->itemKind(), record().padded(document_->itemKey()), document_->serialNumbers(),
                document_->components());
}

} // namespace tavelorn
