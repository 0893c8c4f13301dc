#pragma once

#include "partners/partner_overview.h"

namespace tavelorn {

class maingrid;

/// The customer overview `obprtnbull`: a partner found by a part of its name or of a contact person's name,
/// with its business data, contacts, tasks, orders received and issued invoices, each on a page of its own.
/// A salesperson under the right JENZODPOV sees only their own partners, on every way the window offers.
class obprtnbull : public PartnerOverview {
public:
    obprtnbull(const QString& name, const QString& unit);

    /// The user's region (`kodh`, the setting REGION of SY); empty for none.
    QString kodh;
    /// The search row remembered as a search page was left: "1-" or "2-" and the row's NRREC (`aktrec`).
    QString aktrec;
    /// The unit and code of the partner shown (`aktprno`, `aktprkod`).
    QString aktprno;
    QString aktprkod;
    /// The classification node that "Zatřídit" last assigned a partner to (`akttrida`).
    QString akttrida;

    /// Lists the partners whose folded name holds the text, as far as region and rights allow.
    void searchPartners();
    /// Lists the contacts whose name holds the text.
    void searchContacts();
    /// Shows a partner row's data, and its lists unless the right JENZODPOV hides them.
    void showPartner(const Record& partner, bool hidden);

private:
    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;

    Layout searchPages();
    Layout searchBox(QString& text, std::function<void()> search);
    Layout infoPages();
    Layout businessPage();
    Layout contactsPage();
    Layout tasksPage();
    Layout documentsPage(const QString& caption, const QString& name, const QString& module);

    void partnerRowChanged();
    void contactRowChanged();
    /// Whether the user's rights hide this partner's lists from them.
    bool hiddenFromUser(const Record& partner) const;
    /// The partner of the current row of the search page in front; false when there is none.
    bool chosenPartner(Record& partner) const;
    bool contactPageInFront() const;
    void rememberRow(const QString& prefix, const std::optional<Cursor>& rows);
    void returnToRow(const QString& prefix, std::optional<Cursor>& rows, maingrid* grid);
    void restrictLists() override;

    void addPartner();
    void editPartner();
    void classifyPartner();
    void addContact();
    void editContact();
    /// The business data shown, through the print manager (OBPRTN50).
    void printBusiness();
    void addTask();
    void cancelTask();
    void openDocument(const QString& module);
    void printListed(const QString& module);
    /// A new document of a unit of the module that the user chooses, for the chosen partner (`novydoklad`).
    void newDocument(const QString& module);
    /// Whether the user may make documents in the module's current unit, which their setting JEDNAKT names.
    bool mayInsert(const QString& module) const;

    Cursor pohb_;
    QString partnerText_;
    QString contactText_;
    bool hidden_ = true;

    std::optional<Cursor> partners_;
    std::optional<Cursor> contacts_;
    std::optional<Cursor> orders_;
    std::optional<Cursor> invoices_;
    maingrid* partnerGrid_ = nullptr;
    maingrid* contactGrid_ = nullptr;
};

/// Opens the customer overview, or brings it forward.
void GENPREHLZAK();

} // namespace tavelorn
