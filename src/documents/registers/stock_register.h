#pragma once

#include "documents/registers/document_register.h"
#include "documents/registers/linked_pages.h"
#include "platform/formula/variables.h"

namespace tavelorn {

/// The register `evsmodul` of a stock module: under the list, pages of the rows that belong to the
/// selected document. It keeps a stock location of its own, which is the current one while it is worked in.
class evsmodul : public evmodul {
public:
    evsmodul(const QString& name, const QString& module, const QString& unit);

    QString lokace;

    void ulozjedn() override;
    void setjedn() override;
    /// The document whose rows the pages show; empty when the list shows none of the unit's.
    const DocumentNumber& linked() const { return linked_; }
    /// The pages, in order.
    std::vector<LinkedPage>& linkedPages() { return pages_; }
    /// Opens the reservations window of the selected document (`doklreze`), or brings it forward.
    void doklreze() { openForSelected("reze", reservationWindow()); }
    /// Opens the state change of the selected document (`doklstav`); rows of the pop-up STAVY call it.
    void doklstav() { openForSelected("stav", "zmenstav"); }

protected:
    bool initmodul() override;
    Layout lowerPages() final;
    void aktnadpis() override;

    /// The pages of requests and deliveries, which the registers of particular modules replace.
    virtual std::vector<LinkedPage> pages();
    /// The class of the module's reservations window.
    virtual QString reservationWindow() const { return "skreze"; }
    /// The page shown first, from 1.
    virtual int firstPage() const { return 1; }
    /// What a row of the page must meet to belong to the selected document.
    virtual Formula restriction(const LinkedPage& page) const;

    /// Opens a window of the selected document under a prefix and its number, or brings it forward.
    void openForSelected(const QString& prefix, const QString& className);
    /// Shows a pop-up of the module's rows for the selected document.
    void popupForSelected(const QString& type, std::vector<Variable> lent = {}, bool focusList = true);
    /// "Stavy": the pop-up STAVY of the selected document, which finds this register as `_StavModul`. Only
    /// where the unit has a table of states.
    Button& statesButton();

    LinkedPage requestPage(const QString& variant, const QString& tag) const;
    /// The history of the document's states, in the view given; the firm's history of the stock set where it
    /// keeps one, else the unit's own.
    LinkedPage statesPage(ViewCode view) const;
    /// Whether the unit's documents keep states.
    bool keepsStates() const;
    LinkedPage deliveryPage(const QString& tag) const;
    /// The invoice lines made from the selected document's items, under the page's caption and name.
    LinkedPage invoicedPage(const QString& caption = "Faktury", const QString& name = "faktury") const;
    LinkedPage ledgerPage(const QString& caption, const QString& tag, const QString& condition,
                          const QString& order, const QString& variant) const;
    /// The restriction of a payments page ("platby", condition on `reg_platba`): the lines on the selected
    /// document's account in its name, so that a changed account leaves the earlier ones out.
    Formula paymentsRestriction(const Formula& own) const;

private:
    std::vector<LinkedPage> pages_;
    DocumentNumber linked_;
    /// The label names the selected document once a row has been selected.
    bool selectedOnce_ = false;
};

/// Simple assembly: two kinds of new document, and the document's reservations and postings.
class evsjmmodul : public evsmodul {
public:
    using evsmodul::evsmodul;

private:
    Layout newButtons() override;
    Layout actions() override;
    std::vector<LinkedPage> pages() override;
    void readRights() override;

    bool mayDisassemble_ = false, mayAssemble_ = false;
};

/// Stock transfers: the document's reservations and postings.
class evsspmodul : public evsmodul {
public:
    using evsmodul::evsmodul;

private:
    Layout actions() override;
    std::vector<LinkedPage> pages() override;
};

} // namespace tavelorn
