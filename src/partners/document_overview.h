#pragma once

#include "partners/partner_overview.h"

#include <optional>

namespace tavelorn {

class maingrid;

/// The document overview `obprtnkelm2`: documents found by a piece of their description, and for the chosen
/// one its partner's business data as the document records them, all contacts of that partner, and the tasks
/// and files tied to the document.
///
/// Where the rules leave it open, it has a title of its own; the business page's type, comment, field of
/// activity and customer code are the partner's, as documents do not carry them; "Upravit" beside the list
/// opens the card of the chosen document's partner; a file added here belongs to the chosen document; with no
/// document chosen the page lists are empty; "Vyřídit" records the task done, as the task editor does.
class obprtnkelm2 : public PartnerOverview {
public:
    explicit obprtnkelm2(const QString& name);

    /// The row remembered as the window was left: "1-" and the document number (`aktrec`).
    QString aktrec;

    /// Lists the documents whose description, in capitals, holds the text; an empty text finds none.
    void search();

private:
    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;
    void whenDeactivated() override;

    Layout searchRow();
    Layout businessPage();
    Layout contactsPage();
    Layout tasksPage();

    /// Shows the chosen document's partner data and restricts the page lists to it.
    void documentRowChanged();
    void restrictLists() override;
    /// The pages' tables read afresh, and the lists restricted to what is chosen again.
    void rereadLists();
    /// The chosen document's number; empty when the list is empty.
    QString chosenDocument() const;
    /// The chosen document's number when it is still there; empty, the user told, when the list is empty or
    /// another login has deleted the document since it was found.
    QString foundDocument();

    void editPartner();
    void addContact();
    void editContact();
    void addTask();
    void addFile();

    Cursor pohb_;
    QString text_;
    bool backspaced_ = false;

    std::optional<Cursor> documents_;
    maingrid* documentGrid_ = nullptr;
};

/// Opens the document overview, or brings it forward.
void GENPREHLDOKL();

} // namespace tavelorn
