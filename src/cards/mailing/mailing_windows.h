#pragma once

#include "cards/mailing/mailing_orders.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// What the mailing windows share: the received order of mailings, chosen by its project, with its
/// customer and description, and "Uložit" and "Zavřít".
class MailingWindow : public mainform {
protected:
    explicit MailingWindow(const QString& name, const QString& caption);

    /// The window's own fields below the order's.
    virtual Layout entries() = 0;
    /// A received order has been chosen, or another one.
    virtual void orderChosen() = 0;
    virtual void save() = 0;

    const DocumentNumber& doklad() const { return doklad_; }
    const QString& zakazka() const { return zakazka_; }
    bool hasOrder() const { return !doklad_.isEmpty(); }
    /// The unit of the chosen received order.
    Unit orderUnit() const;
    /// Refuses with the windows' own message in a box titled "Chyba".
    static void refuse(const QString& text);
    /// False, and the user told so, when another user has deleted the document while the window stood open:
    /// nothing may then be made for it.
    static bool stillStands(const Unit& unit, const DocumentNumber& document);

    bool init() override;

private:
    Layout layout() final;
    /// Takes the received order whose project the user typed or chose, each time anew; false keeps the focus
    /// in the field.
    Verdict takeChosenOrder();

    QString projekt_, zakazka_, nazev_, popis_;
    DocumentNumber doklad_;
    /// The user has typed into the project field since entering it.
    bool projektTyped_ = false;
};

/// `korvamailing`, "Mailing": one mailing type of one received order with its quantity, whose materials the
/// user may adjust before the production order of VY04 is made. A quantity typed into a material keeps its
/// difference from the computed one when the mailing's quantity changes.
class korvamailing : public MailingWindow {
public:
    explicit korvamailing(const QString& name);

    Cursor& polozky() { return materials_; }

private:
    Layout entries() override;
    bool init() override;
    void orderChosen() override;
    void save() override;

    Items types() const;
    void takeType();
    /// The materials afresh for the type and the quantity.
    void fillMaterials();
    /// Each material moves by its quantity a piece times the change of the mailing's quantity.
    void requantify();

    QString mailtyp_, popsest_;
    std::optional<MailingType> type_;
    Decimal mnoz_, puvmn_;
    Cursor materials_;
};

/// `korvamailing1`, "Mailing": every mailing type of one received order at once, a production order of VY04
/// made for each type that the user gives a quantity.
class korvamailing1 : public MailingWindow {
public:
    explicit korvamailing1(const QString& name);

    /// The mailing types of the chosen order, with the quantities typed.
    Cursor& polozky() { return types_; }

private:
    Layout entries() override;
    void orderChosen() override;
    void save() override;

    Cursor types_;
};

/// `korvamailing2`, "Zpracování mailingu": how the mailing production orders of one project issued on one day
/// were processed, recorded for each order at once, and its remaining material released for issue.
class korvamailing2 : public MailingWindow {
public:
    explicit korvamailing2(const QString& name);

    Cursor& polozky() { return rows_; }

private:
    Layout entries() override;
    bool init() override;
    void orderChosen() override;
    void save() override;

    /// `naplnseznam`: the orders of the project issued on the date.
    void naplnseznam();
    /// Whether each row may be written: a row with cards has its shift; one without is asked about.
    bool rowsPass();
    /// A value chosen in one row goes into every row that has none.
    void fillDown(const QString& field);

    Cursor rows_;
    Date datum_;
};

} // namespace tavelorn
