#pragma once

#include "documents/framework/edited_document.h"
#include "platform/forms/controls/button.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/controls/text_box.h"

#include <functional>

namespace tavelorn {

/// Whether what the user typed opens the register lock: its first eight letters, in capitals, are the phrase
/// whose hash ZAMEKHESLO of tavelorn.ini holds. Without the setting nothing opens it.
bool registerLockOpens(const QString& typed);
/// What ZAMEKHESLO is to hold for a phrase.
QString registerLockSetting(const QString& phrase);

/// `dokvypdopr`: the item of the header's transport charge, made or brought up to date; none when the
/// transport kind has no service code that the services list knows. `priceFunction` is that named in the
/// transport row's DOPRFCE, given the window set's name; empty for the price of the services list.
bool chargeTransport(EditedDocument& doc, const QString& priceFunction);

/// `polbsaldo`: an item that pays the document `paid`: its description, and while it has no price, the
/// amount that the document still owes with the signs that the two sides give. False when the amounts
/// cannot be filled.
bool payFromItem(EditedDocument& doc, Record& item, const DocumentNumber& paid);

/// The item buttons of a package document, whose window gives them their work: "Vložit" (or "Položka" while
/// the document is only read), and under `vedit` and `vzrus` "Opravit" and "Zrušit" while it is edited.
class dokpolozky : public Panel {
public:
    dokpolozky(std::function<void()> vloz, std::function<void()> edit, std::function<void()> zrus);
    bool vedit = true;
    bool vzrus = true;

protected:
    void onPlaced() override;
};

/// "Odkazy": the links of the document, with the pages that the window asks for.
class detdoklbutt : public Button {
public:
    detdoklbutt();
    bool pozadavky = false, faktury = false, dodavky = false, kontace = false, platby = false, stavy = false;

    void click() override;
};

/// The task list of the document, or with `modul` of its module and unit.
class dokukoly : public Button {
public:
    dokukoly();
    bool modul = false;

    void click() override;

protected:
    void onPlaced() override;
};

/// A new task of the document.
class doknovyukol : public Button {
public:
    doknovyukol();

    void click() override;

protected:
    void onPlaced() override;
};

/// "!" of a register: opened by the register-lock phrase, it lets documents be marked read-only.
class dokllock : public Button {
public:
    dokllock();
    bool zamek = false;
    /// What the window does when the lock opens or closes. The window tells the data toolbar whether its
    /// rows can be marked, and only while it is active: a register refreshed behind another window, such as
    /// a modal one that marks rows of its own, must not take the toolbar's marking from it.
    std::function<void(bool open)> switched;

    void click() override;

protected:
    void onPlaced() override;
};

/// "Splátkový kalendář": the instalments of the document in the set's sub-window slot.
class dokskla : public Button {
public:
    dokskla();

    void click() override;
};

/// "Přepočítat částky": prices the whole document anew, under PREPCENU while it is edited.
class dokprepcastku : public Button {
public:
    dokprepcastku();

    void click() override;

protected:
    void onPlaced() override;
};

/// "Určit dopravné": the transport charge item, offered while editing for a transport kind that has one.
class dokvypdopr : public Button {
public:
    dokvypdopr();

    void click() override;

protected:
    void onPlaced() override;
    void onRefresh() override;

private:
    QString doprfce_;
};

/// "...": the document that an item pays.
class polbsaldo : public Button {
public:
    polbsaldo();

    void click() override;
};

/// The edit counter of an item.
class polpocopra : public Fluent<polpocopra, Spinner> {
public:
    polpocopra();
};

} // namespace tavelorn
