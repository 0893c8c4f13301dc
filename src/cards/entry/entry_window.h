#pragma once

#include "cards/records/operation_records.h"
#include "cards/records/operation_save.h"
#include "cards/records/order_lines.h"
#include "core/context/unit.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// What an entry window is opened with.
struct EntryCall {
    /// The window's name, which its lines in the state file begin with.
    QString name;
    /// The production order; empty for the window in which the user picks one order after another.
    DocumentNumber doklad;
    /// The user who gets a cross-check task when the save finds more done than the step before delivered;
    /// empty for none.
    QString email;
};

/// What a class of entry windows presets; what it leaves empty is the base's.
struct EntryDefaults {
    QString caption;
    /// The operation's location, unless the caller names one in _ZMENA_LOKACE.
    QString lokace;
    /// The location of the card stock that the window moves.
    QString skartlok = "S1";
    /// The stock items of the waste that the window takes back: plastic, plastic printed on both sides or
    /// otherwise the second kind of the class, and cards.
    QString odpadpl = "ODPADPLAST1";
    QString odpadpl1 = "ODPADPLAST2";
    QString odpadkart = "ODPADKARTY";
    /// The shift is asked for.
    bool smena = true;
    /// The person and the date may be chosen, with OPRVYRMN; a window that books for the user at the
    /// computer's date hides them.
    bool person = true;
    /// The date is shown to every user under this caption, and taken as it is chosen, where it is the day
    /// of what the window books rather than a correction; empty leaves it to OPRVYRMN as "Datum".
    QString dateForAll;
    /// "Uložit" is offered; a window that only shows what was recorded has none.
    bool saves = true;
    /// The S/N list offers the orders whose number begins so, finished or not, whatever KORVAFILTR says;
    /// empty for the base's list.
    QString ordersOf;
    /// The totals are filled also when the window opens without an order, so that none are shown that the
    /// state file kept from an earlier opening.
    bool fillsAtOpening = false;
    /// An order that comes back from the user's file is loaded afresh by plndata(), which also clears what
    /// was typed; else the window shows the values as they were kept.
    bool reloadsRestoredOrder = false;
};

/// `stkorvabase`: the base of the card plant's entry windows, each recording one operation of one production
/// order of VY. Opened with an order it is modal and answers true when saved, false when closed. Opened
/// without one it stays open: the user picks an order by its S/N, saves, and the window is empty again for
/// the next one. Each close keeps the values of the window's fields for its next opening without an order.
///
/// A subclass gives entries(), nuluj(), plndata() and uloz(); the base does the rest.
class stkorvabase : public mainform {
public:
    /// Shows the window for an order and waits: true after a save, false after "Zavřít". Nothing when there
    /// is no such order, and then no window is made.
    template <class Entry>
    static std::optional<bool> vratvyst(const DocumentNumber& doklad, const QString& email = {}) {
        const std::shared_ptr<Entry> window = Window::create<Entry>(EntryCall{"_okno", doklad, email});
        if (!window)
            return std::nullopt;
        const Value result = window->showModal();
        return result.is(ValueType::Logical) && result.logical();
    }

    /// The loaded order's header; blank while there is none.
    const Record& dokldata() const { return dokldata_; }
    bool hasOrder() const { return !doklad_.trimmed().isEmpty(); }
    DocumentNumber order() const { return DocumentNumber(doklad_); }
    /// The order's unit, or the VY unit whose orders the S/N list offers.
    const Unit& unit() const { return *unit_; }

    const QString& lokace() const { return lokace_; }
    const QString& kodvrez() const { return kodvrez_; }
    const QString& kodsrez() const { return kodsrez_; }
    const QString& email() const { return email_; }
    const QString& skartlok() const { return defaults_.skartlok; }
    /// The class's waste items, `odpadpl`, `odpadpl1` and `odpadkart`, as the order's lines take them.
    WasteCodes wasteCodes() const;

    /// "Uložit".
    void save();
    /// "Specifikace": the components of the order's product.
    void showSpecification();

    /// The check of a quantity field: a negative one refused, or with OPRVYRMN only warned about when it was
    /// typed.
    Verdict quantityCheck(const Decimal& quantity, const Control& field) const;
    /// The check of a time that may never be negative.
    static Verdict timeCheck(const Decimal& minutes);
    /// The same for the field that holds it, which then keeps no refused time for the next opening.
    Verdict timeCheck(const Decimal& minutes, const Control& field) const;

protected:
    stkorvabase(const EntryCall& call, EntryDefaults defaults);

    /// The operation's own entry fields and totals.
    virtual Layout entries() = 0;
    /// Empties the entries and the totals.
    virtual void nuluj() = 0;
    /// Fills the totals of what was recorded for the loaded order.
    virtual void plndata() = 0;
    /// Checks, records and books; true only when all of it is stored.
    virtual bool uloz() = 0;
    /// Looks up what the window offers whatever the order, once it is open and has its kept values back.
    virtual void opened() {}

    /// The right OPRVYRMN of the order's unit: the person and the date may be chosen, and a negative
    /// quantity only warns.
    bool mayCorrect() const { return mayCorrect_; }
    /// Who, when and in which shift the save books its records for.
    Booking booking() const;
    const QString& smena() const { return smena_; }
    void clearShift() { smena_.clear(); }

    /// A missing value's question of the card plant's messages; true when the user goes on.
    static bool goesOnWithout(int message);
    /// Refuses with a card plant's message.
    static void refuse(int message);
    /// Refuses with a card plant's message under the stop icon, as a value that cannot stand.
    static void stop(int message);
    /// The shift is chosen, or the user is told.
    bool hasShift() const;
    /// What a modal window answers once saved, in place of true: the state action's answer that moves the
    /// state onto an order that the save has split off.
    void answerWith(const Value& result) { answer_ = result; }
    /// The loaded order is now this one, which the save has made.
    void takeOrder(const Record& header);

    // The save of an operation (entry_save.cpp).

    /// A figure that a save should not go without, and what the user is told when it is missing.
    struct Missing {
        enum Kind {
            Asks,                    ///< the window's question: the save goes on only when the user does
            Refuses,                 ///< the user is told, and nothing is saved
            RefusesUnlessCorrecting, ///< the user is told, and only with OPRVYRMN the save goes on
        };
        bool missing;
        int message;
        Kind kind = Asks;
    };
    /// Asks or tells of each missing figure in turn, the first that stops ending it, and then of a missing
    /// shift; true when the save goes on.
    bool goesOnDespite(std::initializer_list<Missing> figures = {}) const;
    /// The save of the loaded order at the window's location, its records of `operation` with the minutes
    /// booked as the user may book them; the window adds its measures, print runs and lines.
    OperationSave prepareSave(const Operation& operation, const Minutes& minutes = {}) const;
    /// The save of stock that the window moves without an operation: the order's lines alone, from the
    /// window's location.
    OperationSave prepareSave() const;
    /// Writes a save in one transaction; true only when all of it is stored.
    bool store(const OperationSave& save) const;
    /// Runs `write`, which changes the loaded order and may make another, in one transaction; true only when
    /// all of it is stored. A line refused, by `write`'s false or by a Refusal, which is told, takes the whole
    /// of it back, and the window goes on with the order it had, to answer plainly true once saved.
    bool storeChanges(const std::function<bool()>& write);
    /// The processing minutes booked as the order's production and administration overhead.
    void addOverheads(OrderLines& lines, const Decimal& minutes) const;

    // The fields of an operation's figures, as every entry window has them (entry_fields.cpp).

    /// A count of cards or sheets, checked by quantityCheck.
    TextBox& countField(const char* name, Decimal& value, const QString& mask = countEntryMask);
    /// The same with the window's own check, which runs once the count has passed quantityCheck.
    TextBox& countField(const char* name, Decimal& value, const QString& mask, std::function<Verdict()> then);
    /// Minutes of processing or preparation, checked by timeCheck.
    TextBox& minutesField(const char* name, Decimal& value);
    /// What the order has recorded, beside its entry.
    TextBox& totalField(const char* name, Decimal& value, const QString& mask = countEntryMask);
    /// The headings over the entries and their totals.
    Row headings(const QString& entered = "Zadáno", const QString& recorded = "Již zpracováno");
    /// A heading over a column of a form, as wide as the column's fields where a width is given.
    struct Heading {
        Heading(const char* caption, int width = 0) : caption(caption), width(width) {}
        QString caption;
        int width;
    };
    /// A row of headings over the columns of a form, after the row's own caption.
    static Row columnHeadings(std::initializer_list<Heading> headings, const QString& caption = "");

    /// The count's mask where the window gives none; named apart from the windows' own file-level
    /// countMask, which a member of that name would hide in their member functions.
    static inline const QString countEntryMask = "99999999";
    static inline const QString minutesMask = "9999.999";

private:
    Layout layout() final;
    bool init() final;
    void whenClosed() final;

    Layout orderFields();
    Layout personFields();
    /// Gives the fields the values that the user's file kept of this window's last opening.
    void nactistav();
    /// Keeps the values of the fields in the user's file for the next opening.
    void zapisstav() const;
    /// Takes the order whose S/N the user typed or chose, each time anew; false keeps the focus in the field.
    Verdict takeChosenOrder();
    /// Fills the header fields from the order; false when there is no such order.
    bool loadOrder(const DocumentNumber& doklad);
    void clearOrder();
    /// The right OPRVYRMN, the location and the overhead work items, which follow the order's unit.
    void resolveUnitDefaults();
    /// The orders that the S/N list offers, as the setting KORVAFILTR or the unfinished orders of VY say.
    void setOrderFilter();
    Items users() const;

    QString name_;
    QString email_;
    bool modeless_;
    EntryDefaults defaults_;
    /// _ZMENA_LOKACE of the caller when it had one.
    std::optional<QString> zmenaLokace_;
    std::optional<Unit> unit_;
    Record dokldata_;
    bool mayCorrect_ = false;

    QString lokace_;
    QString kodvrez_ = "3-11", kodsrez_ = "3-01";

    QString doklad_, vcislo_, projekt_, nazev_, popis_, mjedn_;
    Decimal kssest_;
    QString zodpoved_;
    Date cas_;
    QString smena_;

    Formula filter_;
    RowTest filterTest_;
    /// The user has typed into the S/N field since entering it.
    bool serialTyped_ = false;

    /// A check lets the field's value pass; it is no longer the refused one.
    Verdict passed(const Control& field) const;
    /// The field whose quantity or time the last check of it refused, while it holds the refused value.
    mutable const Control* refusedField_ = nullptr;
    std::optional<Value> answer_;
};

/// For the registry: an entry window of a class made from the launchers' arguments (name[, order[,
/// recipient]]); false when the order is missing.
template <class Entry>
Value createEntryWindow(const QString& name, const std::optional<Value>& doklad,
                        const std::optional<Value>& email) {
    const auto text = [](const std::optional<Value>& value) {
        return value && value->is(ValueType::Text) ? value->text().trimmed() : QString();
    };
    return Window::createForName<Entry>(EntryCall{name, DocumentNumber(text(doklad)), text(email)});
}

} // namespace tavelorn
