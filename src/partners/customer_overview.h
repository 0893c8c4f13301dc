#pragma once

#include "partners/partner_overview.h"

#include <deque>
#include <functional>

namespace tavelorn {

class maingrid;

/// The customer overview `obprtnbull`: a partner found by a part of its name or of a contact person's name,
/// with its business data, contacts, tasks, orders received and issued invoices, each on a page of its own.
/// A salesperson under the right JENZODPOV sees only their own partners, on every way the window offers.
///
/// The service firm's partner overviews derive from it: they replace the pages and the buttons of the search
/// page, and keep the searches, the partner shown and the documents pages.
class obprtnbull : public PartnerOverview {
public:
    /// `caption` is the window's own for the overviews derived from it.
    obprtnbull(const QString& name, const QString& unit, const QString& caption = "Přehled zákazníků");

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

protected:
    /// Which documents a documents page lists, and in which units it makes new ones.
    struct DocumentsPage {
        QString name;
        QString module;
        /// Whether a document of the partner, by its number, belongs on the page.
        std::function<bool(const QString& number)> lists;
        /// The units offered for a new document; all of the module's when empty.
        std::function<bool(const QString& unit)> units;
        /// The unit whose right INS shows "Nový doklad"; it leaves the module's current unit alone. Without
        /// it, the module's current unit becomes the one that the user's setting JEDNAKT names.
        std::function<QString()> startUnit;
        /// The unit that the module's current unit becomes as "Nový doklad" asks for a unit, so that a choice
        /// left without one leaves it there; the one that JEDNAKT names when not given.
        std::function<QString()> unitBeforeChoice;
        std::optional<Cursor> rows;
    };

    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;

    virtual Layout searchPages();
    /// The buttons under the partner list.
    virtual Layout partnerButtons();
    Layout searchBox(QString& text, std::function<void()> search);
    virtual Layout infoPages();
    /// `printName` names its print.
    Layout businessPage(const QString& printName = PageButtonNames{}.print);
    Layout contactsPage();
    Layout tasksPage(const PageButtonNames& names = {});
    /// A page of the partner's documents of one module; `page` says which.
    Layout documentsPage(const QString& caption, DocumentsPage page, const PageButtonNames& names = {});
    /// Whether a partner row may be listed beside what the region and the rights allow.
    virtual bool partnerListed(const Record& partner) const;
    /// Whether a contact row may be listed by the contact search beside what the region and the rights allow.
    virtual bool contactListed(const Record& contact) const;
    /// The partner's name as the partner search compares it with the text typed.
    virtual QString folded(const QString& name) const;
    /// Whether the contact search compares the text with the contact's name folded as a partner's name is,
    /// rather than with the name upper-cased.
    virtual bool foldsContactNames() const;

    void partnerRowChanged();
    void contactRowChanged();
    /// Whether the user's rights hide this partner's lists from them.
    bool hiddenFromUser(const Record& partner) const;
    /// The partner of the current row of the search page in front; false when there is none, and the user
    /// told when it is gone.
    bool chosenPartner(Record& partner) const;
    bool contactPageInFront() const;
    void rememberRow(const QString& prefix, const std::optional<Cursor>& rows);
    void returnToRow(const QString& prefix, std::optional<Cursor>& rows, maingrid* grid);
    void restrictLists() override;
    void queryTasks();
    /// The partner code of the row of the search page in front, and its contact on the contact page.
    QString chosenContact() const;

    virtual void addPartner();
    void editPartner();
    virtual void classifyPartner();
    void addContact();
    void editContact();
    /// The business data shown, through the print manager (OBPRTN50).
    void printBusiness();
    void addTask();
    void cancelTask();
    void openDocument(const DocumentsPage& page);
    void printListed(const DocumentsPage& page);
    /// A new document of a unit of the module that the user chooses, for the chosen partner (`novydoklad`).
    void newDocument(const DocumentsPage& page);
    /// Whether the user may make documents in the unit that the page starts on.
    bool mayInsert(const DocumentsPage& page) const;
    /// The module's current unit as a new document is asked for (step before the unit choice).
    void resetUnitBeforeChoice(const DocumentsPage& page) const;

    Cursor pohb_;
    QString partnerText_;
    QString contactText_;
    bool hidden_ = true;

    std::optional<Cursor> partners_;
    std::optional<Cursor> contacts_;
    /// Kept where the lists' grids find them as long as the window lives.
    std::deque<DocumentsPage> documentPages_;
    maingrid* partnerGrid_ = nullptr;
    maingrid* contactGrid_ = nullptr;
};

/// Opens the customer overview, or brings it forward.
void GENPREHLZAK();

} // namespace tavelorn
